#include "engine/Packing.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>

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

Bytes Base64Decode(std::string_view text) {
    Bytes out((text.size() + 3) / 4 * 3);
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += 4) {
        // A short last group reads its missing characters as the pad.
        unsigned c[4];
        for (size_t k = 0; k < 4; ++k) {
            c[k] = i + k < text.size() ? kDecode[static_cast<unsigned char>(text[i + k])] : kPad;
        }
        if (c[1] == kPad) continue;
        out[n++] = static_cast<uint8_t>((c[0] << 2) | ((c[1] >> 4) & 3));
        if (c[2] == kPad) continue;
        out[n++] = static_cast<uint8_t>(((c[1] & 15) << 4) | ((c[2] >> 2) & 15));
        if (c[3] == kPad) continue;
        out[n++] = static_cast<uint8_t>(((c[2] & 3) << 6) + c[3]);
    }
    out.resize(n);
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
    Bytes out;
    if (stream.empty()) return out;
    out.reserve(std::min({stream.size() * 4, size_t{64} << 20, limit}));

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw PackingError("zlib inflate could not start");
    struct Guard {
        z_stream* zs;
        ~Guard() { inflateEnd(zs); }
    } guard{&zs};

    // zlib counts input in uInt; feed very large inputs in slices.
    size_t fed = 0;
    auto feed = [&] {
        if (zs.avail_in == 0 && fed < stream.size()) {
            const size_t slice = std::min<size_t>(stream.size() - fed, UINT_MAX);
            zs.next_in = const_cast<Bytef*>(stream.data() + fed);
            zs.avail_in = static_cast<uInt>(slice);
            fed += slice;
        }
    };

    constexpr size_t kBlock = 4096;
    std::array<Bytef, kBlock> block;
    for (;;) {
        feed();
        zs.next_out = block.data();
        zs.avail_out = kBlock;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const size_t produced = kBlock - zs.avail_out;
        if (produced > limit - out.size())
            throw PackingError("unpacked data is larger than the limit of " + std::to_string(limit) + " bytes");
        out.insert(out.end(), block.data(), block.data() + produced);
        if (rc == Z_STREAM_END) return out;  // whatever follows the stream is ignored
        if (rc == Z_OK) continue;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && fed == stream.size()) {
            throw PackingError("zlib stream ends before its end marker");
        }
        if (rc == Z_BUF_ERROR) continue;  // no progress possible this round; more input follows
        const char* why = zs.msg ? zs.msg : "damaged data";
        if (rc == Z_NEED_DICT) why = "stream needs a preset dictionary";
        if (rc == Z_MEM_ERROR) why = "out of memory";
        throw PackingError(std::string("zlib stream is damaged: ") + why);
    }
}

std::string SanitizeUtf8(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    const size_t n = bytes.size();
    size_t i = 0;
    size_t run = 0;  // start of the valid bytes not yet copied
    auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < n) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte (this excludes
        // overlong forms, surrogates and code points past U+10FFFF).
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
        for (; k < len && i + k < n; ++k) {
            const unsigned char b = at(i + k);
            const unsigned char min = k == 1 ? lo : 0x80;
            const unsigned char max = k == 1 ? hi : 0xBF;
            if (b < min || b > max) break;
        }
        if (len != 0 && k == len) {
            i += len;
            continue;
        }
        // One replacement for the lead byte and its valid-looking continuation.
        out.append(bytes.substr(run, i - run));
        out.append(kReplacement);
        i += k;
        run = i;
    }
    out.append(bytes.substr(run));
    return out;
}

std::string PackText(std::string_view text) { return Base64Encode(ZlibCompress(text, 9)); }

std::string UnpackText(std::string_view packed, size_t limit) {
    const Bytes raw = ZlibDecompress(Base64Decode(packed), limit);
    return SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
}

}  // namespace packing
}  // namespace engine
