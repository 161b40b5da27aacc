// Widgets filled from content bundles: the sprite and texture initializers of templates and the pooled
// "+N" item animation. The bundles are served through the resource manager's bundle provider, as the
// bundle manager serves loaded archives.
#include "content/BundleSpriteInitializer.h"
#include "content/BundleTextureInitializer.h"
#include "content/UIAssetDirection.h"
#include "data/Constants.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Atlas.h"
#include "shell/PoolManager.h"
#include "shell/ResourceManager.h"
#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>
#include "support/TestBundleSource.h"

namespace {

namespace fs = std::filesystem;

/// PNG bytes of a w × h picture of one colour.
std::string Png(int w, int h, uint32_t argb)
{
    // ARGB8888 fixes the channel order of the fill value: 0xFF3050E0 is opaque with red 0x30,
    // green 0x50 and blue 0xE0.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    // IMG_SavePNG writes to a path, so the bytes take a detour through a file. Its name depends on
    // the process id alone; the calls share it one after another, each removing it before
    // returning.
    fs::path file = fs::path(testing::TempDir()) / ("png-" + std::to_string(getpid()) + ".png");
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    return bytes;
}

class BundleWidgets : public testing::Test {
protected:
    void SetUp() override
    {
        // The labels of the item animation ask for the language, which is a saved preference.
        m_Folder = fs::path(testing::TempDir()) / ("bundle-widgets-" + std::to_string(getpid()));
        fs::remove_all(m_Folder);
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Folder / "preferences.db"));
        m_Renderer = engine::Renderer::CreateOffscreen(720, 1280);
        engine::Scene::SetCurrent(&m_Scene);
        game::AssetBundleSetting setting;
        setting.m_BundleType = game::AssetBundleSetting::kBUNDLE_TYPE::Server;
        m_Prefix = setting.m_BundleResourcePath;
        game::ResourceManager::Instance()->SetSetting(setting);
        m_BundleSource.emplace([this](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
            auto it = m_Bundles.find(std::string(bundle) + "|" + std::string(asset));
            if (it == m_Bundles.end())
                return std::nullopt;
            return it->second;
        });
        // The Item atlas: an 80 × 60 icon "200" on a 100 × 100 sheet.
        Put("atlas", "Atlas/Item.asset", R"({ "sprites": { "200": [0, 0, 80, 60], "7": [0, 0, 20, 20] } })");
        Put("atlas", "Atlas/Item.png", Png(100, 100, 0xFF20C040));
        Put("bg", "Textures/BG/Park.png", Png(64, 32, 0xFF3050E0));
        m_Node = m_Scene.CreateRoot("Holder");
        m_Node->SetTag("UIRoot");
    }
    void TearDown() override
    {
        m_BundleSource.reset();
        engine::Atlas::ClearCache();
        engine::Scene::SetCurrent(nullptr);
        engine::PreferenceStore::SetDefault(nullptr);
        fs::remove_all(m_Folder);
    }
    void Put(const std::string& bundle, const std::string& asset, std::string bytes) { m_Bundles[bundle + "|" + m_Prefix + asset] = std::move(bytes); }

    fs::path m_Folder;
    std::optional<testsupport::TestBundleSource> m_BundleSource;
    std::unique_ptr<engine::Renderer> m_Renderer;
    // Declared after the renderer, so it is destroyed first, while the renderer still exists.
    engine::Scene m_Scene;
    std::string m_Prefix;
    std::map<std::string, std::string> m_Bundles;
    engine::Node* m_Node { nullptr };
};

TEST_F(BundleWidgets, SpriteInitializerSetsTheBundleAtlasAndRemovesItself)
{
    struct Case {
        const char* Atlas;
        bool Found;
    } cases[] = { { "Item", true }, { "Missing", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Atlas);
        // Made anew in each round, so one case's errors are not counted in the next.
        engine::LogCapture log;
        auto* sprite = m_Node->AddChild(c.Atlas)->AddComponent<engine::Sprite>();
        // The values a failed load must leave untouched; the "Missing" case compares against them.
        sprite->SetSprite("Atlases/Template", "placeholder");
        // Built detached and attached only once its fields are set, so none of its hooks can run
        // on a half-filled component. The unique_ptr then hands ownership to the node.
        auto* init = new game::BundleSpriteInitializer;
        init->m_Sprite = sprite;
        init->m_Path = "Atlas/";
        init->m_AtlasName = c.Atlas;
        init->m_SpriteName = "200";
        sprite->GetNode()->AddComponent(std::unique_ptr<engine::Component>(init));
        m_Scene.Frame();
        EXPECT_EQ(sprite->GetNode()->GetComponent<game::BundleSpriteInitializer>(), nullptr) << "it removes itself";
        if (c.Found) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
            EXPECT_EQ(sprite->SpriteName(), "200");
            // The size comes from the sprite's rectangle [0, 0, 80, 60] and not from the 100 × 100
            // sheet, hence a width of 80.
            ASSERT_TRUE(sprite->MakePixelPerfect());
            EXPECT_EQ(sprite->Width(), 80);
            const engine::Atlas* atlas = engine::Atlas::Held(sprite->AtlasName());
            ASSERT_NE(atlas, nullptr);
            // Finding the sprite needs only the .asset description; asking for the texture also
            // proves that the sheet's PNG arrives.
            EXPECT_NE(m_Renderer->Textures().Get(atlas->SheetPath()), nullptr) << "the sheet decodes from the bundle's bytes";
        } else {
            EXPECT_EQ(sprite->AtlasName(), "Atlases/Template");
            EXPECT_EQ(sprite->SpriteName(), "placeholder");
            ASSERT_GE(log.Count(engine::LogLevel::Error), 1);
            // The logged path joins the three parts: "Atlas/" + "Missing" + ".asset".
            EXPECT_NE(log.Entries().back().Message.find("Atlas/Missing.asset"), std::string::npos) << log.Entries().back().Message;
        }
    }
}

