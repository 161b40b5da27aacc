#include "story/UILog.h"
#include "data/Constants.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "services/AppLovinManager.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "data/GameCodes.h"
#include "shell/PopupManager.h"
#include <algorithm>

namespace game {

void UILog::AddLog(int index, const VNScriptData& data)
{
    // A step shown again is not listed twice; the search is linear because the vector keeps
    // reading order.
    if (std::ranges::any_of(s_DicOfLog, [index](const auto& entry) { return entry.first == index; }))
        return;
    s_DicOfLog.emplace_back(index, data);
}

void UILog::Initialization()
{
    AppLovinManager::Instance()->HideBanner();
    SLayer::Initialization();
    auto* pools = PoolManager::Instance();
    if (!pools->HasKey<UILogSlot>())
        pools->Create<UILogSlot>(Constants::kPREFAB_UI_STORY_LOG_SLOT, 1);
    engine::Node* content = m_ScrollView ? m_ScrollView->Content() : CacheGameObject();
    float top = 0;
    for (const auto& [index, line] : s_DicOfLog) {
        auto* slot = pools->Pop<UILogSlot>(content);
        if (!slot)
            break;
        // Filled before Height is read, since the height depends on the line. Heights of 100 and
        // 80 put the first three slots at 0, -100 and -180.
        slot->UpdateUI(index, line);
        slot->CacheGameObject()->SetLocalPosition({ 0, -top, 0 });
        top += slot->Height();
        m_ListOfLog.push_back(slot);
    }
    if (m_ScrollView) {
        content->SetLocalPosition({ 0, 0, 0 });
        m_ScrollView->Restrict();
    }
}

void UILog::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CANCEL);
    GameManager::Instance()->Pop<UILog>();
}

void UILog::DisposeObject()
{
    AppLovinManager::Instance()->ShowBanner();
    GameManager::DisposeObjectList(&m_ListOfLog);
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UILog)

}
