#pragma once
// The player's saved language choice, kept under the preference key "Quillory_Localization".
// FIXME: reads and writes engine::PreferenceStore::Default() directly; route both functions through
// the shell's PreferenceManager (LoadString / SaveString) once it is in the tree.
#include <string>
#include <string_view>

namespace game::LanguagePreference {

inline constexpr const char* kKey = "Quillory_Localization";

/// The saved choice; empty when nothing is saved or no preference store is open.
std::string Load();
/// Saves the choice; false (logged) when no store is open or the save failed.
bool Save(std::string_view language);

}
