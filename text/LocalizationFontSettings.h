#pragma once
// Which fonts each language is drawn with: an authored record (the resource
// "LocalizationFontSettings.json") loaded once and kept for the run.
#include "engine/ui/text/FontCache.h"
#include "text/LocalizationFontData.h"
#include <optional>
#include <string_view>
#include <vector>

namespace game {

struct LocalizationFontSettings {
    std::vector<LocalizationFontData> m_List;
    /// Whose fonts a language without an entry of its own uses.
    std::string m_DefaultLanguage { "English" };

    QUILL_RECORD(LocalizationFontSettings, m_List, m_DefaultLanguage)

    /// The run's record, read from the resource folder on first use (an empty one, logged, when it is
    /// missing or malformed).
    static LocalizationFontSettings& Instance();
    /// Replaces the run's record; none makes the next Instance() read the resource again.
    static void SetInstance(std::optional<LocalizationFontSettings> settings);
    static std::optional<LocalizationFontSettings> FromJson(std::string_view json, std::string_view sourceName);

    /// The font of the current language and weight: the entry of the current language, else the entry
    /// of m_DefaultLanguage; none when neither exists or the weight is not one of the three.
    std::optional<FontData> GetFont(FontType type) const;
    /// The same for a given language.
    std::optional<FontData> GetFontOf(std::string_view language, FontType type) const;

    /// The faces a label takes characters from that its own face lacks (a Korean name in an English
    /// game, Latin digits in Thai): the language's regular face first, then those of the other listed
    /// languages in list order, each face once, each with its language's bold face.
    std::vector<engine::FallbackFace> FallbackChainFor(std::string_view language) const;
    /// Gives the shared font cache the chain of the current language (the run's language is decided).
    void ApplyFallbackChain() const;

    static constexpr const char* kResourcePath = "LocalizationFontSettings.json";
};

}
