// The lobby tutorial over a signed-in game: each touch shows the next step of the real table (pointer,
// talk box, the lifted lobby widget put back afterwards), and the touch after the last step records the
// clear and closes it.
#include "StartUpFixture.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/ui/Button.h"
#include "screens/TutorialTargets.h"
#include "screens/UITutorial.h"
#include "shell/Installed.h"
#include "text/TextManager.h"

using namespace startup;
using game::MouseData;

TEST(Tutorial, PointerTurnsByDirection)
{
    // The angles are degrees about z and grow from Top through Left and Bottom to Right, a quarter
    // turn each, so Left is 90 and Right 270.
    EXPECT_EQ(game::UITutorial::PointerAngle(MouseData::kDIRECTION::Top), 0.f);
    EXPECT_EQ(game::UITutorial::PointerAngle(MouseData::kDIRECTION::Bottom), 180.f);
    EXPECT_EQ(game::UITutorial::PointerAngle(MouseData::kDIRECTION::Left), 90.f);
    EXPECT_EQ(game::UITutorial::PointerAngle(MouseData::kDIRECTION::Right), 270.f);
}

TEST_F(StartUpTest, TheTutorialWalksItsStepsLiftsItsTargetsAndRecordsTheClear)
{
    StartToTitle();
    const auto& steps = game::TableManager::Instance()->GetTutorialDatas();
    ASSERT_GE(steps.size(), 2u);
    // A lobby widget standing where the steps point.
    engine::Node* widget = GM().GetUIRoot()->AddChild("LobbyWidget");
    widget->AddComponent<engine::BoxCollider>();
    widget->AddComponent<engine::Button>();
    // The widget is what every step points at.
    struct PointedWidget : game::TutorialTargets {
        explicit PointedWidget(engine::Node* widget) : m_Widget(widget) { }
        engine::Node* FindTarget(engine::Vec2) override { return m_Widget; }
        engine::Node* m_Widget;
        game::Installed<game::TutorialTargets>::Scope m_Installed { *this };
    } targets { widget };
    game::UITutorial* tutorial = GM().Push<game::UITutorial>(game::Constants::kPREFAB_UI_TUTORIAL);
    ASSERT_NE(tutorial, nullptr);

    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const game::TutorialData& step = steps[i];
        EXPECT_EQ(tutorial->Index(), i + 1);
        EXPECT_EQ(tutorial->m_ObjectOfMouse->ActiveSelf(), step.MOUSE.DIRECTION != MouseData::kDIRECTION::None);
        if (step.MOUSE.DIRECTION != MouseData::kDIRECTION::None)
            EXPECT_EQ(tutorial->m_ObjectOfMouse->LocalEuler().z, game::UITutorial::PointerAngle(step.MOUSE.DIRECTION));
        const bool box = step.TALK_BOX.X != 0 || step.TALK_BOX.Y != 0;
        EXPECT_EQ(tutorial->m_ObjectOfTalkBox->ActiveSelf(), box);
        if (box)
            EXPECT_EQ(tutorial->m_LabelOfTalkbox->Text(), game::TextManager::Instance().GetBundleText(step.STRING_INDEX));
        const bool target = step.TARGET_POS.X != 0 || step.TARGET_POS.Y != 0;
        EXPECT_EQ(widget->Parent() == tutorial->GetNode(), target) << "the widget is above the dim only while pointed at";
        if (target)
            EXPECT_FALSE(widget->GetComponent<engine::Button>()->Enabled());
        tutorial->OnTouchTutorial();
        Step();
        if (i + 1 < steps.size())
            ASSERT_TRUE(GM().HasKey<game::UITutorial>());
    }
    EXPECT_FALSE(GM().HasKey<game::UITutorial>()) << "closed after the last step";
    EXPECT_EQ(widget->Parent(), GM().GetUIRoot()) << "the widget is back in the lobby";
    EXPECT_TRUE(widget->GetComponent<engine::Button>()->Enabled());
    EXPECT_NE(game::DataManager::Instance()->UserData()->TUTORIAL, 0);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0) << (m_Log.Entries().empty() ? "" : m_Log.Entries().back().Message);
}
