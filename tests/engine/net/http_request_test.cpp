/*
 * Runs the HTTP client against a small local server and against file addresses. A test creates a
 * request through a static factory, polls until it is done and then checks status, body, progress,
 * error and log. The transfers share one multi handle and process-wide settings, so the fixture
 * saves the settings, sets short limits and restores them afterwards. The fixture's log capture
 * shows that failures are logged with their address while bodies and header values stay out of the
 * log.
 */
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "support/TestHttpServer.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

using engine::HttpClient;
using engine::HttpFields;
using engine::HttpRequest;
using nlohmann::json;

namespace {

// Short limits so that failing transfers fail quickly; restored afterwards because the settings are
// shared by every test in the process.
class HttpRequestTest : public testing::Test {
protected:
    // Members are initialised before this body runs, so m_Saved already holds the settings from
    // before the short limits.
    HttpRequestTest() { HttpClient::SetTimeouts(5.0, 1); }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    // TempFolder() creates the folder if the test never asked for it, so there is always something
    // to remove.
    ~HttpRequestTest() override
    {
        HttpClient::SetSettings(m_Saved);
        std::error_code ignored;
        std::filesystem::remove_all(TempFolder(), ignored);
    }

    // Builds the same path on each call within a test, from suite, test name and process id, so a
    // test can call it repeatedly and the destructor finds the same folder. It needs a running
    // test, because current_test_info() is null outside one.
    std::filesystem::path TempFolder()
    {
        auto* info = testing::UnitTest::GetInstance()->current_test_info();
        auto folder = std::filesystem::path(testing::TempDir())
            / (std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        return folder;
    }

    static std::string WriteFile(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
        return "file://" + path.string();
    }

    engine::HttpSettings m_Saved { HttpClient::Settings() };
    engine::LogCapture m_Log;
    test::TestHttpServer m_Server;
};

// Compares each byte with the one the server generates for that position. An empty body passes, so
// the callers also check the byte count.
bool HoldsPattern(const std::string& body)
{
    for (size_t i = 0; i < body.size(); ++i)
        if (body[i] != test::PatternByte(i))
            return false;
    return true;
}

// Parses the server's description of the request it received. The EXPECT does not stop the test,
// so after a failed transfer the parse may throw on a body that is not JSON, and that fails the
// test as well.
json Echoed(const HttpRequest& request)
{
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    return json::parse(request.Body());
}

TEST_F(HttpRequestTest, EachKindReachesTheServerAsBuilt)
{
    HttpFields headers { { "X-Token", "abc 123" }, { "Accept-Language", "th" } };
    // The values contain characters with a meaning in form encoding. Sent unescaped, "Ann & Bo"
    // would be split at the ampersand, and the plus in "1+1=2" would arrive as a space.
    HttpFields fields { { "name", "Ann & Bo" }, { "sum", "1+1=2" }, { "empty", "" }, { "word", "สวัสดี" } };
    std::string jsonBody = R"({"id":7,"tags":["a","b"]})";

    struct Case {
        const char* Name;
        std::unique_ptr<HttpRequest> Request;
        const char* Method;
        std::string ContentType;
        std::string Body;
        HttpFields Fields;
    };
    std::vector<Case> cases;
    // The query is already escaped and must go out as it stands: a%20b reaches the server as "a
    // b".
    cases.push_back({ "get", HttpRequest::Get(m_Server.Url("/echo?q=a%20b"), headers), "GET", "", "", { { "q", "a b" } } });
    cases.push_back({ "form", HttpRequest::PostForm(m_Server.Url("/echo"), fields, headers), "POST",
                      "application/x-www-form-urlencoded", "", fields });
    cases.push_back({ "body", HttpRequest::PostBody(m_Server.Url("/echo"), jsonBody, "application/json", headers),
                      "POST", "application/json", jsonBody, {} });

    // All three run at once through the same multi handle.
    ASSERT_TRUE(test::PollUntil([&] {
        return std::all_of(cases.begin(), cases.end(), [](const Case& c) { return c.Request->IsDone(); });
    }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        json echo = Echoed(*c.Request);
        EXPECT_EQ(c.Request->StatusCode(), 200);
        EXPECT_EQ(echo["method"], c.Method);
        EXPECT_EQ(echo["content_type"], c.ContentType);
        // The server lists the values of a header in an array, so a header sent twice would show
        // up here as two entries.
        EXPECT_EQ(echo["headers"]["x-token"], json::array({ "abc 123" }));
        EXPECT_EQ(echo["headers"]["accept-language"], json::array({ "th" }));
        // Empty for the GET and the form; the form is checked through its decoded fields instead
        // of its encoded text.
        if (!c.Body.empty()) {
            EXPECT_EQ(echo["body"], c.Body);
        }
        json expectedFields = json::object();
        for (const auto& [name, value] : c.Fields)
            expectedFields[name] = value;
        EXPECT_EQ(echo["fields"], expectedFields);
        EXPECT_EQ(c.Request->ResponseHeader("content-type"), "application/json");
    }
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

TEST_F(HttpRequestTest, BodyPostCarriesLargeArbitraryBytes)
{
    // Large enough that libcurl would otherwise ask the server for a "100 Continue" first.
    std::string bytes { "\0\x01\xff\r\n--\0end", 12 };
    // The start holds NUL bytes and line breaks, which code treating the body as text would cut or
    // change. Padding with 0x80 brings it to 2097152 bytes and is not valid UTF-8.
    bytes.resize(2 * 1024 * 1024, '\x80');
    auto request = HttpRequest::PostBody(m_Server.Url("/echo-raw"), bytes, "application/x-custom");
    ASSERT_TRUE(test::PollUntilDone(*request));
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), bytes);
    // The name is written in lower case in the test above and in mixed case here, as header lookup
    // ignores case.
    EXPECT_EQ(request->ResponseHeader("Content-Type"), "application/x-custom");
}

TEST_F(HttpRequestTest, ProgressRisesMonotonicallyToOneOnALargeBody)
{
    constexpr size_t kBytes = 4 * 1024 * 1024;
    auto request = HttpRequest::Get(m_Server.Url("/large?bytes=" + std::to_string(kBytes)));
    std::vector<float> seen;
    ASSERT_TRUE(test::PollUntil([&] {
        seen.push_back(request->Progress());
        return request->IsDone();
    }));
    // One more sample after the loop, so that the last entry surely comes from a finished request.
    seen.push_back(request->Progress());
    ASSERT_TRUE(request->Succeeded()) << request->Error();

    // Equal neighbours are allowed, because two polls in a row may find that nothing new has
    // arrived.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 1.0f; }))
        << "the answer arrived in one poll; progress was never seen in between";
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(request->TotalBytes(), int64_t(kBytes));
    EXPECT_EQ(request->BytesReceived(), int64_t(kBytes));
    EXPECT_TRUE(HoldsPattern(request->Body()));
}

// A chunked answer does not announce its length, so the total is -1 and progress stays at 0 even
// while bytes come in. Once the request is done, the total becomes what was received, here 204800,
// and progress jumps to 1.
TEST_F(HttpRequestTest, AnswerOfUnknownSizeShowsNoProgressUntilDone)
{
    constexpr size_t kBytes = 200 * 1024;
    auto request = HttpRequest::Get(m_Server.Url("/chunked?bytes=" + std::to_string(kBytes)));
    bool sawPartialBody = false;
    ASSERT_TRUE(test::PollUntil([&] {
        // Checked first, because the expectations below hold only while the transfer is running.
        if (request->IsDone())
            return true;
        EXPECT_EQ(request->TotalBytes(), -1);
        EXPECT_EQ(request->Progress(), 0.0f);
        sawPartialBody |= request->BytesReceived() > 0;
        return false;
    }));
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_TRUE(sawPartialBody);
    EXPECT_EQ(request->TotalBytes(), int64_t(kBytes));
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_TRUE(HoldsPattern(request->Body()));
}

TEST_F(HttpRequestTest, RedirectIsFollowedAndTheLastAnswerCounts)
{
    auto request = HttpRequest::Get(m_Server.Url("/redirect?to=/echo"));
    ASSERT_TRUE(test::PollUntilDone(*request));
    json echo = Echoed(*request);
    EXPECT_EQ(echo["path"], "/echo");
    EXPECT_EQ(request->StatusCode(), 200);
    // The first answer carried a Location header; its absence shows that headers of earlier
    // answers are dropped and not mixed with the last.
    EXPECT_TRUE(request->ResponseHeader("Location").empty());
}

// One way to fail. Url gets the running server because its address is not fixed; cases that need
// no server ignore it. Status stays 0 where no HTTP answer ever arrives.
struct FailureCase {
    const char* Name;
    std::function<std::string(const test::TestHttpServer&)> Url;
    std::string ErrorText;
    int Status { 0 };
};

// The status is that of the last answer received, even when the transfer fails later: 200 for the
// stall, whose headers had arrived, and 302 for both redirect failures. A file address works when
// asked for directly, but a redirect to one is refused, so a server cannot make the client read
// local files.
TEST_F(HttpRequestTest, FailuresEndWithAnErrorNamingTheCauseAndAreLoggedWithTheUrl)
{
    const std::vector<FailureCase> cases {
        { "refused", [](auto&) { return "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/"; },
          "Couldn't connect" },
        { "not found", [](auto& s) { return s.Url("/status/404"); }, "HTTP 404", 404 },
        { "server error", [](auto& s) { return s.Url("/status/503"); }, "HTTP 503", 503 },
        { "stall", [](auto& s) { return s.Url("/stall"); }, "Timeout was reached", 200 },
        { "redirect loop", [](auto& s) { return s.Url("/redirect-loop"); }, "redirects", 302 },
        { "redirect to a local file", [](auto& s) { return s.Url("/redirect?to=file:///etc/hostname"); },
          "Unsupported protocol", 302 },
        { "other protocol", [](auto&) { return std::string("ftp://127.0.0.1/x"); }, "Unsupported protocol" },
        { "missing file", [](auto&) { return std::string("file:///nonexistent/quillory/missing.bin"); },
          "Couldn't read a file" },
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the log so that an error from an earlier case cannot satisfy this one.
        m_Log.Clear();
        std::string url = c.Url(m_Server);
        auto request = HttpRequest::Get(url);
        ASSERT_TRUE(test::PollUntilDone(*request));
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find(c.ErrorText), std::string::npos) << request->Error();
        EXPECT_EQ(request->StatusCode(), c.Status);
        EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, url));
    }
}

