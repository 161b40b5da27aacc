#include "screens/UIRoom.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaLinks.h"
#include "screens/MetaScreen.h"
#include "screens/UIRoomSlot.h"
#include "shell/GameManager.h"
#include "story/StoryManager.h"

namespace game {

void UIRoom::Initialization()
{
    SLayer::Initialization();
    IsEscapeEvent = false;
    IsTopCheckable = false;
    // The pool has to exist before the loop below pops slots from it.
    meta::EnsurePool<UIRoomSlot>(Constants::kPREFAB_UI_ROOM_SLOT);
    if (m_RootOfSpecialInfo)
        m_RootOfSpecialInfo->SetActive(false);
    // The player's own row (code 1) has no room.
    std::vector<const CharacterData*> rooms;
    for (const CharacterData* character : TableManager::Instance()->GetCharacterDatas())
        if (character && character->INDEX != 1)
            rooms.push_back(character);
    auto* pools = PoolManager::Instance();
    // The shorter of the two lists sets the limit. The index is shared, so an empty anchor also
    // passes over its character: with anchors A, none, C the second character gets no slot and the
    // third goes to C.
    for (size_t i = 0; i < m_TransOfRoot.size() && i < rooms.size() && pools; ++i) {
        if (!m_TransOfRoot[i])
            continue;
        auto* slot = pools->Pop<UIRoomSlot>(m_TransOfRoot[i].Get());
        if (!slot)
            break;
        // A pooled slot may carry a position from earlier use, so it is put back on its anchor.
        slot->GetNode()->SetLocalPosition({ 0, 0, 0 });
        slot->UpdateUI(*rooms[i]);
        // Null slots never get this far, which is why the update loops call the entries without a
        // check.
        m_List.push_back(slot);
    }
}

void UIRoom::Show()
{
    SLayer::Show();
    UpdateFavor();
}

void UIRoom::Notify(const engine::EnumCode& code)
{
    auto value = code.As<kNOTIFY>();
    if (!value)
        return;
    switch (*value) {
    case kNOTIFY::UpdateFavor: UpdateFavor(); break;
    case kNOTIFY::UpdateThumbnail: UpdateThumbnail(); break;
    case kNOTIFY::ShowSpecialUI:
        if (m_RootOfSpecialInfo)
            m_RootOfSpecialInfo->SetActive(true);
        break;
    case kNOTIFY::HideSpecialUI:
        if (m_RootOfSpecialInfo)
            m_RootOfSpecialInfo->SetActive(false);
        break;
    // A question rather than a command; CheckResult answers it.
    case kNOTIFY::CheckSpecialUI: break;
    }
}

bool UIRoom::CheckResult(const engine::EnumCode& code)
{
    // A code of another enum gives an empty optional, which equals no value, so the answer is
    // false.
    return code.As<kNOTIFY>() == kNOTIFY::CheckSpecialUI && m_RootOfSpecialInfo && m_RootOfSpecialInfo->ActiveSelf();
}

void UIRoom::UpdateFavor()
{
    for (UIRoomSlot* slot : m_List)
        slot->UpdateFavor();
}

void UIRoom::UpdateThumbnail()
{
    for (UIRoomSlot* slot : m_List)
        slot->UpdateThumbnail();
}

void UIRoom::OnTouchSpecialAlone()
{
    const DirectionData* next = StoryManager::Instance()->GetNextDirectionData();
    if (!next)
        return;
    // The lobby is shown from the reply, not at the touch. The callback captures nothing of this
    // page, so it does not depend on the page still being open.
    DataManager::Instance()->ReqSkipStory(*next, [] {
        auto& layers = *GameManager::Instance();
        layers.NotifyAll(kMETA_NOTIFY::ShowLobby);
        layers.NotifyAll(kMETA_NOTIFY::UpdateStoryButton);
    });
}

void UIRoom::DisposeObject()
{
    // The slots are released before the page's own disposal.
    GameManager::DisposeObjectList(&m_List);
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UIRoom)

}
