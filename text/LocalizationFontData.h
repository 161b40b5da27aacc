#pragma once
// The three fonts of one language, and the font record itself: a font file and the face inside it
// (a collection such as NotoSansCJK-Regular.ttc holds the Korean and the Chinese faces side by side).
#include "engine/core/Enum.h"
#include "engine/core/Record.h"
#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// A font face: the file and the face's index in it (0 for a single-face file).
struct FontData {
    std::string m_Path;
    int32_t m_FaceIndex { 0 };

    QUILL_RECORD(FontData, m_Path, m_FaceIndex)
};

struct LocalizationFontData {
    QUILL_NESTED_ENUM(FontType, Light, Medium, Bold)

    std::string m_Language;
    FontData m_FontOfLight;
    FontData m_FontOfMedium;
    FontData m_FontOfBold;

    /// The font of a weight; none for a value outside the three.
    std::optional<FontData> GetFont(FontType type) const;

    QUILL_RECORD(LocalizationFontData, m_Language, m_FontOfLight, m_FontOfMedium, m_FontOfBold)
};

using FontType = LocalizationFontData::FontType;

}
