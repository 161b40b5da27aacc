#pragma once
// What the current run knows of the server side: the clock base, the versions allowed and in use.
// Never saved; built when the content-download screen starts.
#include "engine/core/Record.h"
#include <string>
#include <vector>

namespace game {

/// The versions of the server tables, the content bundles and the app.
struct VersionData {
    int32_t SERVER_VERSION { 0 };
    int32_t BUNDLE_VERSION { 0 };
    int32_t VERSION_CODE { 0 };
    QUILL_RECORD(VersionData, SERVER_VERSION, BUNDLE_VERSION, VERSION_CODE)
};

/// The run's server information. DT is the base of the game clock; REVIEW_VERSION equal to the app
/// version puts the app in store-review mode.
struct ServerData {
    int64_t DT { 0 };
    int32_t ESSENTIAL_VERSION { 0 };
    int32_t REVIEW_VERSION { 0 };
    std::string URL;
    VersionData VERSION;
    /// Notice records as the notice popup reads them; empty in this game, which has no notice server.
    std::vector<engine::Json> NOTICE;
    QUILL_RECORD(ServerData, DT, ESSENTIAL_VERSION, REVIEW_VERSION, URL, VERSION, NOTICE)
};

}
