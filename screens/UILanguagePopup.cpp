#include "screens/UILanguagePopup.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/UISetting.h"
#include "server/FirebaseManager.h"
#include "services/AppLovinManager.h"
#include "shell/GameManager.h"
#include "screens/GameRestart.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "shell/UIToast.h"
#include "text/LocalizationSettings.h"

namespace game {

void UILanguagePopup::Initialization()
{
    SLayer::Initialization();
    const LocalizationSettings& settings = LocalizationSettings::Instance();
    m_CurrentLanguage = m_SelectLanguage = settings.GetCurrentLanguage();
    PoolManager* pools = PoolManager::Instance();
    pools->Create<UILanguageSlot>(Constants::kPREFAB_UI_SETTING_LANGUAGE_SLOT, 2);
    // A layout without a grid still works: the slots go under the popup's own node.
    engine::Node* parent = m_GridOfSlot ? m_GridOfSlot->GetNode() : GetNode();
    for (const LocalizationData& data : settings.GetLanguageDataList()) {
        UILanguageSlot* slot = pools->Pop<UILanguageSlot>(parent);
        // When the pool gives no slot the list ends there, and the languages already added stay
        // usable.
        if (!slot)
            break;
        slot->UpdateUI(data);
        slot->SetSelected(data.m_Language == m_SelectLanguage);
        // Pooled copies come out hidden.
        slot->Show();
        m_ListOfLanguageSlot.push_back(slot);
    }
    if (engine::Grid* grid = m_GridOfSlot.Get())
        grid->Reposition();
    // The event is static and outlives the popup, so the listener holds a Ref and checks it before
    // use.
    engine::Ref<UILanguagePopup> self(this);
    m_Listener = UILanguageSlot::LanguageChangedEvent.Add([self](const std::string& language) {
        if (self)
            self->OnLanguageChanged(language);
    });
}

void UILanguagePopup::OnLanguageChanged(const std::string& language)
{
    m_SelectLanguage = language;
    // Every slot is marked again, which also switches off the one selected before.
    for (UILanguageSlot* slot : m_ListOfLanguageSlot)
        slot->SetSelected(slot->Data().m_Language == m_SelectLanguage);
}

void UILanguagePopup::OnTouchConfirm()
{
    if (UISetting::IsPlayingEpisode()) {
        UIToast::ShowBundleText(kTEXT_CANNOT_LANGUAGE_IN_EPISODE);
        return;
    }
    PopupManager::PlayEffect(kSFX::CONFIRM);
    if (m_SelectLanguage == m_CurrentLanguage) {
        GameManager::Instance()->Pop(this);
        return;
    }
    FirebaseManager* firebase = FirebaseManager::Instance();
    firebase->SetPushable(false);
    LocalizationSettings::Instance().SetLanguage(m_SelectLanguage);
    firebase->SetPushable(DataManager::Instance()->SettingData().PUSH);
    AppLovinManager::Instance()->HideBanner();
    GameRestart::ReStartGame();
}

void UILanguagePopup::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CANCEL);
    GameManager::Instance()->Pop(this);
}

void UILanguagePopup::DisposeObject()
{
    // The id is cleared as it is used, so a second disposal does not remove the same listener
    // twice.
    UILanguageSlot::LanguageChangedEvent.Remove(std::exchange(m_Listener, 0));
    GameManager::DisposeObjectList(&m_ListOfLanguageSlot);
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UILanguagePopup)

}
