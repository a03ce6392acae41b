#pragma once
// A local game server on a free loopback port, an engine whose input phase
// polls the HTTP service, and the client pointed at the server. Pump() runs
// frames (bounded by wall time) until a condition holds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/http/HttpService.h"
#include "online/KvrClientAPI.h"
#include "online/KvrHttpClient.h"
#include "online/LoginResponse.h"
#include "online/SaveGameConfig.h"
#include "server/GameServer.h"
#include "support/Process.h"

namespace onlinetest {

class LocalServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::Set(device_.Path());
        quorvel::server::ServerOptions so;
        so.dataDir = data_ / "server";
        server_ = std::make_unique<quorvel::server::GameServer>(so);
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
        quorvel::online::SaveGameConfig::SetBaseAddress(server_->BaseUrl());
        quorvel::online::SaveGameConfig::SetRequestTimeouts(2000, 5000);
        quorvel::online::KvrHttpClient::JWT_KEY.clear();
        quorvel::online::KvrHttpClient::SessionExpired = false;
        hook_ = engine::HttpService::Shared().AttachTo(engine_);
    }

    void TearDown() override {
        engine::HttpService::Shared().AbortAll();
        engine_.RemoveHook(hook_);
        if (server_) server_->Stop();
        quorvel::online::KvrHttpClient::JWT_KEY.clear();
        quorvel::online::SaveGameConfig::SetRequestTimeouts(5000, 15000);
    }

    // Runs frames until `done` or `maxSeconds` of wall time; returns the frames run.
    int Pump(const std::function<bool()>& done, double maxSeconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < until) {
            engine_.Frame();
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return frames;
    }

    // Sends through `send` and waits for the one answer.
    quorvel::online::KvrResponse Call(const std::function<void(quorvel::online::KvrClientAPI::Callback)>& send) {
        std::optional<quorvel::online::KvrResponse> got;
        int calls = 0;
        send([&](const quorvel::online::KvrResponse& r) {
            got = r;
            ++calls;
        });
        Pump([&] { return got.has_value(); });
        EXPECT_EQ(calls, 1);
        return got.value_or(quorvel::online::KvrResponse{});
    }

    // Logs this device in and keeps the token; returns the login record.
    quorvel::online::LoginResponse Login(const std::string& wallet = "") {
        const std::string w = wallet.empty() ? quorvel::online::SaveGameConfig::GetDeviceID() : wallet;
        const quorvel::online::KvrResponse r = Call([&](auto cb) {
            quorvel::online::KvrClientAPI::LoginUser("Player1234", w, quorvel::online::SaveGameConfig::LoginTxId(),
                                                     quorvel::online::SaveGameConfig::LoginSignature(), 2, cb);
        });
        EXPECT_TRUE(r.success) << r.message;
        quorvel::online::LoginResponse login;
        std::string error;
        EXPECT_TRUE(quorvel::online::LoginResponse::FromJson(r.data, login, error)) << error;
        quorvel::online::KvrHttpClient::JWT_KEY = login.token;
        return login;
    }

    testsupport::TempFolder device_;
    testsupport::TempFolder data_;
    engine::Engine engine_;
    std::unique_ptr<quorvel::server::GameServer> server_;
    int hook_ = 0;
};

}  // namespace onlinetest
