#include "text/LanguagePreference.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace game::LanguagePreference {

std::string Load()
{
    auto* store = engine::PreferenceStore::Default();
    return store ? store->GetString(kKey, "") : std::string();
}

bool Save(std::string_view language)
{
    auto* store = engine::PreferenceStore::Default();
    if (!store) {
        engine::Log::Error("LanguagePreference::Save - no preference store is open; the language {} is not saved", language);
        return false;
    }
    return store->SetString(kKey, language);
}

}
