#pragma once
// ServerTransport: how a request body reaches the game server and its answer comes back. Every request
// ends in exactly one outcome, a parsed answer or an error, which the caller picks up by polling once a
// frame. Nothing is retried here: a request that changes the record must not be applied twice, so the
// caller decides what to do after an error.
//
//   HttpServerTransport   JSON over HTTP POST to <base>/api/<group> (server/README.md has the protocol)
//   LocalServerTransport  no server configured: the few requests a local game sends answered on the
//                         device, every other one an error
//
// Lifetime: a pending request may outlive the transport that made it; destroying it cancels the
// transfer. Frame thread only.
#include "engine/core/Record.h"
#include "engine/net/HttpRequest.h"
#include "engine/tasks/Task.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The one outcome of a request: an error text, or the answer (a JSON object for body requests, the
/// answer's text for form requests).
struct ServerOutcome {
    std::string Error;
    engine::Json Response;
    std::string Text;
    bool IsError() const { return !Error.empty(); }
};

/// One request on its way.
class PendingServerRequest {
public:
    virtual ~PendingServerRequest() = default;
    /// None while the answer is on its way; then the outcome, once (later calls give none again).
    virtual std::optional<ServerOutcome> Poll() = 0;
};

/// A task step: polls `pending` once a frame until its outcome is there, and stores it in `outcome`.
engine::Task AwaitOutcome(PendingServerRequest& pending, std::optional<ServerOutcome>& outcome);

class ServerTransport {
public:
    virtual ~ServerTransport() = default;
    /// Whether a game server is configured (the activity report is sent only then).
    virtual bool HasServer() const = 0;
    /// Sends a JSON object to the endpoint of an API group ("user", "mail", ...). The answer must be a
    /// JSON object; anything else is an error.
    virtual std::unique_ptr<PendingServerRequest> SendBody(std::string_view group, const engine::Json& body) = 0;
    /// Sends a JSON object whose answer is plain text, which must not be empty (the table tools).
    virtual std::unique_ptr<PendingServerRequest> SendBodyForText(std::string_view group, const engine::Json& body) = 0;
    /// Sends form fields; the answer is its text, which must not be empty.
    virtual std::unique_ptr<PendingServerRequest> SendForm(std::string_view group, const engine::HttpFields& fields) = 0;
};

/// The transport to a real server at `baseUrl` (http or https, no trailing slash needed). Time-outs
/// and the answer size limit are the engine's HTTP settings at the moment a request starts.
class HttpServerTransport : public ServerTransport {
public:
    /// Extra request headers for one request from its endpoint path and exact body bytes: the place
    /// where a per-device signature header goes. None by default.
    using RequestSigner = std::function<engine::HttpFields(std::string_view path, std::string_view body)>;

    /// Sees every answer object before it is handed on, and may take members out of it (the
    /// device's secret).
    using AnswerReader = std::function<void(engine::Json& answer)>;

    explicit HttpServerTransport(std::string baseUrl);
    void SetSigner(RequestSigner signer) { m_Signer = std::move(signer); }
    void SetAnswerReader(AnswerReader reader) { m_AnswerReader = std::move(reader); }

    bool HasServer() const override { return true; }
    std::unique_ptr<PendingServerRequest> SendBody(std::string_view group, const engine::Json& body) override;
    std::unique_ptr<PendingServerRequest> SendBodyForText(std::string_view group, const engine::Json& body) override;
    std::unique_ptr<PendingServerRequest> SendForm(std::string_view group, const engine::HttpFields& fields) override;

    /// "<base>/api/<group>".
    std::string EndpointUrl(std::string_view group) const;

private:
    engine::HttpFields Headers(std::string_view group, std::string_view body) const;
    std::unique_ptr<PendingServerRequest> PostJson(std::string_view group, const engine::Json& body, bool expectsObject);

    std::string m_BaseUrl;
    RequestSigner m_Signer;
    AnswerReader m_AnswerReader;
};

/// No server: "mail" with API_TYPE 0 (clearing invalid mail) is answered with the removal of every
/// mail it lists, "account" with API_TYPE 1 (account restore) with RESULT 101, the account is not
/// known; everything else fails with "no game server is configured". Answers come at the next poll.
class LocalServerTransport : public ServerTransport {
public:
    static constexpr std::string_view kNO_SERVER = "no game server is configured";

    bool HasServer() const override { return false; }
    std::unique_ptr<PendingServerRequest> SendBody(std::string_view group, const engine::Json& body) override;
    std::unique_ptr<PendingServerRequest> SendBodyForText(std::string_view group, const engine::Json& body) override;
    std::unique_ptr<PendingServerRequest> SendForm(std::string_view group, const engine::HttpFields& fields) override;
};

/// The transport a run uses: --server on the command line, else the URL of the "ServerSetting"
/// resource, else none (local answers). A server transport signs its requests with DeviceSigner.
std::unique_ptr<ServerTransport> MakeConfiguredTransport();

}
