#pragma once
// A real HTTP server on 127.0.0.1 for tests, on a port the system picks, serving on its own threads.
// Routes every server has:
//   /echo              GET, POST or PUT; answers JSON: method, path, content_type, headers (lower-case
//                      names), body (as text), fields (query and url-encoded form fields)
//   /echo-raw          POST; answers the request body byte for byte with the request's content type
//   /large?bytes=N     N bytes of PatternByte(i) with a Content-Length, sent in paced 64 KB pieces
//   /chunked?bytes=N   N bytes of PatternByte(i) without a Content-Length, in paced 4 KB chunks
//   /status/<code>     GET or POST; answers that status with the body "status <code>"
//   /redirect?to=URL   302 to URL;  /redirect-loop redirects to itself
//   /stall             sends the headers of a 1000-byte answer, then nothing until the server stops
// Tests add their own routes (or a folder with set_mount_point) through the constructor.
#include <atomic>
#include <cstddef>
#include <functional>
#include <httplib.h>
#include <string>
#include <string_view>
#include <thread>

namespace engine {
class HttpRequest;
}

namespace test {

class TestHttpServer {
public:
    using Routes = std::function<void(httplib::Server&)>;
    /// Binds and starts serving; extraRoutes are registered before the first request can arrive.
    explicit TestHttpServer(const Routes& extraRoutes = {});
    /// Stops serving, ends the stalling answers and joins the server's threads.
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return m_Port; }
    /// "http://127.0.0.1:<port>" followed by the path.
    std::string Url(std::string_view path) const;

private:
    void AddRoutes();

    httplib::Server m_Server;
    int m_Port { -1 };
    std::atomic<bool> m_Stopping { false };
    std::thread m_Thread;
};

/// The byte at offset i of the /large answer.
inline char PatternByte(size_t i) { return char('a' + i % 26); }

/// A port on 127.0.0.1 that was free a moment ago and has nothing listening on it.
int UnusedPort();

/// Calls engine::HttpClient::Poll() with a short sleep until done() holds; false if maxSeconds pass
/// first (a bound so a broken transfer fails the test instead of hanging it).
bool PollUntil(const std::function<bool()>& done, double maxSeconds = 20.0);
bool PollUntilDone(const engine::HttpRequest& request, double maxSeconds = 20.0);

}
