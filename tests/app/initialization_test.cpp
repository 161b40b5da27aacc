// The start scene's start-up component against the real resources: the layer stack, the pools and the
// network overlay exist after start-up, and a restart closes everything, disposes every manager of the
// run (none of them survives it) and sets it all up again; the scene's end takes the assembly's
// installations with it.
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/templates/TemplateLoader.h"
#include "shell/GameManager.h"
#include "app/Initialization.h"
#include "content/BundleManager.h"
#include "data/DataManager.h"
#include "server/FirebaseManager.h"
#include "services/AppLovinManager.h"
#include "services/PushManager.h"
#include "shell/Installed.h"
#include "sound/SoundManager.h"
#include "story/StoryManager.h"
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

namespace {

/// The run's managers as they stand: a handle on each one's instance (made now if it was not yet),
/// which turns null once that instance is disposed.
struct RunManagers {
    engine::Ref<SoundManager> Sound { SoundManager::Instance() };
    engine::Ref<BundleManager> Bundles { BundleManager::Instance() };
    engine::Ref<DataManager> Data { DataManager::Instance() };
    engine::Ref<StoryManager> Story { StoryManager::Instance() };
    engine::Ref<AppLovinManager> Ads { AppLovinManager::Instance() };
    engine::Ref<FirebaseManager> SignIn { FirebaseManager::Instance() };
    engine::Ref<PushManager> Reminders { PushManager::Instance() };
};

}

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
        ASSERT_NE(node->GetComponent<Initialization>()->Assembly(), nullptr);
        const RunManagers before;
        node->GetComponent<Initialization>()->ReStart();
        for (int i = 0; i < 3; ++i)
            step();
        started();
        EXPECT_FALSE(before.Sound) << "the sound manager survived the restart";
        EXPECT_FALSE(before.Bundles) << "the bundle manager survived the restart";
        EXPECT_FALSE(before.Data) << "the player-data owner survived the restart";
        EXPECT_FALSE(before.Story) << "the story manager survived the restart";
        EXPECT_FALSE(before.Ads) << "the advertising bridge survived the restart";
        EXPECT_FALSE(before.SignIn) << "the sign-in bridge survived the restart";
        EXPECT_FALSE(before.Reminders) << "the reminders survived the restart";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().Message);
        while (scene.Root().ChildCount() > 0)
            scene.DestroyImmediate(scene.Root().Child(0));
        EXPECT_EQ(InstalledCount(), 0u) << "the assembly went with the start scene";
        engine::Scene::SetCurrent(nullptr);
    }
    engine::PreferenceStore::SetDefault(nullptr);
    std::filesystem::remove_all(dir);
}
