#pragma once
// The game service on HTTP: POST /api/<group> handed to GameService with the signature, request-id
// and administrator-key headers; bodies over the limit are refused before they are read whole.
#include "server/host/GameService.h"
#include <cstddef>

namespace httplib {
class Server;
}

namespace game::host {

/// The largest body taken (the biggest honest body, a table upload, is far below this).
inline constexpr size_t kBODY_LIMIT = 256 * 1024;

/// Adds the routes of `service` to `server` (which must not outlive it) and sets the body limit.
void ServeGame(httplib::Server& server, GameService& service, size_t bodyLimit = kBODY_LIMIT);

}
