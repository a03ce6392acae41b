/*
 * Checks that text survives packing to Base64 over zlib and back, and that damaged input raises
 * engine::PackingError instead of returning wrong text. One helper builds a long mixed text, and
 * another packs it directly with zlib, so decoding is also tested against streams that
 * StringToolbox did not make. The damage tests work on the decoded bytes or the Base64 text and
 * feed the result back to the decoder.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "shell/StringToolbox.h"

using quorvel::shell::StringToolbox;

namespace {

// Mixes two-, three- and four-byte UTF-8 sequences with changing numbers, so a loss in any byte
// width shows up in the round trip.
std::string LanguageFileText() {
    std::string s = "{\"language\":\"Chinese\",\"items\":[";
    for (int i = 0; i < 300; ++i) {
        // A hex escape swallows every hex digit after it. The space after \x84 and the quote after
        // \xA1 end theirs; a digit or a letter from a to f there would change the text.
        s += "{\"key\":\"hero_" + std::to_string(i) + "\",\"value\":\"\xE8\x8B\xB1\xE9\x9B\x84 " +
             std::to_string(i * 31) + " \xC3\xA9\xF0\x9F\x97\xA1\"},";
    }
    // Every item ends in a comma, so the empty object keeps the array valid JSON.
    return s + "{}]}";
}

// A zlib stream made by zlib's streaming interface at another level and
// memory setting than ours: readers must take any conforming stream.
std::string PackWithOtherSettings(const std::string& text, int level) {
    // Zeroed allocator fields make zlib use its own allocation functions.
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, level, Z_DEFLATED, 10, 3, Z_FILTERED), Z_OK);
    // The bound is asked for after the init call because it depends on the stream's settings. With
    // that much room, the single Z_FINISH call below can end the stream.
    engine::Bytes out(deflateBound(&zs, static_cast<uLong>(text.size())));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // Without the cut, unused zero bytes of the buffer would be encoded after the stream.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return StringToolbox::Base64EncodeByteArray(out);
}

}  // namespace

TEST(StringToolbox, EmptyTextPacksToFixedForm) {
    EXPECT_EQ(StringToolbox::Base64ZipEncodeString(""), "eNoDAAAAAAE=");
    EXPECT_EQ(StringToolbox::Base64ZipDecodeString("eNoDAAAAAAE="), "");
    EXPECT_EQ(StringToolbox::Base64ZipDecodeString(""), "");
    EXPECT_EQ(StringToolbox::Base64ZipDecodeString("\n"), "");  // an empty file with its line break
    EXPECT_TRUE(StringToolbox::Base64DecodeByteArray("").empty());
    EXPECT_TRUE(StringToolbox::Decompress({}).empty());
}

TEST(StringToolbox, PackedTextIsOneLineOfBase64OverALevelNineStream) {
    const std::string packed = StringToolbox::Base64ZipEncodeString(LanguageFileText());
    EXPECT_EQ(packed.find_first_not_of(StringToolbox::BASE64CHARS), std::string::npos);
    EXPECT_EQ(packed.size() % 4, 0u);
    // Two characters carry 12 bits: all of 0x78 and the upper half of 0xDA. The byte checks below
    // settle the rest.
    EXPECT_EQ(packed.substr(0, 2), "eN");  // 0x78 0xDA
    const engine::Bytes stream = StringToolbox::Base64DecodeByteArray(packed);
    EXPECT_EQ(stream[0], 0x78);
    EXPECT_EQ(stream[1], 0xDA);
}

TEST(StringToolbox, UnpacksWithTrailingLineBreaksAndKeepsNonAscii) {
    // Short texts of growing length give packed texts with different amounts of padding before the
    // tail.
    const std::string texts[] = {"", "a", "ab", "abc", "Level_1_0", LanguageFileText()};
    for (const std::string& text : texts) {
        const std::string packed = StringToolbox::Base64ZipEncodeString(text);
        for (const char* tail : {"", "\n", "\r\n", "\n\n", " \r\n"}) {
            EXPECT_EQ(StringToolbox::Base64ZipDecodeString(packed + tail), text) << text.substr(0, 20) << tail;
        }
    }
}

TEST(StringToolbox, ReadsStreamsFromOtherCompressors) {
    const std::string text = LanguageFileText();
    // Level 0 stores the data uncompressed, so the reader meets stored blocks as well as
    // compressed ones.
    for (int level : {0, 1, 5, 9}) {
        EXPECT_EQ(StringToolbox::Base64ZipDecodeString(PackWithOtherSettings(text, level)), text) << level;
    }
}

TEST(StringToolbox, TruncatedPackedTextThrows) {
    const std::string packed = StringToolbox::Base64ZipEncodeString(LanguageFileText());
    // Cuts at group boundaries and inside groups, up to the last data
    // character (a cut pad character loses nothing).
    const size_t lastData = packed.find_last_not_of('=');
    for (size_t keep : {size_t{4}, size_t{5}, size_t{8}, packed.size() / 3, packed.size() / 2 + 1, packed.size() - 8,
                        packed.size() - 4, lastData}) {
        // Dropping the last four characters loses at most three bytes, all from the four-byte
        // checksum. The deflate data is then whole, yet decoding must still fail.
        EXPECT_THROW(StringToolbox::Base64ZipDecodeString(packed.substr(0, keep)), engine::PackingError)
            << "kept " << keep << " of " << packed.size();
    }
    // A cut packed text with a line break after it is still cut.
    EXPECT_THROW(StringToolbox::Base64ZipDecodeString(packed.substr(0, packed.size() - 4) + "\n"),
                 engine::PackingError);
}

TEST(StringToolbox, DamagedPackedTextThrows) {
    const std::string packed = StringToolbox::Base64ZipEncodeString(LanguageFileText());
    std::string wrongHeader = packed;
    // 'A' stands for six zero bits, which turns the first byte from 0x78 into 0x00, no longer a
    // zlib header.
    wrongHeader[0] = 'A';
    engine::Bytes stream = StringToolbox::Base64DecodeByteArray(packed);
    stream.back() ^= 0x01;  // Adler-32 mismatch
    const std::string wrongChecksum = StringToolbox::Base64EncodeByteArray(stream);
    // The same XOR restores the checksum, so the next case differs from a good stream only in its
    // middle.
    stream.back() ^= 0x01;
    stream[stream.size() / 2] ^= 0x5A;  // deflate data
    const std::string wrongData = StringToolbox::Base64EncodeByteArray(stream);
    for (const std::string& bad : {wrongHeader, wrongChecksum, wrongData, std::string("hello world!")}) {
        EXPECT_THROW(StringToolbox::Base64ZipDecodeString(bad), engine::PackingError) << bad.substr(0, 12);
    }
}

TEST(StringToolbox, BytesAfterACompleteStreamAreIgnored) {
    const std::string text = "gold=500";
    const engine::Bytes stream = StringToolbox::Base64DecodeByteArray(StringToolbox::Base64ZipEncodeString(text));
    engine::Bytes longer = stream;
    // 0x78 0xDA among the extra bytes looks like another stream's header and must not start a
    // second one.
    for (uint8_t b : {0x00, 0xFF, 0x78, 0xDA, 0x42}) longer.push_back(b);
    EXPECT_EQ(StringToolbox::Base64ZipDecodeString(StringToolbox::Base64EncodeByteArray(longer)), text);
    EXPECT_EQ(StringToolbox::Decompress(longer), engine::Bytes(text.begin(), text.end()));
}
