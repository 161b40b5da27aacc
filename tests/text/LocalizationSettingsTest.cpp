/*
 * Checks which language a run uses and what gets saved. The tests feed three sources through the
 * fixture's helpers, the command line, the saved preference and the device locale, and read the
 * outcome back from Settings(). The command line wins over the saved choice, which wins over the
 * device. Names from the command line and from SetLanguage are checked against the supported
 * languages, whereas a saved name is taken as it is. The remaining tests cover reading a settings
 * record, the shipped list and the conversion to the platform's language enum.
 */
#include "TextFixture.h"
#include "engine/core/Log.h"
#include "text/LocalizationExtension.h"

using game::LocalizationSettings;

namespace {

class LocalizationSettingsTest : public TextFixture { };

TEST_F(LocalizationSettingsTest, WithoutASavedChoiceTheDeviceLanguageDecidesAndNothingIsSaved)
{
    SetDeviceLocale("ko_KR.UTF-8");
    EXPECT_EQ(Settings().GetCurrentLanguage(), "Korean");
    // The column key is the language name in capitals, as the text tables spell their columns.
    EXPECT_EQ(Settings().GetColumnKey(), "KOREAN");
    EXPECT_TRUE(Settings().IsCurrentLanguage("Korean"));
    EXPECT_FALSE(Settings().IsCurrentLanguage("korean"));

    // Japanese is not supported: the default, still without saving anything.
    SetDeviceLocale("ja_JP.UTF-8");
    EXPECT_EQ(Settings().GetCurrentLanguage(), "English");
    EXPECT_FALSE(HasSavedLanguage());
}

TEST_F(LocalizationSettingsTest, ASavedChoiceWinsOverTheDeviceAndIsReturnedAsItStands)
{
    SetDeviceLocale("ko_KR.UTF-8");
    ASSERT_TRUE(game::LanguagePreference::Save("Thai"));
    EXPECT_EQ(Settings().GetCurrentLanguage(), "Thai");
    // A saved language the settings no longer list is still the run's language (its columns read empty).
    ASSERT_TRUE(game::LanguagePreference::Save("German"));
    EXPECT_EQ(Settings().GetCurrentLanguage(), "German");
    EXPECT_EQ(Settings().GetColumnKey(), "GERMAN");
}

TEST_F(LocalizationSettingsTest, TheCommandLineLanguageHoldsForOneRunAndSavesNothing)
{
    SetDeviceLocale("ko_KR.UTF-8");
    SetRunLanguage("Thai");
    EXPECT_EQ(Settings().GetCurrentLanguage(), "Thai");
    EXPECT_FALSE(HasSavedLanguage());

    // Saving during such a run reaches the store but not the run: the command line keeps its rank
    // until it is taken away below.
    ASSERT_TRUE(game::LanguagePreference::Save("Korean"));
    EXPECT_EQ(Settings().GetCurrentLanguage(), "Thai");
    EXPECT_EQ(SavedLanguage(), "Korean");
    // An unsupported name on the command line runs in the default rather than in empty texts.
    SetRunLanguage("Japanese");
    EXPECT_EQ(Settings().GetCurrentLanguage(), "English");

    // An empty name counts as no command line language, so the sources below it decide again.
    SetRunLanguage("");
    EXPECT_EQ(Settings().GetCurrentLanguage(), "Korean");
}

TEST_F(LocalizationSettingsTest, CheckLanguageMapsListedUnknownCultureAndUnlistedLanguages)
{
    struct Case {
        const char* Name;
        const char* Locale;   // the device's, which decides the culture of "Unknown"
        const char* Expected;
    };
    const Case cases[] = {
        { "Thai", "en_US.UTF-8", "Thai" },           // listed
        { "Korean", "th_TH.UTF-8", "Korean" },       // listed, whatever the device says
        { "Unknown", "ms_MY.UTF-8", "Malay" },       // "Malay (Malaysia)", Malay in the unknown list
        { "Unknown", "fil_PH.UTF-8", "English" },    // "Filipino (Philippines)", not in the list
        { "Unknown", "C", "English" },               // no culture at all
        { "Malay", "en_US.UTF-8", "Malay" },         // an unknown-list name given directly
        { "Japanese", "ja_JP.UTF-8", "English" },    // unlisted → the default
        { "korean", "en_US.UTF-8", "English" },      // names compare exactly
        { "", "en_US.UTF-8", "English" },
    };
    for (const auto& c : cases) {
        // The locale is set for each row because it stays in the environment; a row that relied on
        // the one before would change its meaning when the rows are reordered.
        SetDeviceLocale(c.Locale);
        EXPECT_EQ(Settings().CheckLanguage(c.Name), c.Expected) << c.Name << " on " << c.Locale;
    }

    // The same through the device: a Malaysian phone reports "Unknown" and runs in Malay.
    SetDeviceLocale("ms_MY.UTF-8");
    // "Malay" is only in the fixture's unknown list, not in m_List, and still becomes the run's
    // language with its own column.
    EXPECT_EQ(Settings().GetCurrentLanguage(), "Malay");
    EXPECT_EQ(Settings().GetColumnKey(), "MALAY");
    EXPECT_FALSE(HasSavedLanguage());
}

TEST_F(LocalizationSettingsTest, SetLanguageSavesOnlyAChangeAndSavesItChecked)
{
    SetDeviceLocale("ko_KR.UTF-8");
    // The device already makes Korean the current language, so choosing it is no change and the
    // store stays empty; the language goes on following the device.
    Settings().SetLanguage("Korean");
    EXPECT_FALSE(HasSavedLanguage());

    Settings().SetLanguage("Thai");
    EXPECT_EQ(SavedLanguage(), "Thai");
    EXPECT_EQ(Settings().GetCurrentLanguage(), "Thai");

    // The name is checked before it is stored: "Japanese" becomes the default "English", which
    // differs from the current "Thai" and is therefore saved.
    Settings().SetLanguage("Japanese");
    EXPECT_EQ(SavedLanguage(), "English");
}

TEST_F(LocalizationSettingsTest, SettingsRecordsWithoutADefaultOrMalformedAreHandled)
{
    engine::LogCapture log;
    // The second argument only names the source in log messages. With no entry marked as default
    // the first one listed is used, here Thai, and a warning is logged instead of refusing the
    // record.
    auto noDefault = LocalizationSettings::FromJson(R"({"m_List":[{"m_Language":"Thai"},{"m_Language":"Korean"}]})", "no-default.json");
    ASSERT_TRUE(noDefault);
    EXPECT_EQ(noDefault->GetDefaultLanguage(), "Thai");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no-default.json"));
    // With an empty list there is no first entry to take, and the answer is English.
    EXPECT_EQ(LocalizationSettings {}.GetDefaultLanguage(), "English");

    EXPECT_FALSE(LocalizationSettings::FromJson("{ \"m_List\": [", "cut.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cut.json"));
    // This is well-formed JSON, but one unknown language name is enough to refuse the whole
    // record. The differing source names let a single log capture tell the two errors apart.
    EXPECT_FALSE(LocalizationSettings::FromJson(R"({"m_UnknownLanguageList":[{"m_Language":"Klingon"}]})", "bad-member.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad-member.json"));
}

TEST_F(LocalizationSettingsTest, TheShippedSettingsListTheNineLanguagesWithEnglishAsDefault)
{
    // Clearing the fixture's record makes the next Settings() call read the shipped one.
    LocalizationSettings::SetInstance(std::nullopt);
    std::vector<std::string> names;
    for (auto& data : Settings().GetLanguageDataList())
        names.push_back(data.m_Language);
    // Comparing vectors also pins the order of the list, not just its members.
    EXPECT_EQ(names, (std::vector<std::string> { "Korean", "English", "German", "French", "Spanish", "Portuguese",
                         "Indonesian", "Thai", "Chinese" }));
    EXPECT_EQ(Settings().GetDefaultLanguage(), "English");
    EXPECT_TRUE(Settings().GetUnknownLanguageDataList().empty());
    // Code 0 means that a language has no text for its own name, so a language added to the
    // settings needs such a code as well.
    for (auto& name : names)
        EXPECT_NE(game::LocalizationData::DisplayNameTextCode(name), 0) << name;
}

TEST_F(LocalizationSettingsTest, CurrentSystemLanguageConvertsPlatformNamesOnly)
{
    SetRunLanguage("Korean");
    EXPECT_EQ(game::LocalizationExtension::GetCurrentSystemLanguage(Settings()), game::SystemLanguage::Korean);
    // Malay is accepted as a run language through the fixture's unknown list but has no
    // counterpart in SystemLanguage, so the conversion gives nothing and warns with the name.
    SetRunLanguage("Malay");
    engine::LogCapture log;
    EXPECT_EQ(game::LocalizationExtension::GetCurrentSystemLanguage(Settings()), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Malay"));
}

}
