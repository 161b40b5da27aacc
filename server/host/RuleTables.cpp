/*
 * Gives GameTables::Load a callback that turns a table id into a path under the resource folder
 * and returns that JSON file's whole text, or nothing when it cannot be opened.
 */
#include "server/host/RuleTables.h"
#include "data/ServerTableManager.h"
#include "engine/core/Log.h"
#include <fstream>
#include <sstream>

namespace game::host {

bool LoadRuleTables(const std::string& resourceFolder, GameTables& tables)
{
    // Only ever cleared, so one missing file makes the result false.
    bool complete = true;
    tables.Load(ServerTableManager::kTABLES, [&](kTABLE table) -> std::optional<std::string> {
        const std::string path = resourceFolder + "/" + ServerTableManager::ResourcePath(table) + ".json";
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            engine::Log::Error("quillory-server - the rule table {} is missing", path);
            complete = false;
            return std::nullopt;
        }
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    });
    return complete;
}

}
