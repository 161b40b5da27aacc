// The start scene's start-up component against the real resources: the layer stack, the pools and the
// network overlay exist after start-up, and a restart closes everything and sets it all up again.
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/templates/TemplateLoader.h"
#include "shell/GameManager.h"
#include "shell/Initialization.h"
#include "shell/PoolManager.h"
#include "content/UIAssetDirection.h"
#include "shell/UINetworkProgress.h"
#include "shell/UIPopUp.h"
#include "shell/UIToast.h"
#include "shell/UITouchEffect.h"
#include "support/KeptProcessState.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace game;

TEST(Initialization, StartsTheShellAndRestartsIt)
{
    testsupport::KeptProcessState kept;
    auto dir = std::filesystem::path(testing::TempDir()) / ("init-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(dir / "preferences.db"));
    engine::Time::Reset();
    auto renderer = engine::Renderer::CreateOffscreen(720, 1280);
    {
        engine::Scene scene;
        engine::Scene::SetCurrent(&scene);
        engine::LogCapture log;
        ASSERT_NE(engine::TemplateLoader::Instantiate("Scenes/Start", &scene.Root()), nullptr);
        auto step = [&] {
            engine::Time::BeginFrame(1.f / 60.f);
            scene.Frame();
        };
        step();
        auto started = [&] {
            EXPECT_TRUE(GameManager::Instance()->HasKey<UINetworkProgress>());
            EXPECT_TRUE(PoolManager::Instance()->HasKey<UITouchEffect>());
            EXPECT_TRUE(PoolManager::Instance()->HasKey<UIToast>());
            EXPECT_TRUE(PoolManager::Instance()->HasKey<UIPopUp>());
            EXPECT_EQ(PoolManager::Instance()->IdleCount<UIAssetDirection>(), 1u);
        };
        started();

        engine::Node* node = scene.FindWithTag("Initialization");
        ASSERT_NE(node, nullptr);
        node->GetComponent<Initialization>()->ReStart();
        for (int i = 0; i < 3; ++i)
            step();
        started();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().Message);
        scene.DestroyImmediate(scene.Root().Child(0));
        engine::Scene::SetCurrent(nullptr);
    }
    engine::PreferenceStore::SetDefault(nullptr);
    std::filesystem::remove_all(dir);
}
