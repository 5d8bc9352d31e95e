#pragma once
// A fresh HTTP module against a loopback server, with temporary persistent data, for the HTTP
// module tests.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <thread>
#include <typeinfo>

#include <gtest/gtest.h>

#include "framework/codec/bytes.h"
#include "framework/http/default_http.h"
#include "framework/http/mirel_http_request.h"
#include "framework/http/mirel_http_runner.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "platform/net/web_request.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"
#include "tests/support/net/http_test_server.h"

namespace httptest {

inline MirelFramework::ByteArray Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

class HttpModuleTest : public nibtest::PlayerTest {
protected:
    HttpModuleTest() : oldData_(engine::Paths::PersistentDataPath()) {
        MirelFramework::MirelRef::ClearAll();
        engine::Paths::SetPersistentDataPath(data.Path());
        server.Handle("POST", "/count", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_content("counted", "text/plain");
        });
        server.Start();
    }
    ~HttpModuleTest() override {
        http.CancelAll();
        engine::ResetProcessState();
        server.Stop();
        engine::Paths::SetPersistentDataPath(oldData_);
        MirelFramework::MirelRef::ClearAll();
    }

    // One poll pass of the module.
    void Pass() { http.Update(1.0f / 60.0f); }

    // Frames (a player step, then a poll pass) until done() or 5 s of real time; returns done().
    template <class Done> bool RunUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            player.Step();
            Pass();
            std::this_thread::yield();
        }
        return done();
    }

    // Player steps only, no poll pass, until every polled transfer is done.
    bool TransfersDone() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        auto done = [this] {
            for (const auto& runner : http.Runners()) {
                if (runner->InnerRequest() && !runner->InnerRequest()->IsDone()) {
                    return false;
                }
            }
            return true;
        };
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            player.Step();
            std::this_thread::yield();
        }
        return done();
    }

    // Objects of type T handed out by the reference pools and not yet returned.
    template <class T> static std::int32_t Outstanding() {
        return MirelFramework::MirelRef::PoolOf(typeid(T)).SpawnCount();
    }

    nibtest::TempDir data;
    nibtest::HttpTestServer server;
    std::atomic<int> hits{0};
    MirelFramework::DefaultHttp http;

private:
    std::filesystem::path oldData_;
};

} // namespace httptest
