// SpriteManager's naming and sizing rules; ResourceManager's modes and the list loaders.
#include "ShellTestSupport.h"
#include "engine/device/Device.h"
#include "shell/JsonListLoader.h"
#include "shell/ResourceManager.h"
#include "shell/SpriteManager.h"
#include <fstream>
#include "support/TestBundleSource.h"

using namespace shelltest;
using game::AssetBundleSetting;
using game::ResourceManager;
using game::SpriteManager;

namespace {

TEST(SpriteManagerTest, NamesOfSpritesAndTextures)
{
    EXPECT_EQ(SpriteManager::ItemSpriteName(200), "200");
    EXPECT_EQ(SpriteManager::AtlasAssetName(SpriteManager::kITEM_ATLAS_NAME), "Atlas/Item");
    EXPECT_EQ(SpriteManager::ShopAtlasName("English"), "Shop_English");
    // Tab numbers are padded to two digits, while the profile and room numbers are written as they
    // are.
    EXPECT_EQ(SpriteManager::DiaryTabName(3, true), "DIARY_TAB_03_ON");
    EXPECT_EQ(SpriteManager::DiaryTabName(12, false), "DIARY_TAB_12_OFF");
    EXPECT_EQ(SpriteManager::DiaryProfileName(4), "DIARY_PROFILE_4");
    EXPECT_EQ(SpriteManager::EmotionName(5, 2), "Emotion5_2");
    // Either flag alone is enough for OPEN; CLOSE needs both to be false.
    EXPECT_EQ(SpriteManager::EndingStatusName(true, "END_01", false), "END_01_OPEN");
    EXPECT_EQ(SpriteManager::EndingStatusName(false, "END_01", true), "END_01_OPEN");
    EXPECT_EQ(SpriteManager::EndingStatusName(false, "END_01", false), "END_01_CLOSE");
    // The package name is converted to upper case, so the banner asset must be named that way.
    EXPECT_EQ(SpriteManager::LobbyPackageBannerName("Starter"), "STARTER_BANNER");
    EXPECT_EQ(SpriteManager::RoomFaceName(3), "MAP_FACE_3");
    EXPECT_EQ(SpriteManager::ScriptLogName(0), "log_box_2");
    EXPECT_EQ(SpriteManager::ScriptLogName(2), "log_box_1");
    EXPECT_EQ(SpriteManager::CharacterBodyPath(2), "Textures/Character/Char_2/body_0");
    EXPECT_EQ(SpriteManager::MissionLocationPath("Cafe"), "Textures/BG/Cafe");
    EXPECT_EQ(SpriteManager::IllustPath("IL_01"), "Textures/Illust/IL_01");
    EXPECT_EQ(SpriteManager::IllustPath("IL_01", false), "Textures/Illust/IL_01_CLOSE");
}

TEST(SpriteManagerTest, ButtonsAndImageFonts)
{
    using B = SpriteManager::kBUTTON;
    // Several buttons share one sprite. A value outside the enumeration, such as 42, returns the
    // name passed as fallback.
    const std::pair<B, const char*> cases[] = { { B::Enable, "bt_red" }, { B::BigEnable, "bt_red" }, { B::Disable, "bt_gray" },
        { B::BigDisable, "bt_gray" }, { B::Green, "bt_green" }, { B::Ad, "bt_blue" }, { B::Shop, "bt_purple" }, { B(42), "keep" } };
    for (auto& [button, name] : cases)
        EXPECT_EQ(SpriteManager::ButtonName(button, "keep"), name) << int(button);

    // The number is split into a tens and a units sprite: 7 gives digits 0 and 7, and 42 gives 4
    // and 2. A single digit still yields a leading zero.
    EXPECT_EQ(SpriteManager::ImageFontNames(SpriteManager::kLOBBY_BUTTON_FONT, 7), std::make_pair(std::string("imagefont_0"), std::string("imagefont_7")));
    EXPECT_EQ(SpriteManager::ImageFontNames(SpriteManager::kSTORY_LOGO_FONT, 42),
        std::make_pair(std::string("Episode_Start_Imagefont_4"), std::string("Episode_Start_Imagefont_2")));
}

TEST(SpriteManagerTest, SizesFitTheBoxKeepingTheAspectInWholePixels)
{
    struct Case {
        float MaxW, MaxH, W, H, OutW, OutH;
    };
    // The smaller of the two scales applies to both sides. For 100 × 33 in a box of 40 it is 0.4,
    // and 13.2 becomes 13. For 1000 × 2000 in 1560 it is 0.78, giving 780 × 1560.
    const Case cases[] = {
        { 40, 40, 80, 60, 40, 30 },   // an 80 × 60 item into 40: 40 × 30
        { 40, 40, 30, 20, 30, 20 },   // fits already: unchanged
        { 40, 40, 100, 33, 40, 13 },  // 13.2 truncated
        { 1560, 1560, 1000, 2000, 780, 1560 },
    };
    for (auto& c : cases) {
        auto out = SpriteManager::FitToMaxSize(c.MaxW, c.MaxH, c.W, c.H);
        EXPECT_EQ(out, (engine::Vec2 { c.OutW, c.OutH })) << c.W << "x" << c.H << " into " << c.MaxW;
    }
    EXPECT_EQ(SpriteManager::VerticalMaxSize(1000, 2000), (engine::Vec2 { 780, 1560 }));
    // Fitted into the box, then widened to exactly the box width.
    EXPECT_EQ(SpriteManager::MaxHorizontalSize(40, 20, 10), (engine::Vec2 { 40, 20 }));
    // 20 × 80 first shrinks by half to 10 × 40, then grows four times to 40 × 160, so the height
    // may exceed the box.
    EXPECT_EQ(SpriteManager::MaxHorizontalSize(40, 20, 80), (engine::Vec2 { 40, 160 }));
}

struct Row {
    int32_t INDEX { 0 };
    std::string SCRIPT;
    QUILL_RECORD(Row, INDEX, SCRIPT)
};

class ResourceTest : public ShellTest {
protected:
    void TearDown() override
    {
        m_BundleSource.reset();
        ShellTest::TearDown();
    }
    ResourceManager& Res() { return *ResourceManager::Instance(); }
    std::optional<testsupport::TestBundleSource> m_BundleSource;
};

TEST_F(ResourceTest, SettingsComeFromTheResourceFolderAndBundlesOnlyInServerMode)
{
    WriteFile("AssetBundleSetting.json", R"({ "m_BundleType": "Local", "m_BundleResourcePath": "Bundle/" })");
    EXPECT_EQ(Res().Setting().m_BundleType, AssetBundleSetting::kBUNDLE_TYPE::Local);
    EXPECT_EQ(Res().Setting().m_SheetType, AssetBundleSetting::kSHEET_TYPE::None);

    std::vector<std::pair<std::string, std::string>> asked;
    m_BundleSource.emplace([&](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
        asked.emplace_back(bundle, asset);
        return std::string(R"([{ "INDEX": 1, "SCRIPT": "a" }])");
    });
    EXPECT_EQ(Res().LoadBundle("Scripts", "Scripts/SELECT", ".json"), std::nullopt) << "Local mode serves no bundle asset";
    EXPECT_TRUE(asked.empty());

    AssetBundleSetting server = Res().Setting();
    server.m_BundleType = AssetBundleSetting::kBUNDLE_TYPE::Server;
    Res().SetSetting(server);
    auto rows = game::JsonListLoader::ParseToBundleJson<Row>("Scripts", "Scripts/STRING_SERVER");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].SCRIPT, "a");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::pair<std::string, std::string> { "scripts", "Bundle/Scripts/STRING_SERVER.json" }));

    server.m_SheetType = AssetBundleSetting::kSHEET_TYPE::Always;
    Res().SetSetting(server);
    EXPECT_EQ(Res().LoadBundleJson("Scripts", "Scripts/X"), std::string());
    EXPECT_EQ(Res().LoadResourceJson("Scripts/X"), std::string());
}

