// The packet queue against a real HTTP server on 127.0.0.1: one packet at a time in the order queued,
// the connect events, each kind of request as it reaches the server, results and errors.
#include "content/BytesPacket.h"
#include "content/PacketManager.h"
#include "content/TextPacket.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "support/TestHttpServer.h"
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <unistd.h>

using game::BytesPacket;
using game::PacketManager;
using game::TextPacket;

namespace {

// Connect events and packet results go into one list, so a test can compare their order as a
// single sequence such as "connect", "a:", "idle". The tests drive the client side by hand through
// Frame(), while the server answers in real time.
class PacketTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Time::Reset();
        // Kept because a test may shorten the timeouts, which are shared by the whole process;
        // TearDown puts them back.
        m_Settings = engine::HttpClient::Settings();
        engine::Scene::SetCurrent(&m_Scene);
        // True is recorded as "connect" and false as "idle", each with its frame number in the
        // matching list, so tests can check timing as well as order.
        m_ConnectId = PacketManager::OnConnect.Add([this](bool connected) {
            m_Events.push_back(connected ? "connect" : "idle");
            (connected ? m_ConnectFrames : m_IdleFrames).push_back(engine::Time::FrameCount());
        });
    }
    void TearDown() override
    {
        // The listener list is static and outlives the fixture, while the listener holds a pointer
        // to the fixture, so it must be gone before the fixture is.
        PacketManager::OnConnect.Clear();
        engine::HttpClient::SetSettings(m_Settings);
        engine::Scene::SetCurrent(nullptr);
    }

    // Asked for anew on each call, since a test may dispose the manager and a kept reference would
    // then dangle.
    PacketManager& Queue() { return *PacketManager::Instance(); }

    /// One frame as the app runs it: clocks, transfers, the scene's hooks and tasks.
    void Frame()
    {
        // The clock moves first, so whatever is recorded during transfers or scene hooks carries
        // the number of this frame.
        engine::Time::BeginFrame(1.f / 60.f);
        engine::HttpClient::Poll();
        m_Scene.Frame();
    }
    /// Frames until `done` holds; false when a bound of real time passes first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 20)
    {
        // The limit is measured in real time because the server needs real time, whereas the game
        // clock gains a fixed 1/60 second per frame however long that frame took.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        // The condition is tested before the first frame, so one that already holds runs no frame
        // at all.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Both are asked, so neither a packet still waiting nor one still being transferred passes for
    // idle.
    bool RunUntilIdle() { return RunUntil([this] { return Queue().QueueCount() == 0 && !Queue().IsDownloading(); }); }

    /// A text packet that records its result as "<name>:<error>" and keeps the text.
    std::shared_ptr<TextPacket> Text(const std::string& name, const std::string& url)
    {
        // The name is captured by value because the callback runs in a later frame, after this
        // function has returned. Success has an empty error, so packet "a" is recorded as "a:".
        auto packet = std::make_shared<TextPacket>([this, name](const std::string& error, const std::string& text) {
            m_Events.push_back(name + ":" + error);
            m_ResultFrames.push_back(engine::Time::FrameCount());
            m_Texts[name] = text;
        });
        packet->SetPath(url);
        return packet;
    }

    engine::Scene m_Scene;
    engine::HttpSettings m_Settings;
    game::ListenerList<bool>::Id m_ConnectId { 0 };
    std::vector<std::string> m_Events;
    // When all packets come from Text() and run to their result, entry i of the connect frames and
    // of the result frames belong to the same packet.
    std::vector<uint64_t> m_ConnectFrames, m_IdleFrames, m_ResultFrames;
    std::map<std::string, std::string> m_Texts;
    engine::LogCapture m_Log;
};

