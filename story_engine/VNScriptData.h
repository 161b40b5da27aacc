#pragma once
// The line of dialogue of a story step: speaker, typing, box type and the line in nine languages.
#include "engine/core/Record.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// One line of dialogue (the SCRIPT of a step), performed by the dialogue layer.
struct VNScriptData {
    QUILL_NESTED_ENUM_VALUES(kTYPE, (CenterTalkBox, 0), (BottomTalkBox, 1), (NoneTalkBox, 2))

    float SPEED { 0.f };
    int32_t SELECT_TYPE { 0 };
    int32_t NAME_CODE { 0 };
    int32_t FACE_CHIP { 0 };
    std::string KOREAN;
    std::string ENGLISH;
    std::string GERMAN;
    std::string FRENCH;
    std::string SPANISH;
    std::string PORTUGUESE;
    std::string INDONESIAN;
    std::string THAI;
    std::string CHINESE;
    bool AUTO { false };
    kTYPE TYPE { kTYPE::CenterTalkBox };

    QUILL_RECORD(VNScriptData, SPEED, SELECT_TYPE, NAME_CODE, FACE_CHIP, KOREAN, ENGLISH, GERMAN, FRENCH,
        SPANISH, PORTUGUESE, INDONESIAN, THAI, CHINESE, AUTO, TYPE)

    /// The line in the current script language (see SetScriptLanguage). No fall-back: a listed
    /// language whose field is empty gives the empty string, which shows no dialogue box.
    const std::string& Script() const { return this->*ColumnOf(CurrentScriptLanguage()); }
    /// Replaces the line of the current language only (the player's name is put into lines so).
    void SetScript(std::string text) { this->*ColumnOf(CurrentScriptLanguage()) = std::move(text); }

    /// The field of a language column key ("KOREAN", "THAI", ...); any other key selects ENGLISH.
    static std::string VNScriptData::*ColumnOf(std::string_view languageKey);
    /// Sets the column key of the current language, the upper-case English name of the language as
    /// the text settings name it ("KOREAN"). Set when the language is chosen; "ENGLISH" until then.
    static void SetScriptLanguage(std::string_view languageKey);
    static std::string_view CurrentScriptLanguage();
};

}
