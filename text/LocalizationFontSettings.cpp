#include "text/LocalizationFontSettings.h"
#include "text/LocalizationSettings.h"
#include "text/SettingsResource.h"
#include <algorithm>

namespace game {

std::optional<FontData> LocalizationFontData::GetFont(FontType type) const
{
    switch (type) {
    case FontType::Light: return m_FontOfLight;
    case FontType::Medium: return m_FontOfMedium;
    case FontType::Bold: return m_FontOfBold;
    }
    return std::nullopt;
}

LocalizationFontSettings& LocalizationFontSettings::Instance() { return SettingsInstance<LocalizationFontSettings>::Get(); }

void LocalizationFontSettings::SetInstance(std::optional<LocalizationFontSettings> settings)
{
    SettingsInstance<LocalizationFontSettings>::Set(std::move(settings));
}

std::optional<LocalizationFontSettings> LocalizationFontSettings::FromJson(std::string_view json, std::string_view sourceName)
{
    return ReadSettingsJson<LocalizationFontSettings>(json, sourceName);
}

std::optional<FontData> LocalizationFontSettings::GetFont(FontType type) const
{
    return GetFontOf(LocalizationSettings::Instance().GetCurrentLanguage(), type);
}

std::optional<FontData> LocalizationFontSettings::GetFontOf(std::string_view language, FontType type) const
{
    // If a language is listed twice, its first entry wins.
    auto find = [this](std::string_view name) -> const LocalizationFontData* {
        for (auto& data : m_List)
            if (data.m_Language == name)
                return &data;
        return nullptr;
    };
    const LocalizationFontData* data = find(language);
    if (!data)
        data = find(m_DefaultLanguage);
    if (!data)
        return std::nullopt;
    // The fallback works per language, not per weight: an entry whose path for this weight is
    // empty is still returned.
    return data->GetFont(type);
}

std::vector<engine::FallbackFace> LocalizationFontSettings::FallbackChainFor(std::string_view language) const
{
    std::vector<engine::FallbackFace> chain;
    auto add = [&chain](const LocalizationFontData& data) {
        engine::FallbackFace face { { data.m_FontOfMedium.m_Path, data.m_FontOfMedium.m_FaceIndex },
            { data.m_FontOfBold.m_Path, data.m_FontOfBold.m_FaceIndex } };
        bool known = std::any_of(chain.begin(), chain.end(), [&face](const engine::FallbackFace& f) { return f.Regular == face.Regular; });
        if (!face.Regular.IsEmpty() && !known)
            chain.push_back(std::move(face));
    };
    for (const LocalizationFontData& data : m_List)
        if (data.m_Language == language)
            add(data);
    for (const LocalizationFontData& data : m_List)
        add(data);
    return chain;
}

void LocalizationFontSettings::ApplyFallbackChain() const
{
    std::vector<engine::FallbackFace> chain = FallbackChainFor(LocalizationSettings::Instance().GetCurrentLanguage());
    // Without font settings the engine's own chain (the same Noto faces) stays.
    if (!chain.empty())
        engine::FontCache::Shared().SetFallbackFaces(std::move(chain));
}

}