nlohmann::json Echoed(const std::string& text)
{
    // With exceptions switched off, text that is not JSON yields a discarded value, and the check
    // below then shows the text itself in the failure.
    auto json = nlohmann::json::parse(text, nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << text;
    return json;
}

TEST_F(PacketTest, PacketsRunOneAtATimeInQueueOrder)
{
    // The server counts requests in flight, and holds each a moment so an overlap would show.
    std::atomic<int> inFlight { 0 }, mostInFlight { 0 };
    std::mutex arrivalsLock;
    std::vector<std::string> arrivals;
    // Declared after the counters, the lock and the list that its handler refers to, so it is
    // destroyed first and no handler outlives them.
    test::TestHttpServer server([&](httplib::Server& s) {
        s.Get("/held", [&](const httplib::Request& request, httplib::Response& response) {
            // The new count includes this request, so two overlapping requests would raise the
            // maximum to 2.
            int now = ++inFlight;
            mostInFlight = std::max(mostInFlight.load(), now);
            {
                // Handlers run on the server's threads, so the list is locked while it grows; the
                // scope releases the lock before the sleep, which would otherwise hold up an
                // overlapping request.
                std::lock_guard lock(arrivalsLock);
                arrivals.push_back(request.get_param_value("id"));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            // Counted out before the answer leaves, because the client may send its next request
            // as soon as it has this one, and that would look like an overlap.
            --inFlight;
            response.set_content("held " + request.get_param_value("id"), "text/plain");
        });
    });

    for (std::string id : { "a", "b", "c" })
        Queue().AddPacket(Text(id, server.Url("/held?id=" + id)));
    EXPECT_TRUE(m_Events.empty()) << "nothing starts in the frame a packet is queued";
    ASSERT_TRUE(RunUntilIdle());

    EXPECT_EQ(arrivals, (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(mostInFlight.load(), 1);
    // Each packet raises its own "connect", but "idle" comes once, after the last, since the queue
    // never ran dry in between.
    EXPECT_EQ(m_Events, (std::vector<std::string> { "connect", "a:", "connect", "b:", "connect", "c:", "idle" }));
    EXPECT_EQ(m_Texts["b"], "held b");
    // Each packet starts on the frame after the one before it completed.
    ASSERT_EQ(m_ConnectFrames.size(), 3u);
    EXPECT_EQ(m_ConnectFrames[1], m_ResultFrames[0] + 1);
    EXPECT_EQ(m_ConnectFrames[2], m_ResultFrames[1] + 1);
    // The line is matched only up to the time value, which differs from run to run.
    EXPECT_TRUE(m_Log.Contains("PacketManager::ResDownload " + server.Url("/held?id=c") + "\nExecute Time = "));

    // Drained and idle: more frames raise nothing, and the queue takes new work again.
    for (int i = 0; i < 5; ++i)
        Frame();
    // Still seven: three connects, three results and one idle.
    EXPECT_EQ(m_Events.size(), 7u);
    Queue().AddPacket(Text("d", server.Url("/held?id=d")));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(m_Events.back(), "idle");
    EXPECT_EQ(m_Texts["d"], "held d");
}

TEST_F(PacketTest, EachKindOfRequestReachesTheServerAsBuilt)
{
    test::TestHttpServer server;
    struct Case {
        const char* m_Name;
        std::function<void(TextPacket&)> m_Build;
        const char* m_Method;
        const char* m_ContentType;
        nlohmann::json m_Fields;
        const char* m_Body; // checked when set (a form's encoding is the HTTP library's)
    };
    // The cases pin how the request is chosen: nothing added gives a GET, while a parameter, a
    // body or even a lone header gives a POST. With both a body and parameters, the parameters are
    // sent and the body is dropped.
    const Case cases[] = {
        { "get", [](TextPacket&) { }, "GET", "", nlohmann::json::object(), "" },
        { "form", [](TextPacket& p) { p.AddParameter("UUID", "u-1"); p.AddParameter("NAME", "a b&c"); p.AddHeader("X-Client", "quillory"); },
            "POST", "application/x-www-form-urlencoded", { { "UUID", "u-1" }, { "NAME", "a b&c" } }, nullptr },
        { "header only", [](TextPacket& p) { p.AddHeader("X-Client", "quillory"); },
            "POST", "application/x-www-form-urlencoded", nlohmann::json::object(), nullptr },
        { "json body", [](TextPacket& p) { p.AddBody(R"({"API_TYPE":3})"); },
            "POST", "application/json", nlohmann::json::object(), R"({"API_TYPE":3})" },
        { "form wins over body", [](TextPacket& p) { p.AddBody(R"({"x":1})"); p.AddParameter("k", "v"); },
            "POST", "application/x-www-form-urlencoded", { { "k", "v" } }, nullptr },
    };
    // All packets are queued before the first frame; the answers are matched afterwards by case
    // name, so the names must be unique.
    for (const Case& c : cases) {
        auto packet = Text(c.m_Name, server.Url("/echo"));
        c.m_Build(*packet);
        Queue().AddPacket(packet);
    }
    ASSERT_TRUE(RunUntilIdle());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        auto echoed = Echoed(m_Texts[c.m_Name]);
        EXPECT_EQ(echoed["method"], c.m_Method);
        EXPECT_EQ(echoed["content_type"], c.m_ContentType);
        EXPECT_EQ(echoed["fields"], c.m_Fields);
        // Null means the body is not compared. The empty string of the GET case is not null, so
        // there the body is checked to be empty.
        if (c.m_Body) {
            EXPECT_EQ(echoed["body"], c.m_Body);
        }
        // The name is looked up in lower case, as the echo reports it. The header must appear in
        // the two cases that add it and in no other, so nothing leaks from one packet to the next.
        bool hasHeader = echoed["headers"].contains("x-client");
        EXPECT_EQ(hasHeader, std::string(c.m_Name) == "form" || std::string(c.m_Name) == "header only");
    }
}

TEST_F(PacketTest, BytesArriveWholeWithProgressAndOneResultBeforeDone)
{
    test::TestHttpServer server;
    // 614400 bytes, enough for the body to arrive in several pieces so that progress between 0 and
    // 1 can be seen.
    constexpr size_t kBytes = 600 * 1024;
    int results = 0;
    std::string received;
    std::vector<float> progress;
    auto packet = std::make_shared<BytesPacket>([&](const std::string& error, std::string bytes) {
        ++results;
        EXPECT_EQ(error, "");
        // The completion step writes this log line, so its absence here proves the order of result
        // and completion.
        EXPECT_FALSE(m_Log.Contains("PacketManager::ResDownload")) << "the result comes before the completion step";
        received = std::move(bytes);
    });
    packet->SetPath(server.Url("/large?bytes=" + std::to_string(kBytes)));
    packet->SetProgressCallback([&](float p) { progress.push_back(p); });
    Queue().AddPacket(packet);
    ASSERT_TRUE(RunUntilIdle());
    // A few more frames give a wrongly repeated result the chance to show up before the count is
    // checked.
    for (int i = 0; i < 5; ++i)
        Frame();

    EXPECT_EQ(results, 1);
    ASSERT_EQ(received.size(), kBytes);
    // One flag gathers the whole comparison, so a damaged body gives a single failure instead of
    // one for each wrong byte.
    bool patternOk = true;
    for (size_t i = 0; i < kBytes; ++i)
        patternOk = patternOk && received[i] == test::PatternByte(i);
    EXPECT_TRUE(patternOk);
    ASSERT_FALSE(progress.empty());
    // Sorted order allows equal neighbours, so a repeated value is accepted but a step backwards
    // is not.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }))
        << "progress is reported while the body arrives";
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    // Disposed after its completion: the callbacks are dropped, so progress reaches no one any more.
    size_t reported = progress.size();
    packet->InvokeProgress(0.5f);
    EXPECT_EQ(progress.size(), reported);
}

TEST_F(PacketTest, TextDropsAByteOrderMarkAndBytesKeepIt)
{
    std::string file = testing::TempDir() + "/packet_bom." + std::to_string(::getpid()) + ".json";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // packet reads it.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF{\"HASH\":\"x\"}";
    std::string bytes;
    Queue().AddPacket(Text("text", "file://" + file));
    auto raw = std::make_shared<BytesPacket>([&](const std::string&, std::string b) { bytes = std::move(b); });
    raw->SetPath("file://" + file);
    Queue().AddPacket(raw);
    ASSERT_TRUE(RunUntilIdle());
    // Removed only once both packets are done, since both read the same file.
    std::remove(file.c_str());
    // The file holds 15 bytes, a mark of 3 and 12 of JSON: the text packet hands over 12 and the
    // bytes packet all 15.
    EXPECT_EQ(m_Texts["text"], "{\"HASH\":\"x\"}");
    EXPECT_EQ(bytes, "\xEF\xBB\xBF{\"HASH\":\"x\"}");
}

TEST_F(PacketTest, FailuresReportAnErrorTextAndTheQueueGoesOn)
{
    test::TestHttpServer server;
    // A short stall limit, so the stalling answer fails in seconds instead of the default half minute.
    engine::HttpClient::SetTimeouts(5.0, 1);
    struct Case {
        const char* m_Name;
        std::string m_Url;
        const char* m_ErrorPart;
    };
    // Only a fragment of each message is compared, so the rest of the wording may change freely.
    const Case cases[] = {
        { "refused", "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/echo", "connect" },
        { "not found", server.Url("/status/404"), "HTTP 404" },
        { "stall", server.Url("/stall"), "Timeout" },
        { "bad address", "", "URL" },
    };
    for (const Case& c : cases)
        Queue().AddPacket(Text(c.m_Name, c.m_Url));
    Queue().AddPacket(Text("after", server.Url("/echo")));
    ASSERT_TRUE(RunUntilIdle(/* the stall takes a few seconds */));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        auto result = std::find_if(m_Events.begin(), m_Events.end(),
            [&](const std::string& e) { return e.starts_with(std::string(c.m_Name) + ":"); });
        ASSERT_NE(result, m_Events.end());
        std::string error = result->substr(std::string(c.m_Name).size() + 1);
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.m_ErrorPart), std::string::npos) << error;
        EXPECT_EQ(m_Texts[c.m_Name], "") << "a failed request hands over no text";
    }
    EXPECT_EQ(Echoed(m_Texts["after"])["method"], "GET") << "the queue went on after the failures";
    // Four failing packets and the one after them: even a refused connection or an empty address
    // counts as a packet that started.
    EXPECT_EQ(std::count(m_Events.begin(), m_Events.end(), "connect"), 5);
    EXPECT_EQ(std::count(m_Events.begin(), m_Events.end(), "idle"), 1);
}

