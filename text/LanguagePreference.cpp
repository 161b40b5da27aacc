/*
 * Reads and writes the language choice as one string under kKey, without validating it.
 */
#include "text/LanguagePreference.h"
#include "shell/PreferenceManager.h"

namespace game::LanguagePreference {

std::string Load() { return PreferenceManager::Instance()->LoadString(kKey, ""); }

bool Save(std::string_view language) { return PreferenceManager::Instance()->SaveString(kKey, language); }

}
