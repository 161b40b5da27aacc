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
                if (i + 2 >= pair.size())
                    return std::nullopt;
                int byte = 0;
                for (int k = 1; k <= 2; ++k) {
                    char c = pair[i + k];
                    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                    if (digit < 0)
                        return std::nullopt;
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
    if (m_Options.AdminKey.empty() || !signature::Equal(request.AdminKey, m_Options.AdminKey)) {
        engine::Log::Warning("GameService - a table request without the administrator key was refused");
        return Text(403, "refused: the administrator key is missing or wrong");
    }
    std::optional<Json> body = engine::ParseJson(request.Body);
    if (!body || !body->is_object() || !(*body)["SERVER_VERSION"].is_number_integer())
        return Text(400, "malformed: a JSON object with SERVER_VERSION is expected");
    if (request.Group == "table_upload")
        // The rules run on the tables built into the server; uploads are checked, not yet taken.
        return Text(501, "not taken: this server plays by its built-in rule tables");
    return Text(200, "built-in rule tables");
}

ServiceReply GameService::HandlePlayer(const ServiceRequest& request)
{
    const bool isForm = request.Group == "active";
    Json body;
    int32_t apiType = 0;
    std::string uuid;
    if (isForm) {
        uuid = FormValue(request.Body, "UUID").value_or("");
    } else {
        std::optional<Json> parsed = engine::ParseJson(request.Body);
        if (!parsed || !parsed->is_object())
            return Error(400, E::kMALFORMED);
        body = std::move(*parsed);
        if (body.contains("UUID") && body["UUID"].is_string())
            uuid = body["UUID"].get<std::string>();
        // An API type beyond 32 bits would wrap onto another operation.
        if (!body.contains("API_TYPE") || !body["API_TYPE"].is_number_integer() || !engine::ReadRecord(body["API_TYPE"], apiType))
            return Error(400, E::kMALFORMED);
    }
    if (!engine::Device::IsAcceptableAccountId(uuid) || !IsRequestId(request.RequestId))
        return Error(400, E::kMALFORMED);

    std::unique_ptr<StoreSession> session = m_Store.Begin();
    if (!session)
        return Error(503, E::kSTORE);
    bool failed = false;
    std::optional<PlayerRow> player = session->LoadPlayer(uuid, failed);
    if (failed)
        return Error(503, E::kSTORE);
    const int64_t now = m_Options.Clock();
    std::string newSecret;
    if (!player) {
        // A new identifier: the player is created and the device gets its secret with this answer.
        // A signed request for an identifier nobody holds is someone else's mistake or a guess.
        if (!request.Signature.empty())
            return Error(401, E::kUNSIGNED);
        // The activity of a device not met yet: there is no record to mark, and the device gets its
        // secret with its first operation, so nobody is created here and nothing is refused.
        if (isForm)
            return Text(200, "OK");
        newSecret = signature::RandomHex(32);
        if (newSecret.empty())
            return Error(503, E::kSTORE);
        player = PlayerRow { .Uuid = uuid, .Secret = newSecret, .Record = engine::ToJsonText(NewPlayerRecord(now)) };
        if (!session->InsertPlayer(*player))
            return Error(409, E::kUNSIGNED);
    } else {
        const std::string expected = signature::Sign(player->Secret, request.RequestId, "/api/" + request.Group, request.Body);
        if (request.Signature.empty() || !signature::Equal(request.Signature, expected)) {
            engine::Log::Warning("GameService - a request to /api/{} with a missing or wrong signature was refused", request.Group);
            return Error(401, E::kUNSIGNED);
        }
        if (!player->MovedTo.empty())
            return Error(200, E::kDUPLICATE_ACCESS);
        std::optional<std::string> answered = session->LoadAnswer(uuid, request.RequestId, failed);
        if (failed)
            return Error(503, E::kSTORE);
        if (answered)
            return { .Status = 200, .Body = *answered, .ContentType = isForm ? "text/plain" : "application/json" };
    }

    std::optional<UserData> user = ReadPlayerRecord(*player);
    if (!user)
        return Error(500, E::kSTORE);
    std::string answer;
    if (isForm) {
        std::optional<int64_t> packet = rules::ParseDecimalKey(FormValue(request.Body, "PACKET").value_or(""));
        if (!packet)
            return Error(400, E::kMALFORMED);
        user->ACTIVE_DT = *packet;
        answer = "OK";
    } else if (request.Group == "account") {
        Json result = Json::object();
        std::optional<std::string> targetUuid = body.contains("TARGET_UUID") && body["TARGET_UUID"].is_string()
            ? std::optional(body["TARGET_UUID"].get<std::string>()) : std::nullopt;
        std::string code = body.contains("RESTORE_CODE") && body["RESTORE_CODE"].is_string() ? body["RESTORE_CODE"].get<std::string>() : "";
        if (apiType != 1 || !targetUuid || !engine::Device::IsAcceptableAccountId(*targetUuid))
            return Error(400, E::kMALFORMED);
        std::optional<PlayerRow> target = *targetUuid == uuid ? std::nullopt : session->LoadPlayer(*targetUuid, failed);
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
            user = std::move(restored);
            target->MovedTo = uuid;
            if (!session->UpdatePlayer(*target))
                return Error(503, E::kSTORE);
            result["RESULT"] = 1;
        } else {
            result["RESULT"] = 104;
        }
        answer = result.dump();
    } else {
        OperationResult result;
        {
            std::lock_guard lock(m_RulesMutex);
            const int64_t localNow = DecimalText(body.contains("LOCAL_DT") ? &body["LOCAL_DT"] : nullptr).value_or(now);
            result = ApplyOperation(request.Group, apiType, body, *user, *m_Options.Tables, now, localNow);
        }
        if (result.ErrorCode == E::kMALFORMED || result.ErrorCode == E::kUNKNOWN_OPERATION)
            return Error(result.ErrorCode == E::kMALFORMED ? 400 : 404, result.ErrorCode);
        answer = result.ErrorCode ? Json { { "ERROR", { { "CODE", result.ErrorCode } } } }.dump() : result.Answer.dump();
    }

    player->Record = engine::ToJsonText(*user);
    if (!session->UpdatePlayer(*player) || !session->SaveAnswer(uuid, request.RequestId, answer) || !session->Commit())
        return Error(503, E::kSTORE);
    if (!newSecret.empty() && !isForm) {
        Json withSecret = Json::parse(answer);
        withSecret[std::string(signature::kANSWER_SECRET)] = newSecret;
        answer = withSecret.dump();
    }
    return { .Status = 200, .Body = std::move(answer), .ContentType = isForm ? "text/plain" : "application/json" };
}

}