TEST_F(ResourceTest, MissingSettingsGiveTheDefaults)
{
    // No settings file was written in this test, so both values come from the type's own defaults.
    EXPECT_EQ(Res().Setting().m_BundleType, AssetBundleSetting::kBUNDLE_TYPE::None);
    EXPECT_EQ(Res().Setting().m_BundleResourcePath, "Assets/Editor Default Resources/BundleResources/");
}

TEST_F(ResourceTest, ListLoadersReadArraysOfRecordsAndReportBadInput)
{
    WriteFile("Scripts/STRING_LOCAL.json", R"([{ "INDEX": 1, "SCRIPT": "one" }, { "INDEX": "x" }, { "INDEX": 3 }])");
    WriteFile("Scripts/Broken.json", R"([{ "INDEX": 1, )");
    WriteFile("Scripts/Object.json", R"({ "INDEX": 1 })");

    // The middle element is dropped for its wrong type and reported by its zero-based position.
    // The others survive, so list positions no longer match those in the file: rows[1] is the
    // third element. Its absent SCRIPT is not an error.
    auto rows = game::JsonListLoader::ParseToResourceJson<Row>("Scripts/STRING_LOCAL");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].SCRIPT, "one");
    EXPECT_EQ(rows[1].INDEX, 3);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "Scripts/STRING_LOCAL: element 1"));

    EXPECT_TRUE(game::JsonListLoader::ParseToResourceJson<Row>("Scripts/Broken").empty());
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "Scripts/Broken"));
    // A single object is valid JSON but not a list, so it has its own message, apart from the one
    // for broken text.
    EXPECT_TRUE(game::JsonListLoader::ParseToResourceJson<Row>("Scripts/Object").empty());
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "expected an array of records"));
    m_Log.Clear();
    // A file that does not exist and an empty text both give an empty list, so callers cannot tell
    // them from an empty array by the result.
    EXPECT_TRUE(game::JsonListLoader::ParseToResourceJson<Row>("Scripts/None").empty());
    EXPECT_TRUE(game::JsonListLoader::ParseToJsonData<Row>("").empty());

    std::vector<Row> list { Row { 9, "kept" } };
    game::JsonListLoader::ParseToData(R"([{ "INDEX": 10 }])", list);
    // ParseToData appends to the caller's list: the row with 9 stays first and the one with 10
    // follows.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].INDEX, 10);
}

