#pragma once
// The player's saved language choice, kept under the preference key "Quillory_Localization".
// Goes through the shell's PreferenceManager, so it uses whichever store the game opened.
#include <string>
#include <string_view>

namespace game::LanguagePreference {

inline constexpr const char* kKey = "Quillory_Localization";

/// The saved choice; empty when nothing is saved or no preference store is open.
std::string Load();
/// Saves the choice; false (logged by PreferenceManager) when no store is open or the save failed.
bool Save(std::string_view language);

}
