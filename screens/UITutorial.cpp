#include "screens/UITutorial.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "screens/TutorialTargets.h"
#include "shell/Installed.h"
#include "shell/GameManager.h"
#include "text/TextManager.h"

namespace game {

float UITutorial::PointerAngle(MouseData::kDIRECTION direction)
{
    switch (direction) {
    case MouseData::kDIRECTION::Bottom: return 180.f;
    case MouseData::kDIRECTION::Left: return 90.f;
    case MouseData::kDIRECTION::Right: return 270.f;
    // Other directions need no turn. None lands here too, but ShowStep hides the pointer for it.
    default: return 0.f;
    }
}

void UITutorial::Initialization()
{
    SLayer::Initialization();
    // The steps and the screen offset must be ready before ShowStep reads them.
    m_ListOfTutorialData = TableManager::Instance()->GetTutorialDatas();
    m_ScreenRatio = GameManager::Instance()->FixPixel();
    m_Index = 0;
    ShowStep();
}

void UITutorial::ShowStep()
{
    if (m_Index >= m_ListOfTutorialData.size())
        return;
    const TutorialData& step = m_ListOfTutorialData[m_Index];
    const engine::Vec2 offset = step.IS_RATIO ? m_ScreenRatio : engine::Vec2 { 0, 0 };
    if (engine::Node* mouse = m_ObjectOfMouse.Get()) {
        const bool shown = step.MOUSE.DIRECTION != MouseData::kDIRECTION::None;
        mouse->SetActive(shown);
        if (shown) {
            mouse->SetLocalEuler({ 0, 0, PointerAngle(step.MOUSE.DIRECTION) });
            mouse->SetLocalPosition({ step.MOUSE.X - offset.x, step.MOUSE.Y - offset.y, 0 });
        }
    }
    if (engine::Node* box = m_ObjectOfTalkBox.Get()) {
        const bool shown = step.TALK_BOX.X != 0 || step.TALK_BOX.Y != 0;
        box->SetActive(shown);
        if (shown) {
            box->SetLocalPosition({ step.TALK_BOX.X, step.TALK_BOX.Y, 0 });
            if (engine::Label* label = m_LabelOfTalkbox.Get())
                label->SetText(TextManager::Instance().GetBundleText(step.STRING_INDEX));
        }
    }
    TutorialTargets* targets = Installed<TutorialTargets>::Get();
    if ((step.TARGET_POS.X != 0 || step.TARGET_POS.Y != 0) && targets) {
        if (engine::BoxCollider* catcher = m_BoxCollider.Get())
            catcher->SetEnabled(false);
        LiftTarget(targets->FindTarget({ step.TARGET_POS.X - offset.x, step.TARGET_POS.Y - offset.y }));
        if (engine::BoxCollider* catcher = m_BoxCollider.Get())
            catcher->SetEnabled(true);
    }
    ++m_Index;
}

void UITutorial::LiftTarget(engine::Node* target)
{
    if (!target)
        return;
    m_ObjectTarget = engine::Ref<engine::Node>(target);
    // The parent is remembered before the node is moved, as RestoreTarget needs it to put the node
    // back.
    m_ParentTransform = engine::Ref<engine::Node>(target->Parent());
    // Drawn and touched above the dim only as the tutorial shows it: no press motion, no own touches.
    if (auto* collider = target->GetComponent<engine::BoxCollider>())
        collider->SetEnabled(false);
    if (auto* button = target->GetComponent<engine::Button>())
        button->SetEnabled(false);
    // Changing the parent changes what the local position means, so the world position is saved
    // and set again to keep the node in place on screen.
    const engine::Vec3 world = target->WorldPosition();
    target->SetParent(GetNode());
    target->SetWorldPosition(world);
    target->SetActive(true);
}

void UITutorial::RestoreTarget()
{
    engine::Node* target = m_ObjectTarget.Get();
    // Cleared before the check, so a repeated call, as when a skip is followed by the disposal,
    // does nothing.
    m_ObjectTarget.Reset();
    if (!target)
        return;
    const engine::Vec3 world = target->WorldPosition();
    if (engine::Node* parent = m_ParentTransform.Get())
        target->SetParent(parent);
    target->SetWorldPosition(world);
    if (auto* collider = target->GetComponent<engine::BoxCollider>())
        collider->SetEnabled(true);
    if (auto* button = target->GetComponent<engine::Button>())
        button->SetEnabled(true);
    m_ParentTransform.Reset();
}

void UITutorial::OnTouchTutorial()
{
    if (m_Index >= m_ListOfTutorialData.size()) {
        // A target of the last step stays lifted until DisposeObject restores it, so the view does
        // not change while the request runs.
        Finish();
        return;
    }
    RestoreTarget();
    ShowStep();
}

void UITutorial::OnTouchSkip()
{
    RestoreTarget();
    Finish();
}

void UITutorial::Finish()
{
    // Further touches while waiting for the reply must not send a second request.
    if (m_IsFinishing)
        return;
    m_IsFinishing = true;
    // The layer may be gone when the reply comes; the Ref is checked before the pop.
    engine::Ref<UITutorial> self(this);
    DataManager::Instance()->ReqTutorialClear([self] {
        if (self)
            GameManager::Instance()->Pop(self.Get());
    });
}

void UITutorial::DisposeObject()
{
    // The borrowed node leaves the tutorial's node before the base class disposes of the layer,
    // whichever way the tutorial closes.
    RestoreTarget();
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UITutorial)

}
