#pragma once
// A shell scene whose resource folder holds the game's real popup, toast, overlay and notice templates
// (and the generated interface atlas), the local texts loaded in a chosen language, the popup and
// toast pools made as at start-up, and every interface sound recorded instead of played. A test that
// plays the game's own connections between screens builds the game's assembly (BuildAssembly); it
// goes with the test.
#include "app/GameAssembly.h"
#include "data/Constants.h"
#include "ShellTestSupport.h"
#include "engine/input/Input.h"
#include "engine/platform/AppOptions.h"
#include "shell/PopupManager.h"
#include "shell/UIPopUp.h"
#include "shell/UIToast.h"
#include "support/RecordedSounds.h"
#include "text/LocalizationFontSettings.h"
#include "text/TextManager.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace popuptest {

class PopupTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        engine::ResourceFolder::SetRoots({ m_Temp, std::filesystem::path(QUILLORY_BUILD_DIR) / "resources",
            std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/resources" });
        UseLanguage("English");
        m_RecordedSounds.emplace(m_Sounds);
        game::UIToast::m_Depth = game::UIToast::m_Count = game::UIToast::m_DisposeCount = 0;
        Pools().Initialization(game::kTAG::UIRoot);
        Pools().Create<game::UIPopUp>(game::Constants::kPREFAB_UI_POPUP, 1);
        Pools().Create<game::UIToast>(game::Constants::kPREFAB_UI_COMMON_TOAST, 1);
    }
    void TearDown() override
    {
        m_Assembly.reset();
        m_RecordedSounds.reset();
        game::TextManager::DisposeObject();
        ShellTest::TearDown();
    }

    /// This run's language (as --language) with the local texts read again in it.
    void UseLanguage(const std::string& language)
    {
        engine::AppOptions options;
        options.Language = language;
        engine::AppOptions::SetCurrent(options);
        ASSERT_TRUE(game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true));
    }
    /// The game's assembly for this test; the interface sounds stay recorded.
    void BuildAssembly()
    {
        m_Assembly = std::make_unique<game::GameAssembly>();
        m_RecordedSounds.reset();
        m_RecordedSounds.emplace(m_Sounds);
    }
    void BackKey() { Step(1.f / 60.f, [] { engine::Input::FeedBackKey(); }); }
    game::PoolManager& Pools() { return *game::PoolManager::Instance(); }
    game::PopupManager& Popups() { return *game::PopupManager::Instance(); }
    /// The popup shown last (the newest active child of the UI root that is a popup).
    game::UIPopUp* ShownPopup() const
    {
        for (size_t i = m_UIRoot->ChildCount(); i-- > 0;)
            if (auto* p = m_UIRoot->Child(i)->GetComponent<game::UIPopUp>(); p && m_UIRoot->Child(i)->ActiveSelf())
                return p;
        return nullptr;
    }

    std::vector<std::string> m_Sounds;
    std::optional<testsupport::RecordedSounds> m_RecordedSounds;
    std::unique_ptr<game::GameAssembly> m_Assembly;
};

}
