#pragma once
// The game service on HTTP: POST /api/<group> handed to GameService with the signature, request-id,
// administrator-key and Content-Encoding headers and the body as it was sent. A body is read only up
// to the service's body limit; expanding a compressed one is the service's (cpp-httplib would expand
// it without a limit, so it is not let to see the coding).
#include "server/host/GameService.h"

namespace httplib {
class Server;
}

namespace game::host {

/// Adds the routes of `service` to `server` (which must not outlive it).
void ServeGame(httplib::Server& server, GameService& service);

}
