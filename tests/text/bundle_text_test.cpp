// The bundle text table read from a content bundle through the resource manager: the copy of the last
// table that loaded, kept in the data folder, and what the player reads when a newer table is refused
// or missing (that copy, or on a first start the app's shipped texts).
#include "data/GameCodes.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/assets/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/platform/AppOptions.h"
#include "engine/scene/Scene.h"
#include "shell/ResourceManager.h"
#include "text/LastTextTable.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include "support/TestBundleSource.h"

using namespace game;

namespace {

constexpr const char* kGoodTable = R"([{"INDEX": 7526, "SCRIPT": {"ENGLISH": "An error has occurred.", "KOREAN": "오류가 발생했어요."}}])";
// The smallest table that showed the fault: one good text, then one whose text is a number (in both
// languages these tests read, since a load checks the column of the current language).
constexpr const char* kOneMalformedText = R"([{"INDEX": 7526, "SCRIPT": {"ENGLISH": "Something new."}},
{"INDEX": 7527, "SCRIPT": {"ENGLISH": 5, "KOREAN": 5}}])";

class BundleTextTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        engine::Scene::SetCurrent(&m_Scene);
        m_OldData = engine::Device::DataFolder();
        engine::Device::SetDataFolder((m_Folder / "data").string());
        SetLanguage("English");
        TextManager::DisposeObject();
        m_OldSetting = ResourceManager::Instance()->Setting();
        AssetBundleSetting setting = m_OldSetting;
        setting.m_BundleType = AssetBundleSetting::kBUNDLE_TYPE::Server;
        ResourceManager::Instance()->SetSetting(setting);
        m_BundleSource.emplace([this](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
            m_Asked = std::string(bundle) + "|" + std::string(asset);
            for (const auto& [suffix, text] : m_Assets)
                if (asset.ends_with(suffix))
                    return text;
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        m_BundleSource.reset();
        ResourceManager::Instance()->SetSetting(m_OldSetting);
        TextManager::DisposeObject();
        engine::AppOptions::SetCurrent({});
        engine::Device::SetDataFolder(m_OldData);
        if (m_Scene.Root().ChildCount() > 0)
            m_Scene.DestroyImmediate(m_Scene.Root().Child(0));
        engine::Scene::SetCurrent(nullptr);
        TempFolderTest::TearDown();
    }

    static void SetLanguage(const char* language)
    {
        engine::AppOptions options;
        options.Language = language;
        engine::AppOptions::SetCurrent(options);
    }
    /// The table of this run's bundle, as the title screen loads it once the bundles are ready.
    bool LoadServerTexts() { return TextManager::Instance().LoadBundleTextFile(kBUNDLE::Scripts, "Scripts/STRING_SERVER", ".json", true); }
    std::filesystem::path CopyFile() const { return m_Folder / "data" / "texts" / "Scripts" / "Scripts" / "STRING_SERVER.json"; }

    engine::Scene m_Scene;
    std::string m_OldData;
    AssetBundleSetting m_OldSetting;
    std::map<std::string, std::string> m_Assets;
    std::string m_Asked;
    std::optional<testsupport::TestBundleSource> m_BundleSource;
    engine::LogCapture m_Log;
};

TEST_F(BundleTextTest, ReadsTheTableFromItsBundleAndKeepsACopyOfIt)
{
    m_Assets["Scripts/STRING_SERVER.json"] = kGoodTable;
    EXPECT_TRUE(LoadServerTexts());
    EXPECT_EQ(m_Asked, "scripts|" + ResourceManager::Instance()->Setting().m_BundleResourcePath + "Scripts/STRING_SERVER.json");
    EXPECT_EQ(TextManager::Instance().GetBundleText(7526), "An error has occurred.");
    // The copy is the file itself, every language of it, beside the bundle cache.
    EXPECT_EQ(engine::ReadWholeFile(CopyFile()), kGoodTable);
    EXPECT_EQ(LastTextTable::PathOf("Scripts", "Scripts/STRING_SERVER.json"), CopyFile());

    // A missing asset reads that asset's own copy; there is none for this one, so the shipped texts.
    EXPECT_FALSE(TextManager::Instance().LoadBundleTextFile(kBUNDLE::Scripts, "Scripts/NOT_THERE", ".json", true));
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "Scripts/NOT_THERE.json of the Scripts bundle is missing"));
    EXPECT_EQ(TextManager::Instance().GetBundleText(1000), "Confirm");

    // Names that could leave the data folder have no copy.
    EXPECT_EQ(LastTextTable::PathOf("../Scripts", "Scripts/STRING_SERVER.json"), std::nullopt);
    EXPECT_EQ(LastTextTable::PathOf("Scripts", "../../STRING_SERVER.json"), std::nullopt);
}

TEST_F(BundleTextTest, ATableWithOneMalformedTextShowsTheLastTableThatLoadedOrTheShippedTexts)
{
    // A first start: no table has loaded yet on this device, so the app's own texts are shown.
    m_Assets["Scripts/STRING_SERVER.json"] = kOneMalformedText;
    EXPECT_FALSE(LoadServerTexts());
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error,
        "Scripts/STRING_SERVER.json of the Scripts bundle: element 1 has a ENGLISH text that is not a string"));
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Warning, "showing the app's shipped texts, Scripts/STRING_LOCAL.json"));
    EXPECT_EQ(TextManager::Instance().GetBundleText(1000), "Confirm");
    EXPECT_EQ(TextManager::Instance().GetBundleText(2), "Jiho");
    EXPECT_EQ(TextManager::Instance().GetBundleText(7526), "") << "nothing of the refused table";
    EXPECT_FALSE(std::filesystem::exists(CopyFile())) << "a refused table is never kept";

    // A good version loads and is kept; the next version is refused again.
    m_Assets["Scripts/STRING_SERVER.json"] = kGoodTable;
    ASSERT_TRUE(LoadServerTexts());
    m_Assets["Scripts/STRING_SERVER.json"] = kOneMalformedText;
    m_Log.Clear();
    TextManager::DisposeObject();
    EXPECT_FALSE(LoadServerTexts());
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "Scripts/STRING_SERVER.json of the Scripts bundle: element 1"));
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Warning, "showing the last table that loaded, " + CopyFile().string()));
    EXPECT_EQ(TextManager::Instance().GetBundleText(7526), "An error has occurred.") << "the last good texts, whole";
    EXPECT_EQ(TextManager::Instance().GetBundleText(7527), "");
    EXPECT_EQ(engine::ReadWholeFile(CopyFile()), kGoodTable) << "the copy is not overwritten by a refused table";

    // The copy holds every language: a Korean start reads the same fallback in Korean.
    SetLanguage("Korean");
    TextManager::DisposeObject();
    EXPECT_FALSE(LoadServerTexts());
    EXPECT_EQ(TextManager::Instance().GetBundleText(7526), "오류가 발생했어요.");

    // A copy that was damaged on the device is refused in turn (naming it), and the shipped texts follow.
    SetLanguage("English");
    std::ofstream(CopyFile(), std::ios::trunc) << R"([{"INDEX": "x", "SCRIPT": {}}])";
    m_Log.Clear();
    TextManager::DisposeObject();
    EXPECT_FALSE(LoadServerTexts());
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, CopyFile().string() + ": element 0"));
    EXPECT_EQ(TextManager::Instance().GetBundleText(1000), "Confirm");
}

}
