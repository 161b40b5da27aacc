#include "screens/UIAccountLink.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/UISetting.h"
#include "server/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"

namespace game {

void UIAccountLink::Initialization()
{
    SLayer::Initialization();
    // Activated before Reposition, so the grid is laid out with this root already on.
    if (engine::Node* google = m_RootOfGoogle.Get())
        google->SetActive(true);
    if (engine::Grid* grid = m_Grid.Get())
        grid->Reposition();
}

void UIAccountLink::OnTouchGoogle()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    engine::Ref<UIAccountLink> self(this);
    FirebaseManager::Instance()->LinkWithGoogle([self](bool isSuccess) {
        if (!self)
            return;
        self->m_IsSuccess = isSuccess;
        self->StartTask(self->DecideNextFrame());
    });
}

engine::Task UIAccountLink::DecideNextFrame()
{
    // The platform answers from its own callback: the screens change only on a frame of the game.
    co_await engine::NextFrame {};
    if (!m_IsSuccess) {
        PopupManager::Instance()->ShowPopup(kTEXT_LINK_FAILED);
        co_return;
    }
    DataManager* data = DataManager::Instance();
    // Stored before the notification, so the settings screen refreshes with the new login type in
    // place.
    data->SettingData().LOGIN_TYPE = SettingData::kLOGIN_TYPE::Google;
    data->SaveSettingData();
    GameManager* layers = GameManager::Instance();
    layers->Notify<UISetting>(UISetting::kNOTIFY::UpdateAccountLink);
    // Comes last because it removes the layer this task works on.
    layers->Pop(this);
}

void UIAccountLink::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    GameManager::Instance()->Pop(this);
}

QUILL_REGISTER_COMPONENT(UIAccountLink)

}
