// The answer envelope is written by hand in one pass: byte for byte what the
// JSON library writes for the same four fields, for every kind of text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "server/AnswerEnvelope.h"

namespace {

// ordered_json keeps the fields in the order they are set; the plain json type would sort them by
// name. The replace handler turns invalid UTF-8 into U+FFFD, where the default would throw on
// texts such as the bad byte.
std::string LibraryEnvelope(bool expired, bool success, const std::string& message, const std::string& data) {
    nlohmann::ordered_json j;
    j["expired"] = expired;
    j["success"] = success;
    j["message"] = message;
    j["data"] = data;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(AnswerEnvelope, MatchesTheJsonLibraryForEveryKindOfText) {
    std::string controls;
    // Starts at 0, so the text also holds a NUL.
    for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
    controls += "\x7f";
    const std::string texts[] = {
        "",
        "Login success",
        R"({"userId":7,"key_name":"ItemsDBModel","key_data":"eNo=","ver":3})",
        "quote \" backslash \\ slash / tab \t line \n return \r",
        controls,
        std::string("nul \0 inside", 12),
        "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8E\xAE",
        "bad \xFF byte",
        "cut \xE4\xB8",
        "surrogate \xED\xA0\x80 and overlong \xC0\xAF",
        std::string(100000, 'A') + "\"",
    };
    for (const std::string& message : texts) {
        for (const std::string& data : texts) {
            // The two flags are always opposite, so writing one in the other's place shows. With
            // 11 texts in both roles this makes 11 * 11 * 2 = 242 comparisons.
            for (bool flag : {false, true}) {
                EXPECT_EQ(quorvel::server::WriteEnvelope(flag, !flag, message, data),
                          LibraryEnvelope(flag, !flag, message, data))
                    << "message " << message.substr(0, 40) << ", data " << data.substr(0, 40);
            }
        }
    }
}

}  // namespace
