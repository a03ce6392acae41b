/*
 * Sends HTTP requests through libcurl without blocking and hands each result to a callback. Send
 * checks the address and either queues a refusal or adds a Transfer to the multi handle; Poll then
 * moves the data, collects what has ended and runs the callbacks. Nothing proceeds unless Poll is
 * called regularly, which AttachTo arranges through an engine hook. AbortAll ends everything with
 * callbacks, the destructor without them. There is no locking around the lists, so calls on one
 * service must not overlap between threads.
 */
#include "engine/http/HttpService.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace engine {
namespace {

void GlobalInit() {
    static std::once_flag once;
    // If the start fails and throws, the flag stays unset and the next caller tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to start");
    });
}

}  // namespace

// One request in flight. libcurl holds raw pointers to this object and its error buffer, so it
// lives behind a unique_ptr and keeps its address when the list of transfers grows.
struct HttpService::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Callback callback;
    std::string response;
    size_t maxResponseBytes = 0;
    bool overflow = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first, because it refers to the header list without owning a copy.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // A body of exactly the limit passes: with a limit of 10 and 8 bytes held, 2 more fit and
        // 3 do not. The flag lets Poll report the cause instead of a general write error.
        if (t->response.size() + n > t->maxResponseBytes) {
            t->overflow = true;
            return 0;  // ends the transfer with a write error
        }
        t->response.append(data, n);
        return n;
    }
};

const char* HttpRequestStateName(HttpRequestState state) {
    switch (state) {
        case HttpRequestState::Finished: return "Finished";
        case HttpRequestState::Error: return "Error";
        case HttpRequestState::ConnectionTimedOut: return "ConnectionTimedOut";
        case HttpRequestState::TimedOut: return "TimedOut";
        case HttpRequestState::Aborted: return "Aborted";
        case HttpRequestState::Refused: return "Refused";
    }
    return "Error";
}

HttpService& HttpService::Shared() {
    static HttpService service;
    return service;
}

HttpService::HttpService() {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl: cannot create a transfer set");
}

HttpService::~HttpService() {
    // Quietly: at exit the callbacks' owners may already be gone.
    CURLM* m = static_cast<CURLM*>(multi_);
    // Each handle has to leave the multi handle before it is cleaned up.
    for (auto& t : transfers_) curl_multi_remove_handle(m, t->easy);
    transfers_.clear();
    refused_.clear();
    curl_multi_cleanup(m);
}

bool HttpService::IsLoopbackHost(const std::string& hostIn) {
    std::string host = text::ToLower(hostIn);
    if (!host.empty() && host.back() == '.') host.pop_back();
    if (host == "localhost") return true;
    // IPv6 hosts in URLs carry brackets, which inet_pton does not accept.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    return false;
}

bool HttpService::IsAllowedUrl(const std::string& url, std::string& reason) {
    CURLU* u = curl_url();
    if (!u) {
        reason = "out of memory";
        return false;
    }
    bool ok = false;
    char* scheme = nullptr;
    char* host = nullptr;
    // With no flags set, an address without a scheme, such as example.com/x, is rejected rather
    // than guessed at.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        reason = "not a valid address";
    } else if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
               curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host) {
        reason = "the address has no host";
    } else {
        const std::string s = text::ToLower(scheme);
        if (s == "https") {
            ok = true;
        } else if (s == "http") {
            ok = IsLoopbackHost(host);
            if (!ok) reason = "plain http is only allowed to this machine (127.0.0.1, ::1, localhost)";
        } else {
            reason = "only http and https addresses are allowed";
        }
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return ok;
}

