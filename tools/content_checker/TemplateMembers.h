#pragma once
// Finds values in a screen template by member name, wherever they sit in its node tree.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace checker {

/// Every object member named `key` anywhere under `node`, in document order.
std::vector<const nlohmann::json*> FindMembers(const nlohmann::json& node, const std::string& key);

}
