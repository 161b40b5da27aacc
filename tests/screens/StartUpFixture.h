#pragma once
// The game from its start scene, in-process and off-screen: a fresh data folder and preference file per
// test, the packaged bundles of the build, frames run as the app runs them (input, clocks, transfers,
// the scene), and helpers to wait for the title, find popups and press their buttons.
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/templates/TemplateLoader.h"
#include "content/UIBundle.h"
#include "screens/UITitle.h"
#include "server/PlatformSignIn.h"
#include "shell/GameManager.h"
#include "shell/UIPopUp.h"
#include "shell/UIPopUpButton.h"
#include "support/KeptProcessState.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace startup {

namespace fs = std::filesystem;

class StartUpTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_Dir = fs::path(testing::TempDir()) / ("startup-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        engine::AppOptions options;
        options.DataDir = m_Dir.string();
        engine::AppOptions::SetCurrent(options);
        engine::Device::SetDataFolder(m_Dir.string());
        // The generated art (title picture, logos, atlases) is in the build's resources.
        engine::ResourceFolder::SetRoots({ fs::path(QUILLORY_BUILD_DIR) / "resources", fs::path(QUILLORY_SOURCE_DIR) / "assets/resources" });
        OpenStore();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Input::FeedFocus(true);
        m_Renderer = engine::Renderer::CreateOffscreen(720, 1280);
    }
    void TearDown() override
    {
        CloseScene();
        game::PlatformSignIn::SetOutcome(std::nullopt);
        m_Renderer.reset();
        engine::PreferenceStore::SetDefault(nullptr);
        engine::Device::SetDataFolder({});
        engine::AppOptions::SetCurrent({});
        fs::remove_all(m_Dir);
    }

    void OpenStore() { engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Dir / "preferences.db")); }
    void CloseScene()
    {
        if (!m_Scene)
            return;
        while (m_Scene->Root().ChildCount() > 0)
            m_Scene->DestroyImmediate(m_Scene->Root().Child(0));
        engine::Scene::SetCurrent(nullptr);
        m_Scene.reset();
    }

    /// Opens the start scene, as the app does.
    void Start()
    {
        m_Scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(m_Scene.get());
        ASSERT_NE(engine::TemplateLoader::Instantiate("Scenes/Start", &m_Scene->Root()), nullptr);
    }
    /// One frame: input fed by `feed`, clocks, transfers, the scene.
    void Step(const std::function<void()>& feed = {})
    {
        engine::Input::BeginFrame();
        if (feed)
            feed();
        engine::Time::BeginFrame(1.f / 60.f);
        engine::HttpClient::Poll();
        m_Scene->Frame();
    }
    /// Runs frames until `done` holds (at most `frames`); whether it did.
    bool RunUntil(const std::function<bool()>& done, int frames = 3000)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    game::GameManager& GM() { return *game::GameManager::Instance(); }
    game::UITitle* Title() { return GM().GetObject<game::UITitle>(); }
    /// Runs frames until the title offers touch-to-start, saying yes to the download question on the way.
    bool RunUntilReady()
    {
        return RunUntil([&] {
            if (game::UIPopUp* popup = ShownPopup(); popup && popup->m_ButtonList.size() == 2 && GM().HasKey<game::UIBundle>())
                popup->m_ButtonList[1]->OnTouchButton();
            return Title() && Title()->IsReady();
        });
    }
    /// Starts the game and waits until the title offers touch-to-start.
    void StartToTitle()
    {
        Start();
        ASSERT_TRUE(RunUntilReady()) << "the title never signed in";
    }

    /// The newest open popup under the UI root, or null.
    game::UIPopUp* ShownPopup() const
    {
        engine::Node* root = game::GameManager::Instance()->GetUIRoot();
        for (size_t i = root->ChildCount(); i-- > 0;)
            if (auto* p = root->Child(i)->GetComponent<game::UIPopUp>(); p && root->Child(i)->ActiveSelf())
                return p;
        return nullptr;
    }
    /// Presses button `index` of the shown popup (0 the left / only one, 1 the right).
    void PressPopupButton(size_t index)
    {
        game::UIPopUp* popup = ShownPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_LT(index, popup->m_ButtonList.size());
        popup->m_ButtonList[index]->OnTouchButton();
        Step();
    }

    testsupport::KeptProcessState m_KeptState;
    fs::path m_Dir;
    std::unique_ptr<engine::Renderer> m_Renderer;
    std::unique_ptr<engine::Scene> m_Scene;
    engine::LogCapture m_Log;
};

}
