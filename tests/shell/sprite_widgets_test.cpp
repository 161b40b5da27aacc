// SpriteManager setting widgets: item pictures from the Item atlas of the Atlas bundle (or the atlas a
// slot already shows), content atlases read once and never reassigned to a sprite that shows them,
// bundle pictures in textures, and a missing picture logged with the item while the slot keeps its look.
// The bundles are served through the resource manager's bundle provider, which counts what is read.
#include "ShellTestSupport.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "shell/ResourceManager.h"
#include "shell/SpriteManager.h"
#include "support/TestBundleSource.h"
#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using game::SpriteManager;
using kSPRITE_SOURCE = game::SpriteManager::kATLAS_SOURCE;

namespace {

/// PNG bytes of a w × h picture of one colour, made through a file under `folder`.
std::string SpriteWidgetsPng(const std::filesystem::path& folder, int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF3070C0);
    const std::filesystem::path file = folder / "sheet.png";
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

engine::Vec2 SizeOf(const engine::Widget& widget) { return { widget.Width(), widget.Height() }; }

class SpriteWidgetsTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_Folder = std::filesystem::path(testing::TempDir()) / ("sprite-widgets-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Folder);
        game::AssetBundleSetting setting;
        setting.m_BundleType = game::AssetBundleSetting::kBUNDLE_TYPE::Server;
        m_Prefix = setting.m_BundleResourcePath;
        game::ResourceManager::Instance()->SetSetting(setting);
        m_Source.emplace([this](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
            const std::string key = std::string(bundle) + "|" + std::string(asset);
            ++m_Reads[key];
            auto it = m_Bundles.find(key);
            if (it == m_Bundles.end())
                return std::nullopt;
            return it->second;
        });
        const std::string sheet = SpriteWidgetsPng(m_Folder, 128, 128);
        Put("atlas", "Atlas/Item.asset", R"({ "sprites": { "200": [0, 0, 80, 60], "7": [0, 0, 20, 20], "310": [0, 0, 30, 90] } })");
        Put("atlas", "Atlas/Item.png", sheet);
        Put("atlas", "Atlas/FaceChip.asset", R"({ "sprites": { "2": [0, 0, 64, 64] } })");
        Put("atlas", "Atlas/FaceChip.png", sheet);
        Put("bg", "Textures/BG/SpriteWidgetsPark.png", sheet);
        // A screen's own atlas carrying item icons, as the room's and the choice screen's do.
        std::string error;
        engine::Atlas::Add(engine::Atlas::Parse(kSCREEN_ATLAS, R"({ "sprites": { "211": [0, 0, 50, 100], "placeholder": [0, 0, 10, 10] } })", error));
    }
    void TearDown() override
    {
        m_Source.reset();
        engine::Atlas::ClearCache();
        std::filesystem::remove_all(m_Folder);
        ShellTest::TearDown();
    }
    void Put(const std::string& bundle, const std::string& asset, std::string bytes) { m_Bundles[bundle + "|" + m_Prefix + asset] = std::move(bytes); }
    int Reads(const std::string& bundle, const std::string& asset) { return m_Reads[bundle + "|" + m_Prefix + asset]; }
    int AllReads() const
    {
        int total = 0;
        for (const auto& read : m_Reads)
            total += read.second;
        return total;
    }
    /// A 10 × 10 sprite showing "placeholder" of the screen's atlas, as a template leaves it.
    engine::Sprite* NewSprite(const std::string& name)
    {
        auto* sprite = m_UIRoot->AddChild(name)->AddComponent<engine::Sprite>();
        sprite->SetSprite(kSCREEN_ATLAS, "placeholder");
        sprite->SetSize(10, 10);
        return sprite;
    }

    static constexpr const char* kSCREEN_ATLAS = "Atlases/ScreenIcons";
    std::filesystem::path m_Folder;
    std::string m_Prefix;
    std::map<std::string, std::string> m_Bundles;
    std::map<std::string, int> m_Reads;
    std::optional<testsupport::TestBundleSource> m_Source;
};

