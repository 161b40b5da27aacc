#include "engine/device/Device.h"
#include "engine/storage/PreferenceStore.h"
#include "support/KeptProcessState.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using engine::Device;

// The encoding and the modifier do not count: de_DE.UTF-8@euro gives the same answer as de_DE
// would. Codes without an entry, such as xx_YY, fall back to the same invariant culture as the C
// locale.
TEST(Device, LanguageAndCultureFromLocale)
{
    struct Case {
        const char* Locale;
        const char* Language;
        const char* Culture;
    };
    Case cases[] = {
        { "ko_KR.UTF-8", "Korean", "Korean (South Korea)" },
        { "en_US.UTF-8", "English", "English (United States)" },
        { "pt_BR", "Portuguese", "Portuguese (Brazil)" },
        { "zh_CN.UTF-8", "Chinese", "Chinese (China)" },
        { "th_TH.UTF-8", "Thai", "Thai (Thailand)" },
        { "id_ID.UTF-8", "Indonesian", "Indonesian (Indonesia)" },
        { "de_DE.UTF-8@euro", "German", "German (Germany)" },
        { "ja_JP.UTF-8", "Japanese", "Japanese (Japan)" },
        // Languages the platform does not name come through as Unknown, their culture telling which.
        { "fil_PH.UTF-8", "Unknown", "Filipino (Philippines)" },
        { "ms_MY", "Unknown", "Malay (Malaysia)" },
        { "C", "Unknown", "Invariant Language (Invariant Country)" },
        { "xx_YY", "Unknown", "Invariant Language (Invariant Country)" },
    };
    for (auto& c : cases) {
        EXPECT_EQ(Device::LanguageOfLocale(c.Locale), c.Language) << c.Locale;
        EXPECT_EQ(Device::CultureOfLocale(c.Locale), c.Culture) << c.Locale;
    }
}

TEST(Device, LocaleVariablesInOrder)
{
    testsupport::KeptProcessState kept;
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_MESSAGES", "th_TH.UTF-8", 1);
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(Device::SystemLanguage(), "Thai");
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Device::SystemLanguage(), "Korean");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Device::SystemLanguage(), "English");
}

TEST(Device, IdentifierIsMadeOnceAndKept)
{
    auto dir = std::filesystem::path(testing::TempDir()) / ("device-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::string id;
    {
        // The store is closed at the end of this block, so the identifier read after reopening
        // must come from the file and not from memory.
        auto store = engine::PreferenceStore::Open(dir / "prefs.db");
        ASSERT_TRUE(store);
        id = Device::Identifier(*store);
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(Device::Identifier(*store), id);
    }
    auto reopened = engine::PreferenceStore::Open(dir / "prefs.db");
    EXPECT_EQ(Device::Identifier(*reopened), id);
    std::filesystem::remove_all(dir);
}

// Letters means ASCII letters, as the Korean sample is refused. Length counts as well: 65 times
// the letter a fails although each character is fine, while the 32 characters of a device
// identifier pass.
TEST(Device, AccountIdsAreLettersAndDigitsOnly)
{
    EXPECT_TRUE(Device::IsAcceptableAccountId("3f2a9c0d11e04b7e8a5d6c7b8a9f0e1d"));
    for (const char* bad : { "", "abc-def", "abc def", "../etc", "a'; DROP TABLE x;--", "한글" })
        EXPECT_FALSE(Device::IsAcceptableAccountId(bad)) << bad;
    EXPECT_FALSE(Device::IsAcceptableAccountId(std::string(65, 'a')));
}

TEST(Device, OnlyWebAndMailAddressesAreHandedOn)
{
    testsupport::KeptProcessState kept;
    setenv("QUILLORY_NO_OPEN", "1", 1);
    EXPECT_FALSE(Device::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(Device::LastOpenedURL(), "file:///etc/passwd") << "every address is logged and kept";
    EXPECT_FALSE(Device::OpenURL("https://example.org/help")) << "with openers turned off nothing opens";
}
