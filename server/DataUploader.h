#pragma once
// DataUploader: the content tools' link to the game server's rule tables: asks which tables a server
// version holds and uploads new ones. The game itself never calls it. Requests go through the run's
// transport (so nowhere without a configured server) and end when the server answers with a non-empty
// text or fails. Reached as DataUploader::Instance().
#include "engine/tasks/Task.h"
#include "server/ServerTransport.h"
#include "shell/SingletonSceneObject.h"
#include <functional>
#include <map>
#include <string>

namespace game {

class DataUploader : public SingletonSceneObject<DataUploader> {
    QUILL_CLASS(DataUploader, SingletonSceneObject<DataUploader>)
public:
    /// The endpoints of the two requests.
    static constexpr std::string_view kFUNCTION_CHECK = "table_check";
    static constexpr std::string_view kFUNCTION_UPLOAD = "table_upload";

    /// Sends {"SERVER_VERSION"}; logs the answer and, when there is one, hands it to `callback`.
    void ReqCheckServerTable(int32_t serverVersion, std::function<void(std::string result)> callback);
    /// Sends {"SERVER_VERSION", "TABLE": {name → table text}} in name order; nothing follows.
    void ReqUploadServerTable(int32_t serverVersion, const std::map<std::string, std::string>& tables);

private:
    engine::Task Complete(std::unique_ptr<PendingServerRequest> pending, std::function<void(std::string result, bool isError)> done);
};

}
