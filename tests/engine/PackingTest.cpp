#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "engine/Packing.h"

using engine::Bytes;
using engine::PackingError;
namespace packing = engine::packing;

namespace {

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

std::string S(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Text that does not compress to almost nothing, so cuts land inside the
// deflate data as well as in the header and the trailer.
std::string SampleText() {
    std::string s;
    for (int i = 0; i < 2000; ++i) s += "wave " + std::to_string(i * 7919 % 1009) + ";";
    return s;
}

}  // namespace

TEST(PackingBase64, EncodesRfc4648Vectors) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(packing::Base64Encode(std::string_view(c.in)), c.out) << c.in;
        EXPECT_EQ(packing::Base64Encode(B(c.in)), c.out) << c.in;
        EXPECT_EQ(S(packing::Base64Decode(c.out)), c.in) << c.out;
    }
}

TEST(PackingBase64, TableIsAlphabetThenPad) {
    ASSERT_EQ(packing::kBase64Table.size(), 65u);
    EXPECT_EQ(packing::kBase64Table.substr(0, 26), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(packing::kBase64Table.substr(62), "+/=");
}

TEST(PackingBase64, PadShortensOnlyItsOwnGroup) {
    struct Case {
        const char* in;
        Bytes out;
    } cases[] = {
        {"YQ==YWJj", {'a', 'a', 'b', 'c'}},  // "==" in the middle: one byte, then go on
        {"YWI=YWJj", {'a', 'b', 'a', 'b', 'c'}},
        {"YW=jYWJj", {'a', 'a', 'b', 'c'}},  // '=' third: the group gives one byte
        {"Y===", {}},                        // '=' second: nothing
        {"====", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(packing::Base64Decode(c.in), c.out) << c.in;
}

TEST(PackingBase64, NeverFailsAndGivesAtMostThreeBytesPerGroup) {
    const char* inputs[] = {"\n", "\r\n", "YWJj\n", "YWJj\r\n",         "Y",
                            "YW", "YWJ",  "!!!!",   "\xc3\xa9\xc3\xa9", "YWJjYWJj YWJj"};
    for (const char* in : inputs) {
        const std::string_view text(in);
        const Bytes out = packing::Base64Decode(text);
        EXPECT_LE(out.size(), (text.size() + 3) / 4 * 3) << in;
    }
    // A line break after complete groups adds no bytes.
    EXPECT_EQ(packing::Base64Decode("YWJj\n"), B("abc"));
    EXPECT_EQ(packing::Base64Decode("YWJj\r\n"), B("abc"));
}

TEST(PackingZlib, LevelNineStreamHasItsHeaderAndRoundTrips) {
    const std::string text = SampleText();
    const Bytes stream = packing::ZlibCompress(text, 9);
    ASSERT_GE(stream.size(), 2u);
    EXPECT_EQ(stream[0], 0x78);
    EXPECT_EQ(stream[1], 0xDA);
    EXPECT_EQ(S(packing::ZlibDecompress(stream)), text);
    EXPECT_EQ(packing::ZlibCompress("", 9), (Bytes{0x78, 0xDA, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
}

TEST(PackingZlib, AnyLevelInflates) {
    const std::string text = SampleText();
    for (int level : {0, 1, 6, 9}) {
        EXPECT_EQ(S(packing::ZlibDecompress(packing::ZlibCompress(text, level))), text) << level;
    }
}

TEST(PackingZlib, OutputLongerThanOneBlockIsComplete) {
    const std::string text(100'000, 'x');  // inflates through many 4096-byte blocks
    EXPECT_EQ(S(packing::ZlibDecompress(packing::ZlibCompress(text))), text);
}

TEST(PackingZlib, EmptyInputGivesEmptyOutput) { EXPECT_TRUE(packing::ZlibDecompress({}).empty()); }

TEST(PackingZlib, BytesAfterTheStreamAreIgnored) {
    const std::string text = SampleText();
    for (std::string_view tail :
         {std::string_view("\n"), std::string_view("\x00\x01junk", 6), std::string_view("\x78\xda garbage")}) {
        Bytes stream = packing::ZlibCompress(text);
        stream.insert(stream.end(), tail.begin(), tail.end());
        EXPECT_EQ(S(packing::ZlibDecompress(stream)), text);
    }
}

TEST(PackingZlib, TruncatedStreamThrows) {
    const Bytes full = packing::ZlibCompress(SampleText());
    // Inside the header, inside the deflate data, and inside the Adler-32 trailer.
    for (size_t keep :
         {size_t{1}, size_t{2}, size_t{3}, full.size() / 2, full.size() - 5, full.size() - 4, full.size() - 1}) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_THROW(packing::ZlibDecompress(cut), PackingError) << "kept " << keep << " of " << full.size();
    }
    const Bytes empty = packing::ZlibCompress("");
    for (size_t keep = 1; keep < empty.size(); ++keep) {
        EXPECT_THROW(packing::ZlibDecompress(Bytes(empty.begin(), empty.begin() + static_cast<std::ptrdiff_t>(keep))),
                     PackingError)
            << keep;
    }
}

TEST(PackingZlib, DamagedStreamThrows) {
    const Bytes good = packing::ZlibCompress(SampleText());
    Bytes badHeader = good;
    badHeader[0] = 0x79;
    Bytes badChecksum = good;
    badChecksum.back() ^= 0xFF;
    Bytes badData = good;
    for (size_t i = 2; i < 12; ++i) badData[i] = 0xFF;
    Bytes needsDictionary = {0x78, 0xBB, 0x00, 0x00, 0x00, 0x01};
    for (const Bytes* b : {&badHeader, &badChecksum, &badData, &needsDictionary}) {
        EXPECT_THROW(packing::ZlibDecompress(*b), PackingError);
    }
    EXPECT_THROW(packing::ZlibDecompress(B("not zlib at all")), PackingError);
}

TEST(PackingUtf8, MalformedSequencesBecomeReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8E\xAE", "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8E\xAE"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"a\xFF"
         "b",
         "a" + r + "b"},
        {"\xC3", r},      // cut before its continuation byte
        {"\xE4\xB8", r},  // one replacement for the valid prefix
        {"\xE4\xB8"
         "x",
         r + "x"},
        {"\xC0\xAF", r + r},                  // overlong form
        {"\xED\xA0\x80", r + r + r},          // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\x80\x80", r + r},                  // stray continuation bytes
    };
    for (const auto& c : cases) EXPECT_EQ(packing::SanitizeUtf8(c.in), c.out) << c.in;
}

TEST(PackingText, PackAndUnpack) {
    EXPECT_EQ(packing::PackText(""), "eNoDAAAAAAE=");
    EXPECT_EQ(packing::UnpackText(""), "");
    const std::string text = "Level 1 \xE7\xAC\xAC\xE4\xB8\x80\xE5\x85\xB3";
    EXPECT_EQ(packing::UnpackText(packing::PackText(text)), text);
    // A stream whose bytes are not UTF-8 still unpacks, with replacements.
    EXPECT_EQ(packing::UnpackText(packing::Base64Encode(packing::ZlibCompress("a\xFF"))), "a\xEF\xBF\xBD");
}

TEST(PackingZlib, InflatingStopsAtTheCallersLimit) {
    // A small bomb: 1 KiB of zeros per ~1 byte of stream.
    const std::string big(8u << 20, '\0');
    const Bytes bomb = packing::ZlibCompress(big, 9);
    ASSERT_LT(bomb.size(), 16u << 10);
    struct Case {
        size_t limit;
        bool fits;
    } cases[] = {{big.size(), true}, {big.size() - 1, false}, {1u << 20, false}, {0, false}};
    for (const Case& c : cases) {
        if (c.fits) {
            EXPECT_EQ(packing::ZlibDecompress(bomb, c.limit).size(), big.size());
            continue;
        }
        try {
            packing::ZlibDecompress(bomb, c.limit);
            ADD_FAILURE() << "no error at limit " << c.limit;
        } catch (const engine::PackingError& e) {
            EXPECT_NE(std::string(e.what()).find("larger than the limit of " + std::to_string(c.limit)),
                      std::string::npos)
                << e.what();
        }
    }
    // The packed-text form has the same limit, 64 MiB unless told otherwise.
    EXPECT_EQ(packing::kDefaultUnpackLimit, size_t{64} << 20);
    EXPECT_THROW(packing::UnpackText(packing::Base64Encode(bomb), 4096), engine::PackingError);
    EXPECT_EQ(packing::UnpackText(packing::PackText("small"), 5), "small");
}

// Unpacking decodes the Base64 text a piece at a time and inflates straight
// into the text: it must give what decoding the whole text first gives, for
// texts of many pieces, with characters outside the alphabet, and with bytes
// that are not UTF-8, and keep the limit across the pieces.
TEST(PackingText, UnpackingInPiecesMatchesDecodingTheWholeText) {
    std::string big;
    for (int i = 0; big.size() < 600'000; ++i) big += "{\"wave\":" + std::to_string(i * 7919 % 100'003) + "},";
    const std::string packed = packing::PackText(big);
    ASSERT_GT(packed.size(), 3u * (48u << 10)) << "the text must span several pieces";
    auto reference = [](std::string_view text, size_t limit) {
        const Bytes raw = packing::ZlibDecompress(packing::Base64Decode(text), limit);
        return packing::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
    };
    std::string withBreaks = packed;
    withBreaks.insert(4 * 1000, "\n");  // misaligns every group behind it: a damaged stream
    std::string padded = packed;
    padded.insert(4 * 20000, "====");  // a whole group of pads adds no byte
    struct Case {
        const char* name;
        std::string packed;
    } cases[] = {
        {"long", packed},
        {"a pad group in the middle", padded},
        {"a line break in the middle", withBreaks},
        {"junk after the stream", packed + "\n!!junk"},
        {"not UTF-8", packing::Base64Encode(packing::ZlibCompress(big.substr(0, 70'000) + "\xFF\xC3" + big))},
        {"cut short", packed.substr(0, packed.size() / 2)},
        {"no bytes at all", "===="},
    };
    for (const Case& c : cases) {
        for (size_t limit : {packing::kDefaultUnpackLimit, big.size(), big.size() - 1, size_t{100'000}}) {
            std::string want, got;
            bool wantThrows = false, gotThrows = false;
            try {
                want = reference(c.packed, limit);
            } catch (const PackingError&) {
                wantThrows = true;
            }
            try {
                got = packing::UnpackText(c.packed, limit);
            } catch (const PackingError&) {
                gotThrows = true;
            }
            EXPECT_EQ(gotThrows, wantThrows) << c.name << " at limit " << limit;
            EXPECT_TRUE(got == want) << c.name << " at limit " << limit;
        }
    }
}

// The decoder's fast path takes groups of four alphabet characters; every
// group holding another character takes the careful path. Mixed together,
// each group decodes as it would alone.
TEST(PackingBase64, GroupsDecodeTheSameWhereverTheyStand) {
    const std::string groups[] = {"YWJj", "YQ==", "YWI=", "Y===", "!!!!", "YW=j", "\n\n\n\n", "//79"};
    std::string text;
    Bytes want;
    for (int round = 0; round < 40; ++round) {
        const std::string& g = groups[(round * 5 + round / 8) % std::size(groups)];
        text += g;
        const Bytes alone = packing::Base64Decode(g);
        want.insert(want.end(), alone.begin(), alone.end());
    }
    EXPECT_EQ(packing::Base64Decode(text), want);
}