TEST_F(BundleWidgets, TextureInitializerShowsTheBundlePictureOrLeavesTheTexture)
{
    struct Case {
        const char* Name;
        bool Found;
    } cases[] = { { "Park", true }, { "Beach", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::LogCapture log;
        auto* texture = m_Node->AddChild(c.Name)->AddComponent<engine::Texture>();
        texture->SetPath("Textures/Placeholder.png");
        auto* init = new game::BundleTextureInitializer;
        init->m_Texture = texture;
        // The enum value has to lead to the bundle name "bg", under which SetUp stored Park.png.
        init->m_BundleName = game::kBUNDLE::BG;
        init->m_TexturePath = "Textures/BG/";
        init->m_TextureName = c.Name;
        texture->GetNode()->AddComponent(std::unique_ptr<engine::Component>(init));
        m_Scene.Frame();
        EXPECT_EQ(texture->GetNode()->GetComponent<game::BundleTextureInitializer>(), nullptr);
        if (c.Found) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
            EXPECT_NE(texture->Path(), "Textures/Placeholder.png");
            SDL_Surface* pixels = m_Renderer->Textures().GetSurface(texture->Path());
            ASSERT_NE(pixels, nullptr);
            EXPECT_EQ(pixels->w, 64);
            // The picture has one colour, so its first pixel stands for all of them. The cast
            // reads it as one 32-bit value in the order Png filled it.
            EXPECT_EQ(static_cast<uint32_t*>(pixels->pixels)[0], 0xFF3050E0u);
        } else {
            EXPECT_EQ(texture->Path(), "Textures/Placeholder.png");
            ASSERT_GE(log.Count(engine::LogLevel::Error), 1);
            EXPECT_NE(log.Entries().back().Message.find("Textures/BG/Beach.png"), std::string::npos) << log.Entries().back().Message;
        }
    }
}

// With m_Sprite unset there is nothing to fill: the component survives the frame instead of
// removing itself, and a direct UpdateSprite call reports false.
TEST_F(BundleWidgets, InitializerWithoutAWidgetStays)
{
    auto* init = m_Node->AddComponent<game::BundleSpriteInitializer>();
    m_Scene.Frame();
    EXPECT_EQ(m_Node->GetComponent<game::BundleSpriteInitializer>(), init);
    EXPECT_FALSE(init->UpdateSprite());
}

TEST_F(BundleWidgets, AssetDirectionShowsTheItemAndGoesBackToItsPool)
{
    engine::LogCapture log;
    auto* pools = game::PoolManager::Instance();
    pools->Initialization(game::kTAG::UIRoot);
    // A single copy is made, so popping it must bring the idle count from 1 to 0, and its return
    // must bring it back to 1.
    pools->Create<game::UIAssetDirection>(game::Constants::kPREFAB_UI_COMMON_ASSET_DIRECTION, 1);
    ASSERT_EQ(pools->IdleCount<game::UIAssetDirection>(), 1u);
    auto* direction = pools->Pop<game::UIAssetDirection>(m_Node);
    ASSERT_NE(direction, nullptr);
    // An ASSERT, because the lines below dereference these members.
    ASSERT_TRUE(direction->m_SpriteIcon && direction->m_LabelQty && direction->m_TweenPosition && direction->m_TweenAlpha);
    EXPECT_EQ(pools->IdleCount<game::UIAssetDirection>(), 0u);

    // The first number selects the sprite named "200", the second becomes the label text "35".
    direction->UpdateUI(200, 35);
    EXPECT_TRUE(direction->GetNode()->ActiveSelf());
    EXPECT_EQ(direction->m_SpriteIcon->SpriteName(), "200");
    // 80 × 60 at its own pixels, fitted into 40 × 40.
    EXPECT_EQ(direction->m_SpriteIcon->Width(), 40);
    // The scale is the smaller of 40 / 80 and 40 / 60, which is 0.5, so the height is 60 × 0.5 =
    // 30.
    EXPECT_EQ(direction->m_SpriteIcon->Height(), 30);
    EXPECT_EQ(direction->m_LabelQty->Text(), "35");

    // It rises and fades, then returns itself hidden to the pool.
    for (int i = 0; i < 120 && pools->IdleCount<game::UIAssetDirection>() == 0; ++i) {
        // The clock advances before the scene runs, as in the app. The bound of 120 frames is 2 s
        // of animation time; if the copy is not back by then, the idle count below fails instead
        // of the test hanging.
        engine::Time::BeginFrame(1.f / 60.f);
        m_Scene.Frame();
    }
    EXPECT_EQ(pools->IdleCount<game::UIAssetDirection>(), 1u);
    EXPECT_FALSE(direction->GetNode()->ActiveSelf());
    // The returned copy keeps its last position, so the rise can still be measured after it is
    // hidden.
    EXPECT_GT(direction->m_TweenPosition->GetNode()->LocalPosition().y, 80);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().Message);
    EXPECT_EQ(pools->Pop<game::UIAssetDirection>(m_Node), direction) << "the same copy comes out again";
}

}