// The server announces 1000 bytes and then sends none, so the total is known while progress is
// still 0.
TEST_F(HttpRequestTest, StallFailsAfterTheAnswerBegan)
{
    auto request = HttpRequest::Get(m_Server.Url("/stall"));
    ASSERT_TRUE(test::PollUntilDone(*request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->TotalBytes(), 1000);
    EXPECT_EQ(request->Progress(), 0.0f);
}

// The line break inside the value would end the X-Token header and turn the rest into a header of
// its own. The request is refused before it starts: it is done without any polling and never
// counts as active. The error names the header but leaves out its value.
TEST_F(HttpRequestTest, HeadersThatCouldInjectLinesAreRefusedWithoutLoggingThem)
{
    auto request = HttpRequest::Get(m_Server.Url("/echo"), { { "X-Token", "secret\r\nX-Admin: 1" } });
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("X-Token"), std::string::npos);
    EXPECT_FALSE(m_Log.Contains("secret"));
    EXPECT_EQ(HttpClient::ActiveCount(), 0);
}

TEST_F(HttpRequestTest, RefusedPostLogsItsUrlButNeverItsBodyOrHeaders)
{
    auto request = HttpRequest::PostBody(m_Server.Url("/status/401"), R"({"password":"hunter2"})",
                                         "application/json", { { "Authorization", "Bearer s3cr3t" } });
    ASSERT_TRUE(test::PollUntilDone(*request));
    EXPECT_EQ(request->Error(), "HTTP 401");
    EXPECT_EQ(request->Body(), "status 401") << "an error answer's body is kept for the caller";
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, m_Server.Url("/status/401")));
    EXPECT_FALSE(m_Log.Contains("hunter2"));
    EXPECT_FALSE(m_Log.Contains("s3cr3t"));
}

