#pragma once
// A fixture for the text tests: its own preference store (test name plus pid, since CTest runs tests in
// parallel) as the process-wide one, the device locale and the command line pinned, settings that list
// Malay among the unknown-culture languages, and everything put back afterwards.
#include "engine/platform/AppOptions.h"
#include "engine/storage/PreferenceStore.h"
#include "text/LanguagePreference.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

inline constexpr const char* kFixtureSettings = R"({
  "m_List": [
    { "m_Language": "Korean", "m_IsDefault": false },
    { "m_Language": "English", "m_IsDefault": true },
    { "m_Language": "Thai", "m_IsDefault": false }
  ],
  "m_UnknownLanguageList": [ { "m_Language": "Malay" } ]
})";

class TextFixture : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_Folder = std::filesystem::path(testing::TempDir())
            / fmt::format("quillory-text-{}-{}-{}", info->test_suite_name(), info->name(), getpid());
        std::filesystem::remove_all(m_Folder);
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Folder / "preferences.db"));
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
        std::filesystem::remove_all(m_Folder);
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

    std::filesystem::path m_Folder;
    std::optional<std::string> m_SavedLocale;
    engine::AppOptions m_SavedOptions;
};
