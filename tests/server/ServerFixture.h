#pragma once
// Fixtures of the server-link tests: the signed-in player-data fixture (a real preference store, a
// fresh scene, pinned clock and zone, fixture tables, a signed-in record) plus a real HTTP server on 127.0.0.1 that
// plays the game server: every POST to /api/<group> is recorded and answered with the text the test
// set; /api/stall holds its answer back until the test ends. Frames are run by Pump.
#include "../data/DataFixture.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/net/HttpClient.h"
#include "engine/core/Time.h"
#include "server/NetworkManager.h"
#include "support/TestHttpServer.h"
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace servertest {

/// One request as the server received it.
struct Received {
    std::string Group;
    std::string ContentType;
    std::string Body;
    std::string Signature;
    /// The body as JSON (null when it is not JSON).
    engine::Json Json() const { return engine::ParseJson(Body).value_or(nullptr); }
};

class ServerTest : public datatest::SignedInTest {
protected:
    void SetUp() override
    {
        SignedInTest::SetUp();
        m_Server.emplace([this](httplib::Server& server) {
            server.Post("/api/stall", [this](const httplib::Request&, httplib::Response& response) {
                // Silent until the test ends (bounded, so a forgotten server cannot hang the run).
                for (int i = 0; i < 6000 && !m_Stop; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                response.set_content("{}", "application/json");
            });
            server.Post(R"(/api/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
                std::string answer;
                {
                    std::lock_guard lock(m_Mutex);
                    m_Received.push_back({ request.matches[1], request.get_header_value("Content-Type"), request.body,
                        request.get_header_value("X-Quillory-Signature") });
                    answer = m_Answer;
                }
                while (m_Hold && !m_Stop)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                response.set_content(answer, "application/json");
            });
        });
        Network().SetTransport(std::make_unique<game::HttpServerTransport>(m_Server->Url("")));
    }
    void TearDown() override
    {
        m_Stop = true;
        Network().SetTransport(nullptr);
        m_Server.reset();
        engine::HttpClient::SetSettings(engine::HttpSettings {});
        SignedInTest::TearDown();
    }

    game::NetworkManager& Network() { return *game::NetworkManager::Instance(); }

    void SetAnswer(std::string answer)
    {
        std::lock_guard lock(m_Mutex);
        m_Answer = std::move(answer);
    }
    std::vector<Received> ReceivedRequests()
    {
        std::lock_guard lock(m_Mutex);
        return m_Received;
    }

    /// One frame: the HTTP transfers move, then the scene (and its request tasks) steps. Frames take
    /// no time, so the game clock stands still and the tracker's own once-a-second check stays out.
    void Frame()
    {
        engine::HttpClient::Poll();
        engine::Time::BeginFrame(0);
        m_Scene->Frame();
    }
    /// Frames until `done` holds; false after 20 s (so a broken request fails instead of hanging).
    bool Pump(const std::function<bool()>& done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// A few more frames, in which nothing further may arrive.
    void Settle()
    {
        for (int i = 0; i < 20; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::atomic<bool> m_Stop { false };
    std::atomic<bool> m_Hold { false };
    std::mutex m_Mutex;
    std::string m_Answer { "{}" };
    std::vector<Received> m_Received;
    std::optional<test::TestHttpServer> m_Server;
};

}
