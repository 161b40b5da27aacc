/*
 * Links language keys to string members, so that one process-wide setting decides which text
 * column lines read and write.
 */
#include "story_engine/VNScriptData.h"
#include <array>
#include <utility>

namespace game {

namespace {

constexpr std::array<std::pair<std::string_view, std::string VNScriptData::*>, 9> kColumns { {
    { "KOREAN", &VNScriptData::KOREAN },
    { "ENGLISH", &VNScriptData::ENGLISH },
    { "GERMAN", &VNScriptData::GERMAN },
    { "FRENCH", &VNScriptData::FRENCH },
    { "SPANISH", &VNScriptData::SPANISH },
    { "PORTUGUESE", &VNScriptData::PORTUGUESE },
    { "INDONESIAN", &VNScriptData::INDONESIAN },
    { "THAI", &VNScriptData::THAI },
    { "CHINESE", &VNScriptData::CHINESE },
} };

// Always one of the keys above: the view never dangles, whatever the caller's string was.
std::string_view g_CurrentColumn = "ENGLISH";

}

// Matching is exact, upper case included: "THAI" gives the THAI field, "thai" gives ENGLISH.
std::string VNScriptData::*VNScriptData::ColumnOf(std::string_view languageKey)
{
    for (auto& [key, field] : kColumns)
        if (key == languageKey)
            return field;
    return &VNScriptData::ENGLISH;
}

void VNScriptData::SetScriptLanguage(std::string_view languageKey)
{
    // Resetting first makes an unknown key select ENGLISH instead of keeping the previous
    // language; the loop then stores the table's `key`, not the caller's view.
    g_CurrentColumn = "ENGLISH";
    for (auto& [key, field] : kColumns)
        if (key == languageKey)
            g_CurrentColumn = key;
}

std::string_view VNScriptData::CurrentScriptLanguage() { return g_CurrentColumn; }

}