TEST_F(PacketTest, ResDownloadErrorAbandonsTheQueue)
{
    test::TestHttpServer server;
    int abandoned = 0;
    auto failing = std::make_shared<TextPacket>([&](const std::string& error, const std::string&) {
        m_Events.push_back("failed:" + error);
        // Like the bundle update, the error report restarts at once by queueing its first packet.
        Queue().ResDownloadError([&] {
            // Runs after the queue was emptied and "idle" was raised, so a packet added here
            // belongs to the new pass and is not dropped with the old ones.
            ++abandoned;
            m_Events.push_back("abandoned");
            Queue().AddPacket(Text("restart", server.Url("/echo")));
        });
    });
    failing->SetPath(server.Url("/status/500"));
    Queue().AddPacket(failing);
    Queue().AddPacket(Text("waiting 1", server.Url("/echo")));
    Queue().AddPacket(Text("waiting 2", server.Url("/echo")));
    ASSERT_TRUE(RunUntil([&] { return abandoned > 0; }));
    // The wait ends with the frame in which the handler ran, so the restart's packet is queued but
    // has not started yet.
    EXPECT_EQ(Queue().QueueCount(), 1u) << "only the restart's packet is left";
    EXPECT_FALSE(Queue().IsDownloading());

    // The failed packet's late `done` completed nothing of the new pass: the restart runs normally,
    // and the dropped packets never call back.
    ASSERT_TRUE(RunUntilIdle());
    for (int i = 0; i < 10; ++i)
        Frame();
    // Neither "waiting" packet appears, and the second "connect" belongs to the restart alone.
    EXPECT_EQ(m_Events, (std::vector<std::string> { "connect", "failed:HTTP 500", "idle", "abandoned",
        "connect", "restart:", "idle" }));
    EXPECT_EQ(Echoed(m_Texts["restart"])["method"], "GET");
    EXPECT_FALSE(m_Log.Contains("PacketManager::ResDownload " + server.Url("/status/500")))
        << "no completion step runs for the failed packet";
    EXPECT_EQ(abandoned, 1);
}

