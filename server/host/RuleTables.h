#pragma once
// The rule tables the game server plays by: the same files the device carries in its resource folder
// (assets/resources/ServerData/Server/<TABLE>.json).
#include "data/GameTables.h"
#include <string>

namespace game::host {

/// Loads the rule tables from `resourceFolder`; false (logged) when a table file is missing.
bool LoadRuleTables(const std::string& resourceFolder, GameTables& tables);

}
