/*
 * Parses the current language name into an enumeration value; a name that does not parse is logged
 * and handed back as none, which callers must handle.
 */
#include "text/LocalizationExtension.h"
#include "engine/core/Log.h"

namespace game {

std::optional<SystemLanguage> LocalizationExtension::GetCurrentSystemLanguage(const LocalizationSettings& settings)
{
    std::string language = settings.GetCurrentLanguage();
    auto value = engine::EnumParse<SystemLanguage>(language);
    if (!value)
        engine::Log::Warning("LocalizationExtension::GetCurrentSystemLanguage - {} is not a platform language", language);
    return value;
}

}