TEST_F(ResourceTest, StreamingAssetsArriveOnALaterFrame)
{
    auto folder = m_Temp / "packaged";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notice.json") << "{\"A\":1}";
    engine::Device::SetPackagedContentFolder(folder.string());

    std::vector<std::string> got;
    Res().LoadStreamingAssetsToString("notice.json", [&](std::string text) { got.push_back(std::move(text)); });
    // A missing file still answers, with empty text, so a caller waiting for the callback is not
    // left hanging.
    Res().LoadStreamingAssetsToString("missing.json", [&](std::string text) { got.push_back("missing:" + text); });
    // A path that climbs out of the folder is refused with an error at the call itself, and its
    // callback does not run.
    Res().LoadStreamingAssetsToString("../outside.json", [&](std::string text) { got.push_back("outside"); });
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "refused path ../outside.json"));
    // Even the file that exists has not answered yet; callbacks run from later frames, not from
    // within the call.
    EXPECT_TRUE(got.empty());
    Step();
    Step();
    // The answers come in the order of the requests, and the refused path added none.
    EXPECT_EQ(got, (std::vector<std::string> { "{\"A\":1}", "missing:" }));

    // Disposed with a read pending: the read never answers.
    Res().LoadStreamingAssetsToString("notice.json", [&](std::string) { got.push_back("late"); });
    // Disposing the manager drops its pending read, so a caller that needs the text must keep the
    // manager until it arrives.
    Res().DisposeObject();
    Step();
    Step();
    EXPECT_EQ(got.size(), 2u);
}

}
