// The room service's typed values and frames: what travels keeps its type,
// and what does not decode is refused instead of guessed at.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/rooms/RoomFrames.h"
#include "engine/rooms/RoomValue.h"

namespace {

using engine::RoomFrames;
using engine::RoomValue;
using nlohmann::json;

TEST(RoomValue, EveryTypeComesBackAsItWent) {
    // The values sit at the edges: 255 is the top of a byte, the int is the lowest there is and
    // the long needs more than 32 bits. 12.375 is exact in binary, so comparing for equality is
    // fair.
    const RoomValue values[] = {
        RoomValue(),
        RoomValue::Bool(true),
        RoomValue::Byte(255),
        RoomValue::Int(std::numeric_limits<int32_t>::min()),
        RoomValue::Long(int64_t{1} << 40),
        RoomValue::Double(12.375),
        RoomValue::String("Available"),
        RoomValue::IntArray({1, 5, 20, 3, 2, 12, 1, 3, 215, 1, 3}),
    };
    for (const RoomValue& v : values) {
        // Goes through real text, as on the wire, so a type lost in writing or parsing shows up.
        const auto back = RoomValue::FromJson(json::parse(v.ToJson().dump()));
        ASSERT_TRUE(back) << v.ToJson().dump();
        EXPECT_EQ(back->type(), v.type());
        EXPECT_TRUE(*back == v) << v.ToJson().dump();
    }
    // An int and a long of the same number are different payloads.
    EXPECT_FALSE(RoomValue::Int(5) == RoomValue::Long(5));
    // Reading is strict as well: an int is not widened when a long is asked for.
    EXPECT_FALSE(RoomValue::Int(5).AsLong());
}

TEST(RoomValue, WhatDoesNotDecodeIsRefused) {
    // Each entry breaks one rule: no type or value, a number out of range (2147483648 is one past
    // the largest int), the wrong kind of value, an unknown type name, or a key too many.
    const char* bad[] = {
        R"(5)",
        R"({"v":5})",
        R"({"t":"i32"})",
        R"({"t":"i32","v":2147483648})",
        R"({"t":"i32","v":1.5})",
        R"({"t":"i32","v":"5"})",
        R"({"t":"byte","v":256})",
        R"({"t":"byte","v":-1})",
        R"({"t":"bool","v":1})",
        R"({"t":"f64","v":null})",
        R"({"t":"i32[]","v":[1,2,"3"]})",
        R"({"t":"i32[]","v":[1,2,3.5]})",
        R"({"t":"i32[]","v":5})",
        R"({"t":"null","v":0})",
        R"({"t":"float","v":1})",
        R"({"t":"i32","v":1,"x":2})",
    };
    for (const char* text : bad) EXPECT_FALSE(RoomValue::FromJson(json::parse(text))) << text;
    json longArray = {{"t", "i32[]"}, {"v", json::array()}};
    // The `<=` adds kMaxArray + 1 elements, one more than is allowed.
    for (size_t i = 0; i <= RoomValue::kMaxArray; ++i) longArray["v"].push_back(1);
    EXPECT_FALSE(RoomValue::FromJson(longArray));
    json longText = {{"t", "str"}, {"v", std::string(RoomValue::kMaxString + 1, 'a')}};
    EXPECT_FALSE(RoomValue::FromJson(longText));
    // Not-a-number cannot be written as JSON: it goes out as null and is refused.
    EXPECT_FALSE(RoomValue::FromJson(RoomValue::Double(std::numeric_limits<double>::quiet_NaN()).ToJson()));
}

TEST(RoomFrames, MessagesComeOutWholeHoweverTheBytesArrive) {
    const std::string stream =
        RoomFrames::Encode({{"op", "hello"}, {"n", 1}}) + RoomFrames::Encode({{"op", "ping"}, {"t", 42}});
    RoomFrames::Reader reader;
    std::vector<json> got;
    // One byte at a time is the hardest split: Next() has to stay empty until the last byte of a
    // frame is in, and then give that message once.
    for (char c : stream) {
        reader.Feed(std::string_view(&c, 1));
        while (auto m = reader.Next()) got.push_back(*m);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]["op"], "hello");
    EXPECT_EQ(got[1]["t"], 42);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.buffered(), 0u);
}

TEST(RoomFrames, ABrokenFrameStopsTheStream) {
    // Builds a frame by hand: a four-byte length, highest byte first, then the body. A length of 5
    // becomes the bytes 0, 0, 0, 5. The length is passed separately so that it can disagree with
    // the body.
    auto frame = [](uint32_t n, const std::string& body) {
        std::string s;
        for (int shift : {24, 16, 8, 0}) s.push_back(static_cast<char>((n >> shift) & 0xff));
        return s + body;
    };
    // In turn: an empty frame, a length over the limit, a body that is not JSON, JSON that is not
    // an object, and a good frame followed by a bad one. The oversized frame has to fail on its
    // length alone, as only one byte of its body is there.
    const std::string cases[] = {
        frame(0, ""),        frame(RoomFrames::kMaxFrame + 1, "x"), frame(5, "hello"),
        frame(7, "[1,2,3]"), frame(2, "{}") + frame(5, "nope!"),
    };
    for (const std::string& bytes : cases) {
        RoomFrames::Reader reader;
        reader.Feed(bytes);
        // Takes out whatever is good first; in the last case one message comes out before the
        // stream fails.
        while (reader.Next()) {}
        EXPECT_TRUE(reader.failed()) << bytes.size();
        // Nothing comes out of a failed stream, even a good frame after it.
        reader.Feed(RoomFrames::Encode({{"op", "ping"}}));
        EXPECT_FALSE(reader.Next());
    }
}

}  // namespace
