// Wire records read in the lenient mode: null and absent members keep the
// record's defaults, extra members are ignored, a member of the wrong kind
// refuses the whole text and leaves the record as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonMapping.h"

namespace {

struct Inner {
    // Not zero, so a count that was kept differs from one that was reset.
    int count = 7;
};

// Each default differs from the zero or empty value of its type, so a null that clears a member
// instead of keeping it shows up in the comparison.
struct Record {
    bool open = true;
    int level = 3;
    int64_t id = 42;
    double rate = 0.5;
    std::string name = "keep";
    std::vector<int> marks{1, 2};
    std::optional<std::string> note = std::string("old");
    Inner inner;
};

}  // namespace

// Both lists stand outside the unnamed namespace, after the types they name. The members follow
// the order of the struct, and the writing test below expects the text in that order, so moving an
// entry changes the wire text.
QUORVEL_JSON_FIELDS(Inner, QJF(count))
QUORVEL_JSON_FIELDS(Record, QJF(open) QJF(level) QJF(id) QJF(rate) QJF(name) QJF(marks) QJF(note) QJF(inner))

namespace {

using engine::json::ReadRecord;

TEST(JsonRecordTest, NullAndMissingMembersKeepTheDefaultsAndExtraMembersAreIgnored) {
    struct Case {
        const char* name;
        const char* json;
        Record expected;
    };
    Record filled;
    filled.open = false;
    filled.level = -9;
    // This is 2^53 + 1, which a double cannot hold; it would come back as ...992 if the id passed
    // through floating point on the way.
    filled.id = 9007199254740993;
    filled.rate = 2;
    filled.name = "Ann";
    filled.marks = {5};
    filled.note = "new";
    filled.inner.count = 1;
    // "Level" with a capital is an extra member, not level: names match by exact case, or its
    // string value would refuse the text. The last case sets every member to a value other than
    // its default, so a member that is not read shows up.
    const Case cases[] = {
        {"empty object", "{}", Record{}},
        {"every member null",
         R"({"open":null,"level":null,"id":null,"rate":null,"name":null,"marks":null,"note":null,"inner":null})",
         Record{}},
        {"null inside a nested record", R"({"inner":{"count":null}})", Record{}},
        {"extra members of any kind", R"({"Level":"x","extra":{"a":[1,{}]},"more":null})", Record{}},
        {"every member set",
         R"({"open":false,"level":-9,"id":9007199254740993,"rate":2,"name":"Ann","marks":[5],"note":"new",)"
         R"("inner":{"count":1},"unknown":true})",
         filled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record r;
        r.level = 100;  // a failed or empty read must not leave this: a read starts from a new record
        std::string error;
        // The assertion ends the test on a refusal, since the members compared below would then
        // still be those from before the read.
        ASSERT_TRUE(ReadRecord(c.json, r, error)) << error;
        EXPECT_EQ(r.open, c.expected.open);
        EXPECT_EQ(r.level, c.expected.level);
        EXPECT_EQ(r.id, c.expected.id);
        EXPECT_DOUBLE_EQ(r.rate, c.expected.rate);
        EXPECT_EQ(r.name, c.expected.name);
        EXPECT_EQ(r.marks, c.expected.marks);
        EXPECT_EQ(r.note, c.expected.note);
        EXPECT_EQ(r.inner.count, c.expected.inner.count);
    }
}

TEST(JsonRecordTest, WrongKindsAndBadTextAreRefusedWithoutQuotingTheText) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The range cases are one past the largest value: 2147483648 for int and 9223372036854775808
    // for int64_t. A fraction is refused, not rounded, and an integer is not taken as a bool. A
    // nested member is named by its path, as in inner.count.
    const Case cases[] = {
        {"empty text", "", "empty body"},
        {"not JSON", R"({"name":"secret-token)", "not valid JSON"},
        {"an array", R"(["secret-token"])", "not a JSON object"},
        {"a string", R"("secret-token")", "not a JSON object"},
        {"bool from an integer", R"({"open":1})", "open: expected true or false, got integer"},
        {"int from a string", R"({"level":"secret-token"})", "level: expected an integer, got string"},
        {"int from a fraction", R"({"level":1.5})", "level: expected an integer, got number"},
        {"int out of range", R"({"level":2147483648})", "level: integer out of range"},
        {"int64 out of range", R"({"id":9223372036854775808})", "id: integer out of range"},
        {"string from a number", R"({"name":5})", "name: expected a string, got integer"},
        {"list from an object", R"({"marks":{}})", "marks: expected an array, got object"},
        {"nested wrong kind", R"({"inner":{"count":"secret-token"}})", "inner.count: expected an integer"},
        {"record from a string", R"({"inner":"secret-token"})", "inner: expected an object, got string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record r;
        // Values that are neither the defaults nor in the texts, so a record that was reset or
        // partly filled can be told from one left alone.
        r.level = 100;
        r.name = "before";
        std::string error;
        EXPECT_FALSE(ReadRecord(c.text, r, error));
        // Only part of the message is matched, so wording around the reason may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The marker stands in the input as a value, and in one case inside text that does not
        // parse, so no error may echo what it was given.
        EXPECT_EQ(error.find("secret-token"), std::string::npos) << error;
        EXPECT_EQ(r.level, 100);
        EXPECT_EQ(r.name, "before");
    }
}

TEST(JsonRecordTest, RecordsAreWrittenInFieldOrderAndStrictReadingIsUnchanged) {
    Record r;
    // The byte 0xFF never occurs in valid UTF-8, so the writer must put U+FFFD, the bytes EF BF
    // BD, in its place to keep the text valid JSON.
    r.name = std::string("bad \xff byte");
    EXPECT_EQ(engine::json::WireText(engine::json::WriteRecord(r)),
              "{\"open\":true,\"level\":3,\"id\":42,\"rate\":0.5,\"name\":\"bad \xEF\xBF\xBD byte\",\"marks\":[1,2],"
              "\"note\":\"old\",\"inner\":{\"count\":7}}");

    // The strict mode of our own content still reads null as empty and fails on a null number.
    const auto strict = engine::json::Parse<Record>(R"({"name":null,"marks":null,"note":null})");
    // In strict reading null replaces the default "keep" with an empty string, where ReadRecord
    // would have kept it.
    EXPECT_EQ(strict.name, "");
    EXPECT_TRUE(strict.marks.empty());
    EXPECT_FALSE(strict.note);
    // A number has no empty value to fall back on, so null is an error here, reported by exception
    // and not by a return value.
    EXPECT_THROW(engine::json::Parse<Record>(R"({"level":null})"), engine::json::JsonMappingError);
}

}  // namespace
