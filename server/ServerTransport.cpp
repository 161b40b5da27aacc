/*
 * Carries request bodies to a game server, or answers them on the device when none is configured.
 * MakeConfiguredTransport picks the transport; its send methods return a pending request, and
 * AwaitOutcome polls that until the outcome appears. HTTP requests pass through the signer on the
 * way out, and object answers through the answer reader on the way back. Errors travel inside
 * ServerOutcome, so callers test IsError and do not catch anything for a failed transfer.
 */
#include "server/ServerTransport.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include "server/DeviceSigner.h"
#include "server/ServerSetting.h"

namespace game {

namespace {
using engine::Json;

/// An HTTP transfer whose finished answer is turned into the outcome.
class HttpPending : public PendingServerRequest {
public:
    HttpPending(std::unique_ptr<engine::HttpRequest> request, bool expectsObject, HttpServerTransport::AnswerReader reader)
        : m_Request(std::move(request)), m_ExpectsObject(expectsObject), m_Reader(std::move(reader)) { }

    std::optional<ServerOutcome> Poll() override
    {
        if (!m_Request || !m_Request->IsDone())
            return std::nullopt;
        // Taking the request out of the member is what makes the outcome come once: later polls
        // find m_Request null and return none.
        std::unique_ptr<engine::HttpRequest> request = std::move(m_Request);
        ServerOutcome outcome;
        if (!request->Succeeded())
            outcome.Error = request->Error();
        else if (m_ExpectsObject && ReadObject(request->Body(), outcome) && m_Reader)
            m_Reader(outcome.Response);
        else if (request->Body().empty())
            outcome.Error = "empty answer";
        else
            outcome.Text = request->TakeBody();
        if (outcome.IsError())
            engine::Log::Error("ServerTransport - {} failed: {}", request->Url(), outcome.Error);
        return outcome;
    }

private:
    // Returns true only with Response filled. Valid JSON such as [1] or 5 still fails, because
    // callers look up members by name.
    static bool ReadObject(const std::string& body, ServerOutcome& outcome)
    {
        std::string error;
        std::optional<Json> parsed = engine::ParseJson(body, &error);
        if (!parsed)
            outcome.Error = "the answer is not JSON (" + error + ")";
        else if (!parsed->is_object())
            outcome.Error = "the answer is not a JSON object";
        else
            outcome.Response = std::move(*parsed);
        return !outcome.IsError();
    }

