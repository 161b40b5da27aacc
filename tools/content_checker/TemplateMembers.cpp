#include "TemplateMembers.h"

namespace checker {

namespace {
void Collect(const nlohmann::json& node, const std::string& key, std::vector<const nlohmann::json*>& found)
{
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (name == key)
                found.push_back(&value);
            Collect(value, key, found);
        }
    } else if (node.is_array()) {
        for (const auto& value : node)
            Collect(value, key, found);
    }
}
}

std::vector<const nlohmann::json*> FindMembers(const nlohmann::json& node, const std::string& key)
{
    std::vector<const nlohmann::json*> found;
    Collect(node, key, found);
    return found;
}

}
