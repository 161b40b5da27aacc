#pragma once
// GameService: one request of the game protocol from its path, headers and body to its answer —
// the body expanded within the body limit (RequestBody.h), the check of the device's signature, the request id that is answered again instead of applied
// twice, the player's record loaded, changed by the rules and stored in one transaction. No state is
// kept between requests beyond the store. Thread-safe.
#include "data/GameTables.h"
#include "server/host/RecordStore.h"
#include "server/host/RequestBody.h"
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace game::host {

/// One incoming request.
struct ServiceRequest {
    /// The group of "/api/<group>".
    std::string Group;
    /// The body as sent, before any Content-Encoding is taken off.
    std::string Body;
    std::string Signature;
    std::string RequestId;
    /// The administrator key of the table tools' requests.
    std::string AdminKey;
    /// The Content-Encoding header (empty: none).
    std::string ContentEncoding;
};

/// One answer: HTTP status, body and its content type.
struct ServiceReply {
    int Status { 200 };
    std::string Body;
    std::string ContentType { "application/json" };
};

class GameService {
public:
    struct Options {
        /// The rule tables the operations read.
        const GameTables* Tables { nullptr };
        /// The key the table tools must present; empty refuses them all.
        std::string AdminKey;
        /// The server clock, UTC ms (tests pin it).
        std::function<int64_t()> Clock;
        /// The largest body taken, as sent and once expanded.
        size_t BodyLimit { kBODY_LIMIT };
    };

    GameService(RecordStore& store, Options options);

    ServiceReply Handle(ServiceRequest request);
    size_t BodyLimit() const { return m_Options.BodyLimit; }

private:
    ServiceReply HandlePlayer(const ServiceRequest& request);
    ServiceReply HandleTables(const ServiceRequest& request);

    RecordStore& m_Store;
    Options m_Options;
    /// The rules draw from the one process-wide random source, which is not thread-safe.
    std::mutex m_RulesMutex;
};

}
