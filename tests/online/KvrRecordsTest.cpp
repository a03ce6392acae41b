// The game server's answer records as the client reads and writes them.
#include <gtest/gtest.h>

#include <string>

#include "online/DataResponse.h"
#include "online/KvrResponse.h"
#include "online/LoginResponse.h"

using namespace quorvel;
using namespace quorvel::online;

namespace {

// Checks the JSON border of the game server's answer records without a server or a network. The
// first test feeds a table of bodies to the answer reader and checks the verdict and the members;
// the second writes records out and reads one back. Together they pin two rules: a refused body
// leaves the caller's record alone, and written members keep a fixed order.
TEST(KvrRecordsTest, AnswersReadNullAsAbsentAndRefuseWrongKinds) {
    struct Case {
        const char* name;
        const char* body;
        bool ok;
        bool success;
        const char* message;
        const char* data;
    };
    const Case cases[] = {
        {"full", R"({"expired":false,"success":true,"message":"OK","data":"{}"})", true, true, "OK", "{}"},
        {"members missing", R"({"success":true})", true, true, "", ""},
        {"members null", R"({"expired":null,"success":null,"message":null,"data":null})", true, false, "", ""},
        {"extra members", R"({"success":true,"code":7,"data":"x","more":{"a":1}})", true, true, "", "x"},
        {"data as an object", R"({"success":true,"data":{"userId":1}})", false, false, "", ""},
        {"success as a number", R"({"success":1})", false, false, "", ""},
        {"not an object", R"([{"success":true}])", false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KvrResponse r;
        // Planted so that both outcomes show: a refused body must leave this text in place, while
        // an accepted body without a message must replace it with an empty one.
        r.message = "unchanged";
        std::string error;
        ASSERT_EQ(KvrResponse::FromJson(c.body, r, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(r.message, "unchanged");
            continue;
        }
        EXPECT_FALSE(r.expired);
        EXPECT_EQ(r.success, c.success);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.data, c.data);
    }
}

TEST(KvrRecordsTest, RecordsWriteTheirMembersInOrderAndTheLoginCanLeaveItsTokenOut) {
    LoginResponse login;
    login.userId = 12;
    login.token = "tok";
    login.zoneId = 2;
    const std::string full = login.ToJson();
    // rfind with position 0 can match only at the very start of the text, so this pins the first
    // members and their order and leaves the rest of the record open.
    EXPECT_EQ(full.rfind(R"({"userId":12,"userName":"","avatarUrl":"","loginDay":0,"token":"tok","newUser":false,)", 0),
              0u)
        << full;
    EXPECT_EQ(login.ToJson(false).find("token"), std::string::npos);
    LoginResponse back;
    std::string error;
    ASSERT_TRUE(LoginResponse::FromJson(full, back, error)) << error;
    // Writing the read-back record again compares every written member at once, including those
    // the prefix check above does not reach, such as the zone.
    EXPECT_EQ(back.ToJson(), full);

    DataResponse d;
    // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit number holds, so a
    // narrowed user id would be written as 0.
    d.userId = 4294967296;
    d.key_name = "PlayerDataModel";
    d.ver = 3;
    EXPECT_EQ(d.ToJson(), R"({"userId":4294967296,"key_name":"PlayerDataModel","key_data":"","ver":3})");
}

}  // namespace
