#include "server/host/HttpFrontEnd.h"
#include "server/RequestSignature.h"
#include "server/host/PlayerOperations.h"
#include <httplib.h>

namespace game::host {

void ServeGame(httplib::Server& server, GameService& service, size_t bodyLimit)
{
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
    server.Post(R"(/api/([a-z_]+))", [&service](const httplib::Request& request, httplib::Response& response) {
        ServiceReply reply = service.Handle({ .Group = request.matches[1],
            .Body = request.body,
            .Signature = request.get_header_value(std::string(signature::kHEADER_SIGNATURE)),
            .RequestId = request.get_header_value(std::string(signature::kHEADER_REQUEST_ID)),
            .AdminKey = request.get_header_value(std::string(signature::kHEADER_ADMIN_KEY)) });
        response.status = reply.Status;
        response.set_content(reply.Body, reply.ContentType);
    });
}

}