TEST_F(PacketTest, DisposeWithPacketsWaitingRaisesIdleAndDropsThem)
{
    test::TestHttpServer server;
    // The first packet goes to the stalling address, so it is still running at the time of
    // disposal while the second is still waiting.
    Queue().AddPacket(Text("a", server.Url("/stall")));
    Queue().AddPacket(Text("b", server.Url("/echo")));
    ASSERT_TRUE(RunUntil([&] { return Queue().IsDownloading(); }));
    Queue().DisposeObject();
    // No frame has run since the disposal, so "idle" was raised by the call itself, before the
    // listeners were removed.
    EXPECT_EQ(m_Events, (std::vector<std::string> { "connect", "idle" }));
    EXPECT_FALSE(PacketManager::OnConnect.HasListeners());
    // Must be checked before Queue() is called again, because that call creates a new manager.
    EXPECT_FALSE(PacketManager::HasInstance());
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(Queue().QueueCount(), 0u) << "a new manager starts empty";
    EXPECT_EQ(engine::HttpClient::ActiveCount(), 0) << "the running transfer stopped with its owner";
    // Neither packet reported a result, not even an error, after its manager was disposed.
    EXPECT_EQ(m_Events.size(), 2u);
}

TEST_F(PacketTest, NullPacketIsRefused)
{
    Queue().AddPacket(nullptr);
    // The refusal is logged as an error and the queue stays empty, so a null packet never reaches
    // the point where it would be started.
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "PacketManager::AddPacket - null packet"));
    EXPECT_EQ(Queue().QueueCount(), 0u);
}

}
