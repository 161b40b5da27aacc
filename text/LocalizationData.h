#pragma once
// One supported language of the settings record, and the text codes of the languages' display names.
#include "engine/core/Record.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// A language the game ships texts for, named by its English name ("Korean", "English", …).
struct LocalizationData {
    std::string m_Language;
    /// The first entry so marked is the language of devices whose language is not supported.
    bool m_IsDefault { false };

    /// The bundle text code of a supported language's display name (for the language chooser); 0
    /// for a name that has none.
    static int32_t DisplayNameTextCode(std::string_view language);

    QUILL_RECORD(LocalizationData, m_Language, m_IsDefault)
};

}
