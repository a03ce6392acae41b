#include "engine/Packing.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace engine {
namespace packing {
namespace {

constexpr int kPad = 64;

// Character -> position in the table. Characters outside the table (line
// breaks, junk after a packed file) read like the pad: "missing".
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& v : table) v = kPad;
    for (size_t i = 0; i < kBase64Table.size(); ++i) {
        table[static_cast<unsigned char>(kBase64Table[i])] = static_cast<uint8_t>(i);
    }
    return table;
}
constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

std::string EncodeRaw(const uint8_t* data, size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        const size_t left = size - i;
        const unsigned b0 = data[i];
        const unsigned b1 = left > 1 ? data[i + 1] : 0;
        const unsigned b2 = left > 2 ? data[i + 2] : 0;
        const unsigned c0 = b0 >> 2;
        const unsigned c1 = ((b0 & 3) << 4) | (b1 >> 4);
        unsigned c2 = ((b1 & 15) << 2) | (b2 >> 6);
        unsigned c3 = b2 & 63;
        if (left == 1) c2 = c3 = kPad;
        if (left == 2) c3 = kPad;
        out += kBase64Table[c0];
        out += kBase64Table[c1];
        out += kBase64Table[c2];
        out += kBase64Table[c3];
    }
    return out;
}

}  // namespace

std::string Base64Encode(const Bytes& bytes) { return EncodeRaw(bytes.data(), bytes.size()); }

std::string Base64Encode(std::string_view bytes) {
    return EncodeRaw(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

namespace {

// One group whose characters are not all in the alphabet: a pad or any
// other character reads as "missing", and a missing second, third or fourth
// character ends the group's bytes there. Returns the bytes written.
size_t DecodeOddGroup(const unsigned char* in, size_t available, uint8_t* out) {
    unsigned c[4];
    for (size_t k = 0; k < 4; ++k) c[k] = k < available ? kDecode[in[k]] : kPad;
    if (c[1] == kPad) return 0;
    out[0] = static_cast<uint8_t>((c[0] << 2) | ((c[1] >> 4) & 3));
    if (c[2] == kPad) return 1;
    out[1] = static_cast<uint8_t>(((c[1] & 15) << 4) | ((c[2] >> 2) & 15));
    if (c[3] == kPad) return 2;
    out[2] = static_cast<uint8_t>(((c[2] & 3) << 6) + c[3]);
    return 3;
}

// Decodes `size` characters (a multiple of four, or the text's last piece)
// into `out`, which has room for size / 4 * 3 + 3 bytes; returns the bytes written.
size_t DecodeInto(const unsigned char* in, size_t size, uint8_t* out) {
    uint8_t* o = out;
    size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        const unsigned a = kDecode[in[i]], b = kDecode[in[i + 1]], c = kDecode[in[i + 2]], d = kDecode[in[i + 3]];
        if (((a | b | c | d) & kPad) == 0) {
            // The usual case: four characters of the alphabet, three bytes.
            const uint32_t v = (a << 18) | (b << 12) | (c << 6) | d;
            o[0] = static_cast<uint8_t>(v >> 16);
            o[1] = static_cast<uint8_t>(v >> 8);
            o[2] = static_cast<uint8_t>(v);
            o += 3;
        } else {
            o += DecodeOddGroup(in + i, 4, o);
        }
    }
    if (i < size) o += DecodeOddGroup(in + i, size - i, o);  // a short last group
    return static_cast<size_t>(o - out);
}

// Inflates one zlib stream fed piece by piece straight into a growing output
// buffer of type Out (a byte string or vector), never holding more than
// `limit` bytes.
template <class Out>
class Inflater {
public:
    Inflater(size_t limit, size_t expected) : limit_(limit) {
        if (inflateInit(&zs_) != Z_OK) throw PackingError("zlib inflate could not start");
        out_.resize(std::min(limit_, std::max<size_t>(expected, 4096)));
    }
    ~Inflater() { inflateEnd(&zs_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool done() const { return done_; }

    // Feeds the next piece of the stream (input after the stream's end is ignored).
    void Feed(const uint8_t* data, size_t size) {
        while (size > 0 && !done_) {
            // zlib counts input in uInt; very large inputs go in slices.
            const size_t slice = std::min<size_t>(size, UINT_MAX);
            zs_.next_in = const_cast<Bytef*>(data);
            zs_.avail_in = static_cast<uInt>(slice);
            Run(false);
            const size_t used = slice - zs_.avail_in;
            data += used;
            size -= used;
            fed_ += used;
        }
    }

    // The whole output; throws when the stream has not reached its end. No
    // input at all gives no output.
    Out Finish() {
        if (fed_ == 0) return Out();
        if (!done_) {
            zs_.next_in = nullptr;
            zs_.avail_in = 0;
            Run(true);
        }
        out_.resize(produced_);
        return std::move(out_);
    }

private:
    // Inflates what is fed; at the end of the input (`last`) a stream that
    // has not ended is an error.
    void Run(bool last) {
        for (;;) {
            if (produced_ == out_.size()) {
                if (out_.size() >= limit_) {
                    // Full to the limit: one byte more would be too many.
                    Bytef probe;
                    zs_.next_out = &probe;
                    zs_.avail_out = 1;
                    const int rc = inflate(&zs_, Z_NO_FLUSH);
                    if (zs_.avail_out == 0)
                        throw PackingError("unpacked data is larger than the limit of " + std::to_string(limit_) +
                                           " bytes");
                    if (Check(rc, last)) return;
                    continue;
                }
                out_.resize(std::min(limit_, std::max<size_t>(out_.size() * 2, 4096)));
            }
            const size_t room = std::min<size_t>(out_.size() - produced_, UINT_MAX);
            zs_.next_out = reinterpret_cast<Bytef*>(out_.data()) + produced_;
            zs_.avail_out = static_cast<uInt>(room);
            const int rc = inflate(&zs_, Z_NO_FLUSH);
            produced_ += room - zs_.avail_out;
            if (Check(rc, last)) return;
        }
    }

    // True when this round of input is used up (or the stream ended).
    bool Check(int rc, bool last) {
        if (rc == Z_STREAM_END) {
            done_ = true;  // whatever follows the stream is ignored
            return true;
        }
        if (rc == Z_OK) return zs_.avail_in == 0 && zs_.avail_out > 0;
        if (rc == Z_BUF_ERROR) {
            if (zs_.avail_in == 0 && zs_.avail_out > 0) {
                if (last) throw PackingError("zlib stream ends before its end marker");
                return true;  // more input follows
            }
            return false;  // no room: the buffer grows
        }
        const char* why = zs_.msg ? zs_.msg : "damaged data";
        if (rc == Z_NEED_DICT) why = "stream needs a preset dictionary";
        if (rc == Z_MEM_ERROR) why = "out of memory";
        throw PackingError(std::string("zlib stream is damaged: ") + why);
    }

    z_stream zs_{};
    size_t limit_;
    Out out_;
    size_t produced_ = 0;
    size_t fed_ = 0;
    bool done_ = false;
};

// A first guess of what a stream of `streamSize` bytes inflates to (text
// packs to a fifth or less); the buffer grows past it when needed.
size_t ExpectedSize(size_t streamSize) { return std::min(streamSize * 6, size_t{64} << 20); }

// The length of the well-formed UTF-8 sequence at `i` (0 when it is not
// one): no overlong forms, surrogates or code points past U+10FFFF. Sets
// `seen` to how many bytes look like part of it.
size_t Utf8Sequence(std::string_view bytes, size_t i, size_t& seen) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    }
    size_t k = 1;
    for (; k < len && i + k < bytes.size(); ++k) {
        const unsigned char b = at(i + k);
        const unsigned char min = k == 1 ? lo : 0x80;
        const unsigned char max = k == 1 ? hi : 0xBF;
        if (b < min || b > max) break;
    }
    seen = k;
    return len != 0 && k == len ? len : 0;
}

}  // namespace

Bytes Base64Decode(std::string_view text) {
    Bytes out(text.size() / 4 * 3 + 3);
    out.resize(DecodeInto(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out.data()));
    return out;
}

Bytes ZlibCompress(std::string_view data, int level) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    const int rc = compress2(out.data(), &size, reinterpret_cast<const Bytef*>(data.data()),
                             static_cast<uLong>(data.size()), level);
    if (rc != Z_OK) throw PackingError("zlib compression failed (code " + std::to_string(rc) + ")");
    out.resize(size);
    return out;
}

