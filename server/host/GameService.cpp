#include "server/host/GameService.h"
#include "data/ResponseMerge.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "server/RequestSignature.h"
#include "server/host/PlayerOperations.h"
#include <chrono>

namespace game::host {

namespace {
using engine::Json;
using E = ServerErrors;

ServiceReply Error(int status, int32_t code)
{
    return { .Status = status, .Body = Json { { "ERROR", { { "CODE", code } } } }.dump() };
}

ServiceReply Text(int status, std::string text) { return { .Status = status, .Body = std::move(text), .ContentType = "text/plain" }; }

/// A form's value by name ("a=1&b=2"), %XX and '+' decoded; none when absent or badly encoded.
std::optional<std::string> FormValue(std::string_view form, std::string_view name)
{
    // The first pair with the name decides, even if its value is badly encoded. For "a=1&b=2" and
    // the name "b", the first pass drops "a=1" and the second returns "2"; a pair without '=' is
    // skipped.
    while (!form.empty()) {
        size_t end = form.find('&');
        std::string_view pair = form.substr(0, end);
        form = end == std::string_view::npos ? std::string_view() : form.substr(end + 1);
        size_t equals = pair.find('=');
        if (equals == std::string_view::npos || pair.substr(0, equals) != name)
            continue;
        std::string value;
        for (size_t i = equals + 1; i < pair.size(); ++i) {
            if (pair[i] == '+') {
                value += ' ';
            } else if (pair[i] == '%') {
                // Two characters must follow the '%', so a value ending in "%4" gives none.
                if (i + 2 >= pair.size())
                    return std::nullopt;
                int byte = 0;
                for (int k = 1; k <= 2; ++k) {
                    char c = pair[i + k];
                    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                    if (digit < 0)
                        return std::nullopt;
                    // For "%2B" this runs as 0 * 16 + 2 = 2, then 2 * 16 + 11 = 43, the code of
                    // '+'.
                    byte = byte * 16 + digit;
                }
                value += char(byte);
                i += 2;
            } else {
                value += pair[i];
            }
        }
        return value;
    }
    return std::nullopt;
}

/// A decimal text as a number; none for anything else.
std::optional<int64_t> DecimalText(const Json* value)
{
    return value && value->is_string() ? rules::ParseDecimalKey(value->get<std::string>()) : std::nullopt;
}

bool IsRequestId(std::string_view id)
{
    // The cast matters because isalnum is undefined for negative char values, which bytes above
    // 0x7F can be.
    return !id.empty() && id.size() <= 64 && std::ranges::all_of(id, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

std::optional<UserData> ReadPlayerRecord(const PlayerRow& row)
{
    UserData user;
    std::optional<Json> json = engine::ParseJson(row.Record);
    if (!json || !engine::ReadRecord(*json, user)) {
        engine::Log::Error("GameService - the stored record of a player cannot be read; the request is refused");
        return std::nullopt;
    }
    return user;
}
}

GameService::GameService(RecordStore& store, Options options) : m_Store(store), m_Options(std::move(options))
{
    if (!m_Options.Clock)
        m_Options.Clock = [] {
            return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
        };
}

ServiceReply GameService::Handle(ServiceRequest request)
{
    DecodedBody body = DecodeBody(std::move(request.Body), request.ContentEncoding, m_Options.BodyLimit);
    if (body.Refusal) {
        engine::Log::Warning("GameService - the body of a request to /api/{} was refused: {}", request.Group, body.Reason);
        return Error(body.Refusal, body.Refusal);
    }
    request.Body = std::move(body.Bytes);
    if (request.Group == "table_check" || request.Group == "table_upload")
        return HandleTables(request);
    return HandlePlayer(request);
}

ServiceReply GameService::HandleTables(const ServiceRequest& request)
{
    // The empty test comes first: with no key configured, a request that also carries an empty key
    // would otherwise compare as equal.
    if (m_Options.AdminKey.empty() || !signature::Equal(request.AdminKey, m_Options.AdminKey)) {
        engine::Log::Warning("GameService - a table request without the administrator key was refused");
        return Text(403, "refused: the administrator key is missing or wrong");
    }
    std::optional<Json> body = engine::ParseJson(request.Body);
    // The object test has to precede the lookup, since indexing an array or a number by name
    // throws. A missing SERVER_VERSION becomes null here and fails the integer test.
    if (!body || !body->is_object() || !(*body)["SERVER_VERSION"].is_number_integer())
        return Text(400, "malformed: a JSON object with SERVER_VERSION is expected");
    if (request.Group == "table_upload")
        // The rules run on the tables built into the server; uploads are checked, not yet taken.
        return Text(501, "not taken: this server plays by its built-in rule tables");
    return Text(200, "built-in rule tables");
}

/// One player request as it passes from step to step of HandlePlayer.
struct GameService::PlayerCall {
    const ServiceRequest& Request;
    /// The device's activity report ("/api/active"): a form answered in plain text.
    bool IsForm { false };
    /// The JSON body (null for the form).
    Json Body;
    int32_t ApiType { 0 };
    std::string Uuid;
    std::unique_ptr<StoreSession> Session;
    /// The player's row: as loaded, or as created by this request.
    std::optional<PlayerRow> Player;
    /// The server clock when the player's row was loaded.
    int64_t Now { 0 };
    /// The secret of a player this request created, sent with the answer.
    std::string NewSecret;
    std::optional<UserData> User;
    std::string Answer;

    const char* AnswerType() const { return IsForm ? "text/plain" : "application/json"; }
};

ServiceReply GameService::HandlePlayer(const ServiceRequest& request)
{
    PlayerCall call { .Request = request, .IsForm = request.Group == "active" };
    if (std::optional<ServiceReply> refused = ReadCall(call))
        return *refused;
    if (std::optional<ServiceReply> ended = LoadPlayer(call))
        return *ended;
    if (std::optional<ServiceReply> ended = call.Player ? CheckSignature(call) : CreatePlayer(call))
        return *ended;
    call.User = ReadPlayerRecord(*call.Player);
    if (!call.User)
        return Error(500, E::kSTORE);
    if (std::optional<ServiceReply> refused = call.IsForm ? RecordActivity(call) : request.Group == "account" ? RestoreAccount(call) : ApplyRules(call))
        return *refused;
    return SaveAndAnswer(call);
}

std::optional<ServiceReply> GameService::ReadCall(PlayerCall& call)
{
    if (call.IsForm) {
        call.Uuid = FormValue(call.Request.Body, "UUID").value_or("");
    } else {
        std::optional<Json> parsed = engine::ParseJson(call.Request.Body);
        if (!parsed || !parsed->is_object())
            return Error(400, E::kMALFORMED);
        call.Body = std::move(*parsed);
        if (call.Body.contains("UUID") && call.Body["UUID"].is_string())
            call.Uuid = call.Body["UUID"].get<std::string>();
        // An API type beyond 32 bits would wrap onto another operation.
        if (!call.Body.contains("API_TYPE") || !call.Body["API_TYPE"].is_number_integer() || !engine::ReadRecord(call.Body["API_TYPE"], call.ApiType))
            return Error(400, E::kMALFORMED);
    }
    if (!engine::Device::IsAcceptableAccountId(call.Uuid) || !IsRequestId(call.Request.RequestId))
        return Error(400, E::kMALFORMED);
    return std::nullopt;
}

std::optional<ServiceReply> GameService::LoadPlayer(PlayerCall& call)
{
    call.Session = m_Store.Begin();
    if (!call.Session)
        return Error(503, E::kSTORE);
    bool failed = false;
    call.Player = call.Session->LoadPlayer(call.Uuid, failed);
    if (failed)
        return Error(503, E::kSTORE);
    call.Now = m_Options.Clock();
    return std::nullopt;
}

std::optional<ServiceReply> GameService::CreatePlayer(PlayerCall& call)
{
    // A new identifier: the player is created and the device gets its secret with this answer.
    // A signed request for an identifier nobody holds is someone else's mistake or a guess.
    if (!call.Request.Signature.empty())
        return Error(401, E::kUNSIGNED);
    // The activity of a device not met yet: there is no record to mark, and the device gets its
    // secret with its first operation, so nobody is created here and nothing is refused.
    if (call.IsForm)
        return Text(200, "OK");
    call.NewSecret = signature::RandomHex(32);
    if (call.NewSecret.empty())
        return Error(503, E::kSTORE);
    call.Player = PlayerRow { .Uuid = call.Uuid, .Secret = call.NewSecret, .Record = engine::ToJsonText(NewPlayerRecord(call.Now)) };
    if (!call.Session->InsertPlayer(*call.Player))
        return Error(409, E::kUNSIGNED);
    return std::nullopt;
}

std::optional<ServiceReply> GameService::CheckSignature(PlayerCall& call)
{
    const ServiceRequest& request = call.Request;
    const std::string expected = signature::Sign(call.Player->Secret, request.RequestId, "/api/" + request.Group, request.Body);
    if (request.Signature.empty() || !signature::Equal(request.Signature, expected)) {
        engine::Log::Warning("GameService - a request to /api/{} with a missing or wrong signature was refused", request.Group);
        return Error(401, E::kUNSIGNED);
    }
    if (!call.Player->MovedTo.empty())
        return Error(200, E::kDUPLICATE_ACCESS);
    bool failed = false;
    std::optional<std::string> answered = call.Session->LoadAnswer(call.Uuid, request.RequestId, failed);
    if (failed)
        return Error(503, E::kSTORE);
    if (answered)
        return ServiceReply { .Status = 200, .Body = *answered, .ContentType = call.AnswerType() };
    return std::nullopt;
}

std::optional<ServiceReply> GameService::RecordActivity(PlayerCall& call)
{
    std::optional<int64_t> packet = rules::ParseDecimalKey(FormValue(call.Request.Body, "PACKET").value_or(""));
    if (!packet)
        return Error(400, E::kMALFORMED);
    call.User->ACTIVE_DT = *packet;
    call.Answer = "OK";
    return std::nullopt;
}

std::optional<ServiceReply> GameService::RestoreAccount(PlayerCall& call)
{
    Json& body = call.Body;
    Json result = Json::object();
    std::optional<std::string> targetUuid = body.contains("TARGET_UUID") && body["TARGET_UUID"].is_string()
        ? std::optional(body["TARGET_UUID"].get<std::string>()) : std::nullopt;
    std::string code = body.contains("RESTORE_CODE") && body["RESTORE_CODE"].is_string() ? body["RESTORE_CODE"].get<std::string>() : "";
    if (call.ApiType != 1 || !targetUuid || !engine::Device::IsAcceptableAccountId(*targetUuid))
        return Error(400, E::kMALFORMED);
    bool failed = false;
    std::optional<PlayerRow> target = *targetUuid == call.Uuid ? std::nullopt : call.Session->LoadPlayer(*targetUuid, failed);
    if (failed)
        return Error(503, E::kSTORE);
    std::optional<UserData> restored;
    if (!target) {
        result["RESULT"] = 101;
    } else if (!target->MovedTo.empty()) {
        result["RESULT"] = 102;
    } else if (code.empty() || !signature::Equal(code, signature::RestoreCode(target->Secret))) {
        engine::Log::Warning("GameService - an account restore with a wrong restore code was refused");
        result["RESULT"] = 103;
    } else if ((restored = ReadPlayerRecord(*target))) {
        // The other device's record comes here; the other identifier answers 9000 from now on.
        call.User = std::move(restored);
        target->MovedTo = call.Uuid;
        if (!call.Session->UpdatePlayer(*target))
            return Error(503, E::kSTORE);
        result["RESULT"] = 1;
    } else {
        result["RESULT"] = 104;
    }
    call.Answer = result.dump();
    return std::nullopt;
}

std::optional<ServiceReply> GameService::ApplyRules(PlayerCall& call)
{
    Json& body = call.Body;
    OperationResult result;
    {
        std::lock_guard lock(m_RulesMutex);
        const int64_t localNow = DecimalText(body.contains("LOCAL_DT") ? &body["LOCAL_DT"] : nullptr).value_or(call.Now);
        result = ApplyOperation(call.Request.Group, call.ApiType, body, *call.User, *m_Options.Tables, call.Now, localNow);
    }
    if (result.ErrorCode == E::kMALFORMED || result.ErrorCode == E::kUNKNOWN_OPERATION)
        return Error(result.ErrorCode == E::kMALFORMED ? 400 : 404, result.ErrorCode);
    call.Answer = result.ErrorCode ? Json { { "ERROR", { { "CODE", result.ErrorCode } } } }.dump() : result.Answer.dump();
    return std::nullopt;
}

ServiceReply GameService::SaveAndAnswer(PlayerCall& call)
{
    call.Player->Record = engine::ToJsonText(*call.User);
    if (!call.Session->UpdatePlayer(*call.Player) || !call.Session->SaveAnswer(call.Uuid, call.Request.RequestId, call.Answer) || !call.Session->Commit())
        return Error(503, E::kSTORE);
    if (!call.NewSecret.empty() && !call.IsForm) {
        Json withSecret = Json::parse(call.Answer);
        withSecret[std::string(signature::kANSWER_SECRET)] = call.NewSecret;
        call.Answer = withSecret.dump();
    }
    return { .Status = 200, .Body = std::move(call.Answer), .ContentType = call.AnswerType() };
}

}
