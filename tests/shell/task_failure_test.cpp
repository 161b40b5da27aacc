// A routine that ends with an exception, in the game's shell: the network overlay it showed goes
// and the player is told in the game's popup (in English here); without the shell's GameManager the
// failure is only logged.
#include "popup_fixture.h"
#include "shell/UINetworkProgress.h"
#include <stdexcept>

namespace {

class FailingWork : public engine::Component {
    QUILL_CLASS(FailingWork, engine::Component)
public:
    engine::Task ShowThenFail()
    {
        game::GameManager::Instance()->Show<game::UINetworkProgress>();
        co_await engine::NextFrame {};
        throw std::runtime_error("the saved table cannot be read");
    }
    engine::Task Fail()
    {
        co_await engine::NextFrame {};
        throw std::runtime_error("the saved table cannot be read");
    }
};

class TaskFailureTest : public popuptest::PopupTest { };

TEST_F(TaskFailureTest, TakesTheOverlayAwayAndTellsThePlayer)
{
    auto* overlay = GM().Push<game::UINetworkProgress>(game::Constants::kPREFAB_UI_COMMON_NETWORK_PROGRESS);
    ASSERT_NE(overlay, nullptr);
    auto* work = m_Scene->CreateRoot("Title")->AddComponent<FailingWork>();
    work->StartTask(work->ShowThenFail());
    EXPECT_TRUE(overlay->GetNode()->ActiveSelf());
    Step();
    Step();
    game::UIPopUp* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_LabelText->Text(), game::TextManager::Instance().GetLocalText(game::GameManager::kTEXT_ROUTINE_FAILED));
    EXPECT_FALSE(overlay->GetNode()->ActiveSelf());
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "a routine of FailingWork on Title threw, and was stopped: the saved table cannot be read"));
    popup->m_ButtonList[0]->OnTouchButton();
    Step();
    EXPECT_EQ(ShownPopup(), nullptr);

    // Once the GameManager is gone, nobody is left to show a popup: the failure is logged only.
    GM().DisposeObject();
    m_Log.Clear();
    work->StartTask(work->Fail());
    Step();
    Step();
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_FALSE(game::GameManager::HasInstance());
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "a routine of FailingWork on Title threw"));
}

}
