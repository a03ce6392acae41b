// The address rules of the HTTP service, and that every request ends in one
// callback even when it never reaches the network.
#include <gtest/gtest.h>

#include "engine/http/HttpService.h"

namespace {

TEST(HttpService, AllowsHttpsAnywhereAndPlainHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://games.example.com/user/Login", true},
        {"https://203.0.113.5:8443/x", true},
        {"http://127.0.0.1:8080/user/Login", true},
        {"http://127.5.6.7/", true},
        {"http://localhost:9/", true},
        {"http://LOCALHOST./", true},
        {"http://[::1]:8080/", true},
        {"http://192.0.2.1/", false},
        {"http://games.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://[::ffff:10.0.0.1]/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(engine::HttpService::IsAllowedUrl(c.url, reason), c.allowed) << c.url << " " << reason;
        if (!c.allowed) {
            EXPECT_FALSE(reason.empty()) << c.url;
        }
    }
}

TEST(HttpService, RefusedAndAbortedRequestsEachGetOneCallback) {
    engine::HttpService service;
    int refused = 0, aborted = 0;
    engine::HttpRequest bad;
    bad.url = "http://192.0.2.1/";
    service.Send(bad, [&](const engine::HttpResult& r) {
        EXPECT_EQ(r.state, engine::HttpRequestState::Refused);
        ++refused;
    });
    EXPECT_EQ(refused, 0);  // never inside Send
    EXPECT_EQ(service.Poll(), 1u);
    EXPECT_EQ(service.Poll(), 0u);
    EXPECT_EQ(refused, 1);

    // A request to a port nobody listens on, aborted before it can end.
    engine::HttpRequest local;
    local.url = "http://127.0.0.1:9/";
    service.Send(local, [&](const engine::HttpResult& r) {
        EXPECT_EQ(r.state, engine::HttpRequestState::Aborted);
        ++aborted;
    });
    EXPECT_EQ(service.InFlight(), 1u);
    service.AbortAll();
    EXPECT_EQ(aborted, 1);
    EXPECT_EQ(service.InFlight(), 0u);
    EXPECT_EQ(service.Poll(), 0u);
}

}  // namespace