Bytes ZlibDecompress(const Bytes& stream, size_t limit) {
    if (stream.empty()) return {};
    Inflater<Bytes> inflater(limit, ExpectedSize(stream.size()));
    inflater.Feed(stream.data(), stream.size());
    return inflater.Finish();
}

// ASCII runs are skipped eight bytes at a time.
bool IsValidUtf8(std::string_view bytes) {
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t seen = 0;
        const size_t len = Utf8Sequence(bytes, i, seen);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    const size_t n = bytes.size();
    size_t i = 0;
    size_t run = 0;  // start of the valid bytes not yet copied
    while (i < n) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t seen = 0;
        if (const size_t len = Utf8Sequence(bytes, i, seen)) {
            i += len;
            continue;
        }
        // One replacement for the lead byte and its valid-looking continuation.
        out.append(bytes.substr(run, i - run));
        out.append(kReplacement);
        i += seen;
        run = i;
    }
    out.append(bytes.substr(run));
    return out;
}

std::string PackText(std::string_view text) { return Base64Encode(ZlibCompress(text, 9)); }

std::string UnpackText(std::string_view packed, size_t limit) {
    if (packed.empty()) return {};
    // The Base64 text is decoded a piece at a time and each piece inflated
    // at once, straight into the text: no whole copy of the stream is held.
    constexpr size_t kPiece = size_t{48} << 10;  // characters, a multiple of four
    std::array<uint8_t, kPiece / 4 * 3 + 3> bytes;
    Inflater<std::string> inflater(limit, ExpectedSize(packed.size() / 4 * 3));
    const auto* in = reinterpret_cast<const unsigned char*>(packed.data());
    for (size_t at = 0; at < packed.size() && !inflater.done(); at += kPiece) {
        const size_t n = DecodeInto(in + at, std::min(kPiece, packed.size() - at), bytes.data());
        inflater.Feed(bytes.data(), n);
    }
    std::string text = inflater.Finish();
    if (IsValidUtf8(text)) return text;
    return SanitizeUtf8(text);
}

}  // namespace packing
}  // namespace engine