uint64_t HttpService::Send(const HttpRequest& request, Callback callback) {
    const uint64_t id = nextId_++;
    std::string reason;
    if (!IsAllowedUrl(request.url, reason)) {
        HttpResult r;
        r.state = HttpRequestState::Refused;
        r.error = "address refused: " + reason;
        // Queued instead of called at once, so a callback never runs inside Send, and the caller
        // has the id before the result.
        refused_.emplace_back(std::move(callback), std::move(r));
        return id;
    }

    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->callback = std::move(callback);
    t->maxResponseBytes = request.maxResponseBytes;
    t->easy = curl_easy_init();
    if (!t->easy) throw std::runtime_error("libcurl: cannot create a transfer");
    CURL* e = t->easy;

    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, since only the first address went through IsAllowedUrl. A 3xx
    // answer arrives as a finished result with its status.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which do not go well with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Raised to at least 1 ms, because libcurl reads 0 as its default connect timeout, and as no
    // limit at all for the total time below.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max<int64_t>(1, request.connectTimeoutMs)));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<int64_t>(1, request.timeoutMs)));
    // Requests to this machine never go through a proxy from the environment.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    if (request.method == "POST") {
        // The size must be set before the body is copied; otherwise libcurl would measure it as a
        // C string and cut it at the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    } else {
        // Any method other than "POST" is sent as GET.
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : request.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK)
        throw std::runtime_error("libcurl: cannot start a transfer");
    transfers_.push_back(std::move(t));
    return id;
}

size_t HttpService::Poll() {
    // Results are collected first and callbacks run last, because a callback may call Send and
    // change both lists. A request refused during a callback waits for the next Poll.
    std::vector<std::pair<Callback, HttpResult>> done;
    done.swap(refused_);

    if (!transfers_.empty()) {
        CURLM* m = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(m, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            HttpResult r;
            const CURLcode code = msg->data.result;
            if (code == CURLE_OK) {
                r.state = HttpRequestState::Finished;
                // Any HTTP status counts as finished, 404 and 500 included, so callers have to
                // look at the status.
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.status);
                r.body = std::move(raw->response);
            } else {
                if (code == CURLE_OPERATION_TIMEDOUT) {
                    // Connected: a connection made for this request, or a
                    // kept-alive one the request went out on (no connect
                    // time, but the request began).
                    curl_off_t connected = 0, began = 0;
                    curl_easy_getinfo(msg->easy_handle, CURLINFO_CONNECT_TIME_T, &connected);
                    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRETRANSFER_TIME_T, &began);
                    r.state =
                        connected > 0 || began > 0 ? HttpRequestState::TimedOut : HttpRequestState::ConnectionTimedOut;
                } else {
                    r.state = HttpRequestState::Error;
                }
                r.error = raw->overflow         ? std::string("the answer is larger than allowed")
                          : raw->errorBuffer[0] ? std::string(raw->errorBuffer)
                                                : std::string(curl_easy_strerror(code));
            }
            // The message is no longer valid after this call, which is why the code, status and
            // times are read before it.
            curl_multi_remove_handle(m, msg->easy_handle);
            auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& p) { return p.get() == raw; });
            if (it != transfers_.end()) {
                done.emplace_back(std::move((*it)->callback), std::move(r));
                transfers_.erase(it);
            }
        }
    }

    for (auto& [cb, result] : done) {
        // Caught for each callback, so that one failing does not keep the others from their
        // results.
        try {
            if (cb) cb(result);
        } catch (const std::exception& ex) {
            Log::Error(std::string("HTTP callback failed: ") + ex.what());
        } catch (...) {
            Log::Error("HTTP callback failed");
        }
    }
    return done.size();
}

void HttpService::AbortAll() {
    std::vector<std::pair<Callback, HttpResult>> done;
    // Requests already refused keep that state and are reported here rather than as aborted.
    done.swap(refused_);
    CURLM* m = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Emptied before any callback runs, so a request sent from one is not caught up in this abort.
    transfers.swap(transfers_);
    for (auto& t : transfers) {
        curl_multi_remove_handle(m, t->easy);
        HttpResult r;
        r.state = HttpRequestState::Aborted;
        r.error = "aborted";
        done.emplace_back(std::move(t->callback), std::move(r));
    }
    transfers.clear();
    for (auto& [cb, result] : done) {
        try {
            if (cb) cb(result);
        } catch (...) {
            Log::Error("HTTP callback failed during abort");
        }
    }
}

int HttpService::AttachTo(Engine& engine) {
    // The hook holds a plain pointer to this service, which must outlive it.
    return engine.AddHook(Phase::Input, [this] { Poll(); });
}

}  // namespace engine
