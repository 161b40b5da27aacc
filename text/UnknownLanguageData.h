#pragma once
// A language the platform does not name itself but that a device may report through its regional
// culture ("Malay (Malaysia)"); the settings record lists the ones the game supports that way.
#include "engine/core/Enum.h"
#include "engine/core/Record.h"

namespace game {

struct UnknownLanguageData {
    QUILL_NESTED_ENUM(kLANGUAGE, Albanian, Amharic, Armenian, Assamese, Azerbaijani, Bangla, Bosnian, Croatian,
        Filipino, Galician, Hausa, Hawaiian, Hindi, Irish, Kalaallisut, Kazakh, Khmer, Kyrgyz, Macedonian, Malay,
        Mongolian, Nepali, Oromo, Pashto, Persian, Romansh, Serbian, Sinhala, Somali, Tibetan, Tigrinya, Turkmen,
        Urdu, Uzbek, Welsh, Yoruba)

    kLANGUAGE m_Language { kLANGUAGE::Albanian };

    /// The language's name as saved and compared ("Malay").
    std::string_view Name() const { return engine::EnumName(m_Language); }

    QUILL_RECORD(UnknownLanguageData, m_Language)
};

// Saved settings records store these numbers: they must never move.
static_assert(int(UnknownLanguageData::kLANGUAGE::Filipino) == 8 && int(UnknownLanguageData::kLANGUAGE::Malay) == 19
    && int(UnknownLanguageData::kLANGUAGE::Yoruba) == 35);

}