TEST_F(HttpRequestTest, FileAddressGivesTheFileBytes)
{
    // The length is given because the bytes contain NULs; without it the string would end after
    // the first four. It comes to 2 + 2 + 2 + 6 + 1 = 13.
    std::string bytes { "PK\x03\x04\0\0binary\xff", 13 };
    std::string url = WriteFile(TempFolder() / "bundle.bin", bytes);
    auto request = HttpRequest::Get(url);
    ASSERT_TRUE(test::PollUntilDone(*request));
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), bytes);
    // Reading a file involves no HTTP answer, so the status is 0 even on success; callers should
    // go by Succeeded() and not wait for 200.
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(request->TotalBytes(), int64_t(bytes.size()));
}

TEST_F(HttpRequestTest, PostToAFileAddressIsRefused)
{
    auto path = TempFolder() / "target.bin";
    auto request = HttpRequest::PostBody("file://" + path.string(), "overwrite", "text/plain");
    ASSERT_TRUE(test::PollUntilDone(*request));
    EXPECT_FALSE(request->Succeeded());
    // Failing is not enough: the refused post must not have created the file either.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(HttpRequestTest, CancelAndDestroyStopARunningTransfer)
{
    auto cancelled = HttpRequest::Get(m_Server.Url("/stall"));
    auto destroyed = HttpRequest::Get(m_Server.Url("/stall"));
    // Both answers have begun (their length is known) and then stall.
    ASSERT_TRUE(test::PollUntil([&] { return cancelled->TotalBytes() == 1000 && destroyed->TotalBytes() == 1000; }));
    EXPECT_EQ(HttpClient::ActiveCount(), 2);

    // Takes effect at once, so the request is done without another poll.
    cancelled->Cancel();
    EXPECT_TRUE(cancelled->IsDone());
    EXPECT_FALSE(cancelled->Succeeded());
    EXPECT_EQ(cancelled->Error(), "cancelled");
    // Destroying a request takes its transfer off the multi handle as well; the active count falls
    // from 2 to 0 with the cancel and this together.
    destroyed.reset();
    EXPECT_EQ(HttpClient::ActiveCount(), 0);
    // A second cancel on a finished request changes nothing.
    cancelled->Cancel();
    EXPECT_EQ(cancelled->Error(), "cancelled");

    // The multi handle goes on working for the next transfer.
    auto next = HttpRequest::Get(m_Server.Url("/echo"));
    ASSERT_TRUE(test::PollUntilDone(*next));
    EXPECT_TRUE(next->Succeeded()) << next->Error();
    // Cancelling is the caller's choice and not a failure, so it leaves no error in the log.
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

class HttpBodyLimitTest : public HttpRequestTest {
protected:
    // The base constructor has already saved the settings, so its destructor takes back this limit
    // along with the timeouts.
    HttpBodyLimitTest() { HttpClient::SetMaxBodyBytes(1000); }
};

// The limit is inclusive: 1000 bytes pass and 1001 fail. An announced length can be judged from
// the headers, but a chunked answer has to be counted as it arrives, and file addresses fall under
// the same limit.
TEST_F(HttpBodyLimitTest, AnswerOverTheLimitFailsWhetherOrNotItsSizeWasAnnounced)
{
    struct Case {
        const char* Name;
        std::string Url;
        bool Fits;
    };
    const std::vector<Case> cases {
        { "announced, at the limit", m_Server.Url("/large?bytes=1000"), true },
        { "announced, over", m_Server.Url("/large?bytes=1001"), false },
        { "unannounced, at the limit", m_Server.Url("/chunked?bytes=1000"), true },
        { "unannounced, over", m_Server.Url("/chunked?bytes=5000"), false },
        { "file, over", WriteFile(TempFolder() / "big.bin", std::string(4000, 'f')), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto request = HttpRequest::Get(c.Url);
        ASSERT_TRUE(test::PollUntilDone(*request));
        EXPECT_EQ(request->Succeeded(), c.Fits) << request->Error();
        // Holds for the failing cases too: a transfer over the limit never reports more than 1000
        // bytes received.
        EXPECT_LE(request->BytesReceived(), 1000);
        if (!c.Fits) {
            EXPECT_NE(request->Error().find("larger than the limit of 1000 bytes"), std::string::npos) << request->Error();
        }
    }
}

}
