/*
 * Decides which language the run uses and maps arbitrary names onto supported ones.
 * GetCurrentLanguage tries the command line, the saved preference and the device in turn, and
 * CheckLanguage maps the first and the last of these. SetLanguage stores a name already mapped
 * that way. The upper-cased result selects the text column when tables are loaded.
 */
#include "text/LocalizationSettings.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/platform/AppOptions.h"
#include "text/LanguagePreference.h"
#include "text/SettingsResource.h"
#include <algorithm>

namespace game {

LocalizationSettings& LocalizationSettings::Instance() { return SettingsInstance<LocalizationSettings>::Get(); }

void LocalizationSettings::SetInstance(std::optional<LocalizationSettings> settings)
{
    SettingsInstance<LocalizationSettings>::Set(std::move(settings));
}

std::optional<LocalizationSettings> LocalizationSettings::FromJson(std::string_view json, std::string_view sourceName)
{
    auto settings = ReadSettingsJson<LocalizationSettings>(json, sourceName);
    // This only warns, and the record is still returned. An empty list also ends up here, with
    // "English" as the reported default.
    if (settings && std::none_of(settings->m_List.begin(), settings->m_List.end(), [](auto& d) { return d.m_IsDefault; }))
        engine::Log::Warning("LocalizationSettings::FromJson - {} marks no default language; {} is used",
            sourceName, settings->GetDefaultLanguage());
    return settings;
}

std::string LocalizationSettings::GetCurrentLanguage() const
{
    // The command line pins the language for one run (tests, screenshots) and is never saved.
    const std::string& runLanguage = engine::AppOptions::Current().Language;
    if (!runLanguage.empty())
        return CheckLanguage(runLanguage);
    std::string saved = LanguagePreference::Load();
    if (!saved.empty())
        return saved;
    return CheckLanguage(engine::Device::SystemLanguage());
}

std::string LocalizationSettings::GetColumnKey() const { return ColumnKeyOf(GetCurrentLanguage()); }

void LocalizationSettings::SetLanguage(std::string_view name) const
{
    // The name is compared before it is mapped, so an unsupported name gets past this check and
    // the default language is saved in its place.
    if (IsCurrentLanguage(name))
        return;
    LanguagePreference::Save(CheckLanguage(name));
}

std::string LocalizationSettings::CheckLanguage(std::string_view name) const
{
    auto inUnknownList = [this](std::string_view language) {
        for (auto& data : m_UnknownLanguageList)
            if (data.Name() == language)
                return true;
        return false;
    };
    // "Unknown" is handled before the lists, and the culture name is looked up only among the
    // unknown languages, not in m_List.
    if (name == "Unknown") {
        // "Filipino (Philippines)" → "Filipino".
        std::string culture = engine::Device::CultureName();
        // Without a space, find gives npos and substr keeps the whole name.
        std::string language = culture.substr(0, culture.find(' '));
        return inUnknownList(language) ? language : GetDefaultLanguage();
    }
    for (auto& data : m_List)
        if (data.m_Language == name)
            return std::string(name);
    if (inUnknownList(name))
        return std::string(name);
    return GetDefaultLanguage();
}

std::string LocalizationSettings::GetDefaultLanguage() const
{
    for (auto& data : m_List)
        if (data.m_IsDefault)
            return data.m_Language;
    // The empty check comes first because front() on an empty vector is undefined.
    return m_List.empty() ? std::string("English") : m_List.front().m_Language;
}

std::string ColumnKeyOf(std::string_view language)
{
    std::string key(language);
    // Bytes outside a to z pass through unchanged.
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return key;
}

}
