#include "server/host/HttpFrontEnd.h"
#include "server/RequestSignature.h"
#include "server/host/PlayerOperations.h"
#include <httplib.h>

namespace game::host {

namespace {
/// Where a request's Content-Encoding is kept once it is out of cpp-httplib's sight.
constexpr const char* kSENT_ENCODING = "X-Quillory-Sent-Encoding";

void Refuse(httplib::Response& response, int status)
{
    response.status = status;
    response.set_content("{\"ERROR\":{\"CODE\":" + std::to_string(status) + "}}", "application/json");
    // What is left of the body is not read: the connection cannot carry another request.
    response.set_header("Connection", "close");
}
}

void ServeGame(httplib::Server& server, GameService& service)
{
    const size_t bodyLimit = service.BodyLimit();
    server.set_payload_max_length(bodyLimit);
    // Answers are small: without this, Nagle's algorithm and the peer's delayed acknowledgement hold
    // each one back by some 40 ms.
    server.set_tcp_nodelay(true);
    // A device keeps its connection for as long as it plays: closing it every few requests would
    // make each player connect again and again.
    server.set_keep_alive_max_count(1 << 20);
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // httplib's own refusals (413 for a body over the limit, 404 for other paths) in the
        // protocol's error form.
        if (response.body.empty())
            response.set_content("{\"ERROR\":{\"CODE\":" + std::to_string(response.status) + "}}", "application/json");
    });
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        // cpp-httplib inflates a gzip or deflate body as it reads it, with no limit on what it grows
        // to, and has no switch for that on the server side: it only does so for a request that
        // names its coding, so the coding moves to a header of ours before the body is read. The
        // request is the server's own non-const object, handed to this hook as const.
        auto& headers = const_cast<httplib::Headers&>(request.headers);
        headers.erase(kSENT_ENCODING);
        std::string codings;
        for (auto [it, end] = headers.equal_range("Content-Encoding"); it != end; ++it)
            codings += (codings.empty() ? "" : ", ") + it->second;
        headers.erase("Content-Encoding");
        if (!codings.empty())
            headers.emplace(kSENT_ENCODING, std::move(codings));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Post(R"(/api/([a-z_]+))",
        [&service, bodyLimit](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
            // Read as it arrives and given up at the limit, whether the body came with a length,
            // in chunks or until the connection closed.
            std::string body;
            bool over = false;
            const bool read = reader([&](const char* data, size_t size) {
                over = size > bodyLimit - body.size();
                if (!over)
                    body.append(data, size);
                return !over;
            });
            if (!read)
                return Refuse(response, over || response.status == 413 ? 413 : 400);
            ServiceReply reply = service.Handle({ .Group = request.matches[1],
                .Body = std::move(body),
                .Signature = request.get_header_value(std::string(signature::kHEADER_SIGNATURE)),
                .RequestId = request.get_header_value(std::string(signature::kHEADER_REQUEST_ID)),
                .AdminKey = request.get_header_value(std::string(signature::kHEADER_ADMIN_KEY)),
                .ContentEncoding = request.get_header_value(kSENT_ENCODING) });
            response.status = reply.Status;
            response.set_content(reply.Body, reply.ContentType);
        });
}

}
