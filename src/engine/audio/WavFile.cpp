/*
 * Turns PCM samples into the bytes of a WAV file and back, and measures their length and loudness.
 * Encode writes a fixed 44-byte header followed by the samples. Decode walks the chunks from byte
 * 12, needs the format chunk before the data chunk, and stops at the first data chunk. Numbers are
 * put together byte by byte, lowest first, so the result does not depend on the machine's byte
 * order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

std::uint32_t Get32(std::string_view b, size_t at) {
    std::uint32_t v = 0;
    // Goes from the highest byte down: 22 56 00 00 in hex becomes 0x5622, which is 22050. The
    // unsigned cast keeps bytes from 0x80 up from turning negative.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

std::uint16_t Get16(std::string_view b, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

}  // namespace

double PcmSound::Seconds() const {
    if (sampleRate <= 0 || channels <= 0) return 0;
    // The samples of all channels are counted together: 44100 stereo samples at 22050 Hz last one
    // second.
    return static_cast<double>(samples.size()) / channels / sampleRate;
}

double PcmSound::Rms() const {
    if (samples.empty()) return 0;
    double sum = 0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
}

double PcmSound::Peak() const {
    int peak = 0;
    // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32768.0;
}

std::string WavFile::Encode(const PcmSound& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The size of everything after this field, 8 bytes less than the file: 100 mono samples give
    // 200 data bytes, 236 here and 244 in all.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (std::int16_t s : sound.samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WavFile::Decode(std::string_view b, PcmSound& out, std::string& error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    // Room for a whole chunk header is required, so the subtraction below cannot go under zero.
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = Get32(b, at + 4);
        const size_t body = at + 8;
        // Compared with the bytes left rather than by adding to the offset, a sum that could wrap
        // where size_t has 32 bits.
        if (size > b.size() - body) {
            error = "chunk '" + std::string(id) + "' runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "format chunk too short";
                return false;
            }
            const std::uint16_t format = Get16(b, body);
            const std::uint16_t channels = Get16(b, body + 2);
            const std::uint32_t rate = Get32(b, body + 4);
            const std::uint16_t bits = Get16(b, body + 14);
            if (format != 1 || bits != 16 || channels == 0 || rate == 0) {
                error = "only 16-bit PCM is read";
                return false;
            }
            if (rate > kMaxSampleRate) {
                error = "sample rate " + std::to_string(rate) + " is past " + std::to_string(kMaxSampleRate);
                return false;
            }
            out.channels = channels;
            out.sampleRate = static_cast<int>(rate);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "data before the format chunk";
                return false;
            }
            // An odd last byte is dropped: 5 bytes give 2 samples.
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<std::int16_t>(Get16(b, body + 2 * i));
            return true;
        }
        // A skipped chunk of 5 bytes with its body at 44 puts the next header at 50.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = "no data chunk";
    return false;
}

}  // namespace engine
