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
#include <optional>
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
    struct PlayerCall;

    /// A request of a player, step by step; each step returns the answer that ends the request
    /// early (a refusal, or an answer given before), or none to go on.
    ServiceReply HandlePlayer(const ServiceRequest& request);
    /// The body read (a form or a JSON object): the player's identifier, the API type, the request id checked.
    static std::optional<ServiceReply> ReadCall(PlayerCall& call);
    /// The transaction begun and the player's row loaded (none for a new identifier); the clock read.
    std::optional<ServiceReply> LoadPlayer(PlayerCall& call);
    /// A new identifier: an unsigned request creates the player with a new secret.
    static std::optional<ServiceReply> CreatePlayer(PlayerCall& call);
    /// A known player: the signature checked, a moved account refused, a request answered before answered again.
    static std::optional<ServiceReply> CheckSignature(PlayerCall& call);
    /// The device's activity report: the time it sent marked on the record.
    static std::optional<ServiceReply> RecordActivity(PlayerCall& call);
    /// An account restore: another identifier's record taken over with its restore code.
    static std::optional<ServiceReply> RestoreAccount(PlayerCall& call);
    /// An operation applied to the record by the game's rules.
    std::optional<ServiceReply> ApplyRules(PlayerCall& call);
    /// The record and the answer stored and committed; a new player's secret added to the answer.
    static ServiceReply SaveAndAnswer(PlayerCall& call);
    ServiceReply HandleTables(const ServiceRequest& request);

    RecordStore& m_Store;
    Options m_Options;
    /// The rules draw from the one process-wide random source, which is not thread-safe.
    std::mutex m_RulesMutex;
};

}