TEST_F(SpriteWidgetsTest, EachKindOfItemPictureGetsItsAtlasSpriteAndSize)
{
    const std::string item = SpriteManager::ContentAtlasName(SpriteManager::kITEM_ATLAS_NAME);
    EXPECT_EQ(item, "bundle:Atlas/Atlas/Item");
    struct Case {
        const char* Kind;
        bool FromItemAtlas;   // UpdateItem, else ShowItem in the screen's own atlas
        int Code;
        bool PixelPerfect;
        float Size;
        std::string Atlas;
        engine::Vec2 Expected;
    };
    const Case cases[] = {
        { "a mail reward wider than its cell", true, 200, true, 40, item, { 40, 30 } },
        { "an icon already inside the box", true, 7, true, 40, item, { 20, 20 } },
        { "a tall icon fitted by its height", true, 310, true, 50, item, { 16, 50 } },
        { "an icon at its own pixels", true, 200, true, 0, item, { 80, 60 } },
        { "a popup icon keeping the template's size", true, 200, false, 0, item, { 10, 10 } },
        { "a gift in the room's own atlas", false, 211, true, 0, kSCREEN_ATLAS, { 50, 100 } },
        { "a choice icon in its own atlas, fitted", false, 211, true, 40, kSCREEN_ATLAS, { 20, 40 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        engine::LogCapture log;
        engine::Sprite* sprite = NewSprite(c.Kind);
        const bool shown = c.FromItemAtlas ? SpriteManager::UpdateItem(*sprite, c.Code, c.PixelPerfect, c.Size)
                                           : SpriteManager::ShowItem(*sprite, c.Code, c.PixelPerfect, c.Size);
        EXPECT_TRUE(shown);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(sprite->AtlasName(), c.Atlas);
        EXPECT_EQ(sprite->SpriteName(), std::to_string(c.Code));
        EXPECT_EQ(SizeOf(*sprite), c.Expected);
        EXPECT_NE(sprite->Resolve(), nullptr) << "the sprite draws its picture";
    }
}

TEST_F(SpriteWidgetsTest, AnAtlasIsReadOnceAndASpriteShowingItIsLeftAlone)
{
    engine::Sprite* first = NewSprite("first");
    ASSERT_TRUE(SpriteManager::UpdateItem(*first, 200, true, 40));
    EXPECT_EQ(Reads("atlas", "Atlas/Item.asset"), 1);
    EXPECT_EQ(Reads("atlas", "Atlas/Item.png"), 1);
    const engine::Atlas* atlas = engine::Atlas::Held(first->AtlasName());
    ASSERT_NE(atlas, nullptr);
    const int readsAfterFirst = AllReads();

    // Other slots, the same slot again, and the atlas asked for by name: nothing more is read.
    engine::Sprite* second = NewSprite("second");
    EXPECT_TRUE(SpriteManager::UpdateItem(*second, 7, true, 40));
    EXPECT_TRUE(SpriteManager::UpdateItem(*first, 310, true, 50));
    EXPECT_TRUE(SpriteManager::UpdateAtlas(*first, SpriteManager::kITEM_ATLAS_NAME));
    EXPECT_EQ(AllReads(), readsAfterFirst);
    EXPECT_EQ(engine::Atlas::Held(first->AtlasName()), atlas) << "the same atlas object, not a new one";
    EXPECT_EQ(first->SpriteName(), "310") << "a sprite already showing the atlas keeps its picture";
    EXPECT_EQ(SizeOf(*first), (engine::Vec2 { 16, 50 }));

    // Another content atlas keeps the sprite's name and is read once too.
    engine::Sprite* chip = NewSprite("chip");
    chip->SetSpriteName("2");
    EXPECT_TRUE(SpriteManager::UpdateAtlas(*chip, SpriteManager::kFACE_CHIP_ATLAS_NAME));
    EXPECT_TRUE(SpriteManager::UpdateAtlas(*chip, SpriteManager::kFACE_CHIP_ATLAS_NAME));
    EXPECT_EQ(chip->AtlasName(), "bundle:Atlas/Atlas/FaceChip");
    EXPECT_EQ(chip->SpriteName(), "2");
    EXPECT_EQ(Reads("atlas", "Atlas/FaceChip.asset"), 1);
}

TEST_F(SpriteWidgetsTest, StoriesFromLocalFilesTakeTheResourceFoldersCopyOfAnAtlas)
{
    WriteFile("Atlas/Emotion.json", R"({ "sprites": { "Emotion3_1": [0, 0, 24, 24] } })");
    engine::Sprite* mark = NewSprite("mark");
    mark->SetSpriteName("Emotion3_1");
    ASSERT_TRUE(SpriteManager::UpdateAtlas(*mark, SpriteManager::kEMOTION_ATLAS_NAME, kSPRITE_SOURCE::ResourceFolder));
    EXPECT_EQ(mark->AtlasName(), "Atlas/Emotion");
    EXPECT_NE(mark->Resolve(), nullptr);
    EXPECT_EQ(AllReads(), 0) << "no bundle is asked";

    // The face chips have no copy in this folder: the sprite keeps its atlas, and the miss is logged.
    engine::LogCapture log;
    engine::Sprite* chip = NewSprite("chip");
    EXPECT_FALSE(SpriteManager::UpdateAtlas(*chip, SpriteManager::kFACE_CHIP_ATLAS_NAME, kSPRITE_SOURCE::ResourceFolder));
    EXPECT_EQ(chip->AtlasName(), kSCREEN_ATLAS);
    ASSERT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(log.Entries().back().Message.find("Atlas/FaceChip"), std::string::npos) << log.Entries().back().Message;
}

TEST_F(SpriteWidgetsTest, AMissingPictureIsLoggedWithTheItemAndTheSlotKeepsItsLook)
{
    struct Case {
        const char* What;
        bool FromItemAtlas;
        int Code;
        std::string Named;   // what the error names besides the item
    };
    const Case cases[] = {
        { "an item the Item atlas lacks", true, 999, "bundle:Atlas/Atlas/Item" },
        { "an item the screen's atlas lacks", false, 998, kSCREEN_ATLAS },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        engine::LogCapture log;
        engine::Sprite* sprite = NewSprite(c.What);
        EXPECT_FALSE(c.FromItemAtlas ? SpriteManager::UpdateItem(*sprite, c.Code, true, 40) : SpriteManager::ShowItem(*sprite, c.Code, true, 40));
        EXPECT_EQ(sprite->AtlasName(), kSCREEN_ATLAS);
        EXPECT_EQ(sprite->SpriteName(), "placeholder");
        EXPECT_EQ(SizeOf(*sprite), (engine::Vec2 { 10, 10 }));
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        const std::string& message = log.Entries().back().Message;
        EXPECT_NE(message.find("item " + std::to_string(c.Code)), std::string::npos) << message;
        EXPECT_NE(message.find(c.Named), std::string::npos) << message;
    }

    // Without the Item atlas in the bundle: the bundle layer names the asset, the sprite manager the item.
    m_Bundles.clear();
    engine::Atlas::ClearCache();
    engine::LogCapture log;
    engine::Sprite* sprite = NewSprite("no atlas");
    EXPECT_FALSE(SpriteManager::UpdateItem(*sprite, 200, true, 40));
    EXPECT_FALSE(SpriteManager::UpdateAtlas(*sprite, SpriteManager::kITEM_ATLAS_NAME));
    EXPECT_EQ(sprite->AtlasName(), kSCREEN_ATLAS);
    EXPECT_EQ(sprite->SpriteName(), "placeholder");
    std::string all;
    for (const auto& entry : log.Entries())
        all += entry.Message + "\n";
    EXPECT_NE(all.find("Atlas/Item.asset"), std::string::npos) << all;
    EXPECT_NE(all.find("item 200"), std::string::npos) << all;
}

TEST_F(SpriteWidgetsTest, BundlePicturesReachTexturesAndAMissingOneLeavesTheTexture)
{
    auto* texture = m_UIRoot->AddChild("Place")->AddComponent<engine::Texture>();
    texture->SetPath("Textures/Template");
    ASSERT_TRUE(SpriteManager::UpdateMissionLocation(*texture, "SpriteWidgetsPark"));
    EXPECT_EQ(texture->Path(), "bundle:BG/Textures/BG/SpriteWidgetsPark.png");
    engine::LogCapture log;
    EXPECT_FALSE(SpriteManager::UpdateMissionLocation(*texture, "Nowhere"));
    EXPECT_EQ(texture->Path(), "bundle:BG/Textures/BG/SpriteWidgetsPark.png");
    ASSERT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(log.Entries().back().Message.find("Textures/BG/Nowhere"), std::string::npos) << log.Entries().back().Message;
}

}
