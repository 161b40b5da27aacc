#pragma once
// The current language as a value of the platform's language enumeration, for code that switches over
// the supported languages (the per-language columns of scripts and tables).
#include "engine/core/Enum.h"
#include "text/LocalizationSettings.h"
#include <optional>

namespace game {

/// The language names the device reports (engine::Device::SystemLanguage), "Unknown" included.
QUILL_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak,
    Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, Unknown)

struct LocalizationExtension {
    /// The current language converted by name; none (logged as a warning) for a language of the
    /// unknown list, which the platform enumeration does not name.
    static std::optional<SystemLanguage> GetCurrentSystemLanguage(const LocalizationSettings& settings);
};

}