    std::unique_ptr<engine::HttpRequest> m_Request;
    bool m_ExpectsObject;
    HttpServerTransport::AnswerReader m_Reader;
};

/// An outcome known when the request is made, handed over at the first poll.
class ReadyPending : public PendingServerRequest {
public:
    explicit ReadyPending(ServerOutcome outcome) : m_Outcome(std::move(outcome)) { }
    std::optional<ServerOutcome> Poll() override
    {
        std::optional<ServerOutcome> outcome = std::move(m_Outcome);
        // Moving from an optional leaves it engaged with a moved-from value, so without the reset
        // a second poll would hand over an emptied outcome.
        m_Outcome.reset();
        return outcome;
    }

private:
    std::optional<ServerOutcome> m_Outcome;
};

std::unique_ptr<PendingServerRequest> Ready(ServerOutcome outcome) { return std::make_unique<ReadyPending>(std::move(outcome)); }

ServerOutcome NoServer() { return { .Error = std::string(LocalServerTransport::kNO_SERVER) }; }

// Gives -1 when the type is missing or not an integer (the text "1", for instance), which matches
// none of the types answered locally.
int64_t ApiType(const Json& body)
{
    auto it = body.find("API_TYPE");
    return it != body.end() && it->is_number_integer() ? it->get<int64_t>() : -1;
}
}

// Both parameters are references held across frames, so the caller must keep them alive until the
// task ends.
engine::Task AwaitOutcome(PendingServerRequest& pending, std::optional<ServerOutcome>& outcome)
{
    // Polls before it waits, so an outcome that is ready at once, as from ReadyPending, costs no
    // frame.
    while (!(outcome = pending.Poll()))
        co_await engine::NextFrame {};
}

HttpServerTransport::HttpServerTransport(std::string baseUrl) : m_BaseUrl(std::move(baseUrl))
{
    while (!m_BaseUrl.empty() && m_BaseUrl.back() == '/')
        m_BaseUrl.pop_back();
}

std::string HttpServerTransport::EndpointUrl(std::string_view group) const { return m_BaseUrl + "/api/" + std::string(group); }

engine::HttpFields HttpServerTransport::Headers(std::string_view group, std::string_view body) const
{
    // The signer gets the path from "/api/" on, without the base address, so a path inside the
    // base address is not part of what is signed.
    return m_Signer ? m_Signer("/api/" + std::string(group), body) : engine::HttpFields {};
}

std::unique_ptr<PendingServerRequest> HttpServerTransport::PostJson(std::string_view group, const Json& body, bool expectsObject)
{
    // Serialized once, so that the signed bytes are the bytes sent; a second dump could not be
    // relied on if the body changed.
    std::string text = body.dump();
    // Built in its own statement because the call below moves the text away. The pending request
    // gets its own copy of the answer reader, so it needs nothing from this transport afterwards.
    engine::HttpFields headers = Headers(group, text);
    return std::make_unique<HttpPending>(
        engine::HttpRequest::PostBody(EndpointUrl(group), std::move(text), "application/json", std::move(headers)), expectsObject,
        m_AnswerReader);
}

std::unique_ptr<PendingServerRequest> HttpServerTransport::SendBody(std::string_view group, const Json& body)
{
    return PostJson(group, body, true);
}

std::unique_ptr<PendingServerRequest> HttpServerTransport::SendBodyForText(std::string_view group, const Json& body)
{
    return PostJson(group, body, false);
}

std::unique_ptr<PendingServerRequest> HttpServerTransport::SendForm(std::string_view group, const engine::HttpFields& fields)
{
    // Encoded here so that a signature covers the form exactly as it is sent.
    std::string encoded = engine::HttpRequest::FormEncode(fields);
    engine::HttpFields headers = Headers(group, encoded);
    return std::make_unique<HttpPending>(engine::HttpRequest::PostBody(EndpointUrl(group), std::move(encoded),
        "application/x-www-form-urlencoded", std::move(headers)), false, nullptr);
}

std::unique_ptr<PendingServerRequest> LocalServerTransport::SendBody(std::string_view group, const Json& body)
{
    if (group == "mail" && ApiType(body) == 0) {
        // The mails listed are the ones the mail box found invalid; the answer removes each of them.
        Json removed = Json::object();
        // Mails "7" and "9" in the body give {"7": null, "9": null}. Without a "MAIL" object the
        // answer is still a success, with nothing to remove.
        if (auto it = body.find("MAIL"); it != body.end() && it->is_object())
            for (auto& [id, ignored] : it->items())
                removed[id] = nullptr;
        return Ready({ .Response = Json { { "MAIL", std::move(removed) } } });
    }
    if (group == "account" && ApiType(body) == 1)
        return Ready({ .Response = Json { { "RESULT", 101 } } });
    return Ready(NoServer());
}

std::unique_ptr<PendingServerRequest> LocalServerTransport::SendBodyForText(std::string_view, const Json&)
{
    return Ready(NoServer());
}

std::unique_ptr<PendingServerRequest> LocalServerTransport::SendForm(std::string_view, const engine::HttpFields&)
{
    return Ready(NoServer());
}

std::unique_ptr<ServerTransport> MakeConfiguredTransport()
{
    std::string url = engine::AppOptions::Current().Server;
    if (url.empty()) {
        // Read only when the command line names no server. A resource without text leads to the
        // local transport silently, an unreadable one with a logged error.
        if (auto text = engine::ResourceFolder::ReadText(std::string(ServerSetting::kRESOURCE_NAME) + ".json", false)) {
            ServerSetting setting;
            auto json = engine::ParseJson(*text);
            engine::JsonReadContext ctx;
            if (json && engine::ReadRecord(*json, setting, ctx))
                url = setting.m_URL;
            else
                engine::Log::Error("ServerTransport - the resource {}.json cannot be read ({}); no server is used",
                    ServerSetting::kRESOURCE_NAME, ctx.Summary());
        }
    }
    if (url.empty())
        return std::make_unique<LocalServerTransport>();
    engine::Log::Info("ServerTransport - the game server is {}", url);
    auto transport = std::make_unique<HttpServerTransport>(std::move(url));
    // Both are set before the transport is handed out, because a request takes its headers and its
    // reader at the moment it is made; setting them later would not reach it.
    transport->SetSigner(&DeviceSigner::Sign);
    transport->SetAnswerReader(&DeviceSigner::ReadAnswer);
    return transport;
}

}
