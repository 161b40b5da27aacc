// The bundle text table read from a content bundle through the resource manager.
#include "data/GameCodes.h"
#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include "engine/scene/Scene.h"
#include "shell/ResourceManager.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"
#include <gtest/gtest.h>

using namespace game;

// Works without TextFixture, so it sets the scene, options, bundle settings and provider itself. A
// provider function stands in for the bundles and records what it was asked for.
TEST(BundleText, ReadsTheTableFromItsBundleAndKeepsItWhenTheAssetIsMissing)
{
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::AppOptions options;
    options.Language = "English";
    engine::AppOptions::SetCurrent(options);
    // Drops texts left by earlier tests, so the lookup below can only find what this load brought.
    TextManager::DisposeObject();
    AssetBundleSetting setting = ResourceManager::Instance()->Setting();
    setting.m_BundleType = AssetBundleSetting::kBUNDLE_TYPE::Server;
    ResourceManager::Instance()->SetSetting(setting);
    std::string asked;
    ResourceManager::SetBundleProvider([&](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
        asked = std::string(bundle) + "|" + std::string(asset);
        // Matched by its end because the request begins with the configured resource path.
        if (asset.ends_with("Scripts/STRING_SERVER.json"))
            return std::string(R"([{"INDEX": 7526, "SCRIPT": {"ENGLISH": "An error has occurred.", "KOREAN": "오류가 발생했어요."}}])");
        return std::nullopt;
    });

    EXPECT_TRUE(TextManager::Instance().LoadBundleTextFile(kBUNDLE::Scripts, "Scripts/STRING_SERVER", ".json", true));
    // The bundle arrives by its lower-case name, and the asset path is the resource path, the
    // given name and the extension joined.
    EXPECT_EQ(asked, "scripts|" + setting.m_BundleResourcePath + "Scripts/STRING_SERVER.json");
    EXPECT_EQ(TextManager::Instance().GetBundleText(7526), "An error has occurred.");

    engine::LogCapture log;
    // Emptying was asked for here too, yet a missing asset leaves the table alone.
    EXPECT_FALSE(TextManager::Instance().LoadBundleTextFile(kBUNDLE::Scripts, "Scripts/NOT_THERE", ".json", true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scripts/NOT_THERE.json of the Scripts bundle is missing"));
    EXPECT_EQ(TextManager::Instance().GetBundleText(7526), "An error has occurred.") << "the table keeps its texts";

    // The provider holds a reference to the local `asked`, so it must be removed before this
    // function returns.
    ResourceManager::SetBundleProvider({});
    TextManager::DisposeObject();
    engine::AppOptions::SetCurrent({});
    scene.DestroyImmediate(scene.Root().Child(0));
    engine::Scene::SetCurrent(nullptr);
}
