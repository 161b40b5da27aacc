/*
 * Fills a scroll view with banner slots, one for each valid notice it can get a slot for, and
 * stacks them by image height. Initialization has to succeed first: it makes the slot pool and
 * sets m_IsReady, without which UpdateUI does nothing. Cached images show at once; the others
 * arrive by download, and each image shown comes back through Notify, which lays out the whole
 * stack again.
 */
#include "shell/UIBaseNotice.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include <algorithm>

namespace game {

void UIBaseNotice::Initialization()
{
    SLayer::Initialization();
    if (m_NoticeSlotPrefab.empty()) {
        engine::Log::Error("You need UIBaseNoticeSlot prefab link to inspector.");
        return;
    }
    if (auto* pool = PoolManager::Instance()) {
        pool->Create<UIBaseNoticeSlot>(m_NoticeSlotPrefab, 0);
        m_IsReady = true;
    }
}

void UIBaseNotice::UpdateUI(std::vector<NoticeData> list, int64_t serverTime)
{
    if (!m_IsReady)
        return;
    // Stable, so notices with equal ORDER_BY_ASC keep the order of the incoming list.
    std::stable_sort(list.begin(), list.end(), [](const NoticeData& a, const NoticeData& b) { return a.ORDER_BY_ASC < b.ORDER_BY_ASC; });
    engine::Node* parent = m_Scrollview ? m_Scrollview->Content() : CacheTransform();
    for (const NoticeData& notice : list) {
        if (!notice.IsValid(serverTime))
            continue;
        auto* slot = dynamic_cast<UIBaseNoticeSlot*>(PoolManager::Instance()->Pop(TypeKey::Of<UIBaseNoticeSlot>(), parent));
        if (!slot)
            continue;
        // Listed before it is filled: a cached image makes slot->UpdateUI call Notify at once, and
        // that layout has to include this slot.
        m_ListSlot.emplace_back(slot);
        slot->UpdateUI(notice, this);
    }
    if (m_ListSlot.empty()) {
        OnEscapeEvent();
        return;
    }
    UpdateSlotHeight();
    if (m_Scrollview) {
        if (engine::Node* content = m_Scrollview->Content())
            content->SetLocalPosition({ 0, 0, 0 });
        m_Scrollview->Restrict();
    }
}

void UIBaseNotice::UpdateUI(std::string_view json, int64_t serverTime)
{
    // A failed parse becomes an empty list, so a ready board with no slots closes.
    auto list = NoticeData::ListFromJson(json, "UIBaseNotice::UpdateUI");
    UpdateUI(list ? std::move(*list) : std::vector<NoticeData> {}, serverTime);
}

bool UIBaseNotice::IsNewNotice(const std::vector<NoticeData>& list, int64_t serverTime)
{
    return std::any_of(list.begin(), list.end(),
        [serverTime](const NoticeData& n) { return n.IsValid(serverTime) && !NoticeFileData::Load(n); });
}

// Starts from zero and lowers all later slots by each height in turn, so it can be repeated.
// Heights 200, 300 and 100 give y of 0, -200 and -500. If the second has no image yet, the loop
// stops there and the second and third both wait at -200.
void UIBaseNotice::UpdateSlotHeight()
{
    for (auto& slot : m_ListSlot)
        if (slot)
            slot->GetNode()->SetLocalPosition({ 0, 0, 0 });
    for (size_t i = 0; i < m_ListSlot.size(); ++i) {
        if (!m_ListSlot[i] || !m_ListSlot[i]->HasTexture())
            break;
        float height = m_ListSlot[i]->TextureHeight();
        for (size_t j = i + 1; j < m_ListSlot.size(); ++j) {
            if (!m_ListSlot[j])
                continue;
            engine::Node* node = m_ListSlot[j]->GetNode();
            engine::Vec3 p = node->LocalPosition();
            node->SetLocalPosition({ p.x, p.y - height, p.z });
        }
    }
}

void UIBaseNotice::Notify(const engine::EnumCode& code)
{
    if (code.As<kNOTIFY>() == kNOTIFY::UpdateHeight)
        UpdateSlotHeight();
}

void UIBaseNotice::OnEscapeEvent()
{
    PopupManager::PlayEffect("CANCEL");
    if (auto* gm = GameManager::Instance())
        gm->Pop(this);
}

void UIBaseNotice::DisposeObject()
{
    // Moved out first, so the board lists no slots while they are being destroyed.
    auto slots = std::move(m_ListSlot);
    m_ListSlot.clear();
    for (auto& slot : slots)
        if (slot)
            slot->DisposeObject();
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UIBaseNotice)

}
