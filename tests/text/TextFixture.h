#pragma once
// A fixture for the text tests: its own preference store (in the folder StoreFolder gives each test) as
// the process-wide one, the device locale and the command line pinned, settings that list
// Malay among the unknown-culture languages, and everything put back afterwards.
#include "engine/platform/AppOptions.h"
#include "engine/storage/StoreFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "text/LanguagePreference.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"
#include <cstdlib>
#include <optional>
#include <string>

inline constexpr const char* kFixtureSettings = R"({
  "m_List": [
    { "m_Language": "Korean", "m_IsDefault": false },
    { "m_Language": "English", "m_IsDefault": true },
    { "m_Language": "Thai", "m_IsDefault": false }
  ],
  "m_UnknownLanguageList": [ { "m_Language": "Malay" } ]
})";

class TextFixture : public StoreFolder {
protected:
    void SetUp() override
    {
        StoreFolder::SetUp();
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(File()));
        ASSERT_NE(engine::PreferenceStore::Default(), nullptr);
        if (const char* locale = std::getenv("LC_ALL"))
            m_SavedLocale = locale;
        m_SavedOptions = engine::AppOptions::Current();
        auto settings = game::LocalizationSettings::FromJson(kFixtureSettings, "the fixture settings");
        ASSERT_TRUE(settings);
        game::LocalizationSettings::SetInstance(std::move(settings));
        SetDeviceLocale("en_US.UTF-8");
    }

    void TearDown() override
    {
        game::TextManager::DisposeObject();
        game::LocalizationSettings::SetInstance(std::nullopt);
        engine::AppOptions::SetCurrent(m_SavedOptions);
        if (m_SavedLocale)
            setenv("LC_ALL", m_SavedLocale->c_str(), 1);
        else
            unsetenv("LC_ALL");
        engine::PreferenceStore::SetDefault(nullptr);
        StoreFolder::TearDown();
    }

    /// What the device reports, through the locale as the engine reads it ("ko_KR.UTF-8", "ms_MY").
    static void SetDeviceLocale(const char* locale) { setenv("LC_ALL", locale, 1); }

    /// --language for this run.
    void SetRunLanguage(std::string language)
    {
        auto options = m_SavedOptions;
        options.Language = std::move(language);
        engine::AppOptions::SetCurrent(options);
    }

    static bool HasSavedLanguage() { return engine::PreferenceStore::Default()->HasKey(game::LanguagePreference::kKey); }
    static std::string SavedLanguage() { return game::LanguagePreference::Load(); }
    static const game::LocalizationSettings& Settings() { return game::LocalizationSettings::Instance(); }

    std::optional<std::string> m_SavedLocale;
    engine::AppOptions m_SavedOptions;
};
