/*
 * Serves predictable answers on the loopback address and drives the engine's HTTP client while a
 * test waits for them. The constructor registers routes, binds, starts the serving thread and
 * returns once the server runs, so a test can send requests at once. The server answers on its own
 * threads, while PollUntil moves the client forward on the caller's thread. m_Stopping is the
 * state the two sides share: the destructor sets it to release the answers that /stall holds open.
 */
#include "support/TestHttpServer.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

namespace {

// Upper limits for one write, which together with the pause set the pace: 1 MB from /large takes
// at least 16 pieces and so at least 32 ms.
constexpr size_t kPieceBytes = 64 * 1024;
constexpr size_t kChunkBytes = 4 * 1024;

// Writes bytes [offset, offset + size) of the pattern. A short pause before each piece spreads an
// answer over many client polls, so that a test sees it arrive bit by bit.
bool WritePatternPiece(httplib::DataSink& sink, size_t offset, size_t size)
{
    std::string piece(size, '\0');
    // Counts from the start of the whole answer, so the pattern does not begin again with each
    // piece: the piece at offset 65536 starts with 'q', since 65536 % 26 is 16.
    for (size_t i = 0; i < size; ++i)
        piece[i] = PatternByte(offset + i);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return sink.write(piece.data(), piece.size());
}

std::string Lower(std::string text)
{
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

void Echo(const httplib::Request& request, httplib::Response& response)
{
    // push_back turns a new entry into an array, so each header's value is a list, even with one
    // element, and repeated headers keep all their values. In `fields` below, a repeated name
    // keeps just the last value.
    nlohmann::ordered_json headers = nlohmann::ordered_json::object();
    for (const auto& [name, value] : request.headers)
        headers[Lower(name)].push_back(value);
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& [name, value] : request.params)
        fields[name] = value;
    nlohmann::ordered_json answer {
        { "method", request.method },
        { "path", request.path },
        { "content_type", request.get_header_value("Content-Type") },
        { "headers", headers },
        { "body", request.body },
        { "fields", fields },
    };
    // Bytes that are not valid UTF-8 become replacement characters, where the default handler
    // would throw. A test that needs exact bytes back has /echo-raw.
    response.set_content(answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                         "application/json");
}

}

TestHttpServer::TestHttpServer(const Routes& extraRoutes)
{
    AddRoutes();
    if (extraRoutes)
        extraRoutes(m_Server);
    // One request per connection: stopping never waits for an idle connection to time out.
    m_Server.set_keep_alive_max_count(1);
    // Bound here rather than on the thread, so the port is known when the constructor returns, and
    // a failure throws before there is a thread to join.
    m_Port = m_Server.bind_to_any_port("127.0.0.1");
    if (m_Port <= 0)
        throw std::runtime_error("TestHttpServer: cannot bind a port on 127.0.0.1");
    m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    // stop() does nothing to a server whose loop has not begun, so the destructor could wait for ever.
    while (!m_Server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer()
{
    // Set before the join, because the serving thread cannot finish while a /stall answer is still
    // looping.
    m_Stopping = true;
    m_Server.stop();
    m_Thread.join();
}

std::string TestHttpServer::Url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + std::string(path);
}

void TestHttpServer::AddRoutes()
{
    m_Server.Get("/echo", Echo).Post("/echo", Echo).Put("/echo", Echo);

    m_Server.Post("/echo-raw", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.body, request.get_header_value("Content-Type"));
    });

    m_Server.Get("/large", [](const httplib::Request& request, httplib::Response& response) {
        size_t bytes = std::stoul(request.get_param_value("bytes"));
        response.set_content_provider(bytes, "application/octet-stream",
            [bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                // The smallest of what the server asks for, the piece limit and what is left: for
                // 100000 bytes at most 65536 go out first, and at offset 65536 at most 34464.
                return WritePatternPiece(sink, offset, std::min({ length, kPieceBytes, bytes - offset }));
            });
    });

    m_Server.Get("/chunked", [](const httplib::Request& request, httplib::Response& response) {
        size_t bytes = std::stoul(request.get_param_value("bytes"));
        response.set_chunked_content_provider("application/octet-stream",
            [bytes](size_t offset, httplib::DataSink& sink) {
                // Without a length, the end has to be told with done(). For 10000 bytes the chunks
                // are 4096, 4096 and 1808, and the fourth call ends the answer; for 0 bytes the
                // first call does.
                if (offset >= bytes) {
                    sink.done();
                    return true;
                }
                return WritePatternPiece(sink, offset, std::min(kChunkBytes, bytes - offset));
            });
    });

    // Shared by GET and POST. The route's pattern lets through digits alone, and they serve as
    // both the status and the text of the body.
    auto status = [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        response.set_content("status " + std::string(request.matches[1]), "text/plain");
    };
    m_Server.Get(R"(/status/(\d+))", status).Post(R"(/status/(\d+))", status);

    m_Server.Get("/redirect", [](const httplib::Request& request, httplib::Response& response) {
        response.set_redirect(request.get_param_value("to"));
        response.set_content("moved", "text/plain");
    });
    m_Server.Get("/redirect-loop", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/redirect-loop");
    });

    m_Server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(1000, "application/octet-stream",
            [this](size_t, size_t, httplib::DataSink&) {
                // The headers are out; hold the connection open and silent until the server stops (or
                // a minute passes, so a forgotten server cannot hang the run).
                for (int i = 0; i < 6000 && !m_Stopping; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                // No byte of the promised 1000 was written; returning false makes the server give
                // up the answer, so the client sees a broken transfer and not a complete one.
                return false;
            });
    });
}

int UnusedPort()
{
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then reads back which one it was. If
    // either call fails, the result is -1.
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    int port = -1;
    if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    // Bound but never listening, then closed: a connection to it is refused.
    close(sock);
    return port;
}

bool PollUntil(const std::function<bool()>& done, double maxSeconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    // The condition is tested before the deadline, so something already done gives true even with
    // a limit of 0, and without a poll. `done` runs on the caller's thread between polls.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        engine::HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool PollUntilDone(const engine::HttpRequest& request, double maxSeconds)
{
    return PollUntil([&request] { return request.IsDone(); }, maxSeconds);
}

}
