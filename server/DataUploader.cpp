/*
 * Builds the JSON bodies of the table check and the table upload and sends both through one
 * coroutine, which waits for the outcome and hands it to an optional handler.
 */
#include "server/DataUploader.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "server/NetworkManager.h"

namespace game {

void DataUploader::ReqCheckServerTable(int32_t serverVersion, std::function<void(std::string result)> callback)
{
    const engine::Json body = { { "SERVER_VERSION", serverVersion } };
    StartTask(Complete(NetworkManager::Instance()->Transport().SendBodyForText(kFUNCTION_CHECK, body),
        [callback = std::move(callback)](std::string result, bool isError) {
            engine::Log::Info("Result = {}, isError = {}", result, isError ? "True" : "False");
            // A failed or empty answer is logged but does not reach the callback, so a caller
            // can't use the callback as a sign that the request has ended.
            if (!isError && !result.empty() && callback)
                callback(std::move(result));
        }));
}

void DataUploader::ReqUploadServerTable(int32_t serverVersion, const std::map<std::string, std::string>& tables)
{
    // Each table goes in as a JSON string holding its text, not as parsed JSON.
    engine::Json table = engine::Json::object();
    for (const auto& [name, text] : tables)
        table[name] = text;
    const engine::Json body = { { "SERVER_VERSION", serverVersion }, { "TABLE", std::move(table) } };
    StartTask(Complete(NetworkManager::Instance()->Transport().SendBodyForText(kFUNCTION_UPLOAD, body), {}));
}

engine::Task DataUploader::Complete(std::unique_ptr<PendingServerRequest> pending, std::function<void(std::string result, bool isError)> done)
{
    std::optional<ServerOutcome> outcome;
    co_await AwaitOutcome(*pending, outcome);
    // The upload passes an empty handler, so its outcome is dropped here.
    if (done)
        done(std::move(outcome->Text), outcome->IsError());
}

QUILL_REGISTER_COMPONENT(DataUploader)

}
