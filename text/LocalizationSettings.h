#pragma once
// Which language this run shows: the player's saved choice, else the device's language mapped onto the
// supported set, else the default. The record itself is authored data (the resource
// "LocalizationSettings.json"), loaded once and kept for the whole run.
#include "text/LocalizationData.h"
#include "text/UnknownLanguageData.h"
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LocalizationSettings {
    /// The supported languages, in the order the language chooser shows them.
    std::vector<LocalizationData> m_List;
    /// Languages recognised through the device's regional culture when the platform reports "Unknown".
    std::vector<UnknownLanguageData> m_UnknownLanguageList;

    QUILL_RECORD(LocalizationSettings, m_List, m_UnknownLanguageList)

    /// The settings of the run, read from the resource folder on first use. A missing or unreadable
    /// record is logged and leaves an empty one (every language then falls back to English).
    static LocalizationSettings& Instance();
    /// Replaces the run's settings (tests, and a restart that must read the resource again: pass none).
    static void SetInstance(std::optional<LocalizationSettings> settings);

    /// Reads a settings record from JSON text; none (logged with `sourceName`) when it is malformed.
    static std::optional<LocalizationSettings> FromJson(std::string_view json, std::string_view sourceName);

    /// The language of this run: a --language override first (never saved), then the saved choice as
    /// it stands, then CheckLanguage of the device language. Not cached: the preference is read each time.
    std::string GetCurrentLanguage() const;
    bool IsCurrentLanguage(std::string_view name) const { return GetCurrentLanguage() == name; }
    /// The member name of the current language's column in text and script files ("KOREAN").
    std::string GetColumnKey() const;

    /// Saves CheckLanguage(name) as the player's choice unless `name` is already the current language.
    /// Reloads nothing: the caller restarts the game so that every table is read again.
    void SetLanguage(std::string_view name) const;
    /// Maps a platform language name onto what the game runs in (see the README for the order).
    std::string CheckLanguage(std::string_view name) const;
    /// The first entry marked default; the first entry when none is marked; "English" for an empty list.
    std::string GetDefaultLanguage() const;

    const std::vector<LocalizationData>& GetLanguageDataList() const { return m_List; }
    const std::vector<UnknownLanguageData>& GetUnknownLanguageDataList() const { return m_UnknownLanguageList; }

    static constexpr const char* kResourcePath = "LocalizationSettings.json";
};

/// The upper-case (ASCII, invariant) form of a language name: its column key.
std::string ColumnKeyOf(std::string_view language);

}
