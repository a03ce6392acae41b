#pragma once
// 16-bit PCM WAV files: writing our own generated sounds and reading them back
// (checks, tools). Only the plain form: a "RIFF"/"WAVE" file with a "fmt "
// chunk of format 1 (PCM), 16 bits per sample, and a "data" chunk; other
// chunks are skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PcmSound {
    int sampleRate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved when channels > 1

    double Seconds() const;
    // Root mean square of all samples, 0 (silence) to 1 (full scale).
    double Rms() const;
    // The largest absolute sample, 0 to 1.
    double Peak() const;
};

class WavFile {
public:
    // The highest sample rate read (the highest in common use).
    static constexpr std::uint32_t kMaxSampleRate = 384000;

    static std::string Encode(const PcmSound& sound);
    // False (with `error`) for anything but 16-bit PCM, or a damaged file.
    static bool Decode(std::string_view bytes, PcmSound& out, std::string& error);
};

}  // namespace engine
