#include "story/UISelectSlot.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "services/AppLovinManager.h"
#include "shell/EventManager.h"
#include "shell/GameManager.h"
#include "shell/NodeExtension.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"
#include "sound/SoundManager.h"
#include "story/StoryManager.h"
#include "story/UIFavorEffect.h"
#include "story/UISelect.h"
#include "text/TextManager.h"
#include <algorithm>

namespace game {

QUILL_REGISTER_COMPONENT(UISelectSlot)

namespace {

/// The slot still shows `row`: an answer whose flow waited (a purchase, an advertisement) goes on only
/// while its choice is open.
bool StillShows(const engine::Ref<UISelectSlot>& slot, const VNSelectData& row)
{
    // Being active is not enough, because a returned slot can be filled again: a purchase begun
    // for answer 12 must not go on when the slot now shows 15.
    UISelectSlot* s = slot.Get();
    return s && s->GetNode()->ActiveInHierarchy() && s->GetData().SELECT_INDEX == row.SELECT_INDEX;
}

/// The episode goes on along the answer's branch: recorded (except in a replay), reported, the choice
/// hidden. The row is a copy: hiding the choice returns the slot that held it.
void TakeAnswer(VNSelectData row)
{
    StoryManager* story = StoryManager::Instance();
    if (!story->IsReplay()) {
        story->AddSelectIndex(row.SELECT_INDEX);
        // There may be no direction data; the event then gets an empty file name. Its second
        // argument tells whether the answer names a price item.
        const DirectionData* direction = story->GetCurrentDirectionData();
        EventManager::Instance()->StorySelectEvent(direction ? std::string_view(direction->DIRECTION_FILE) : std::string_view {},
            row.PAY.NEED_INDEX != 0);
    }
    // Hidden before the move, so that a choice the move opens stays up.
    GameManager::Instance()->Hide<UISelect>();
    // The branch starts one step after the button's text: a BUTTON_INDEX of 40 leads to 41.
    story->MoveToSelect(story->GetCurrentIndex(), row.BUTTON_INDEX + 1);
}

}

void UISelectSlot::UpdateUI(const VNSelectData& data)
{
    // The empty callback also clears a special action left from an earlier use.
    UpdateSpecialUI(data, StoryManager::Instance()->GetText(data.BUTTON_INDEX), {});
}

void UISelectSlot::UpdateSpecialUI(const VNSelectData& data, std::string_view text, std::function<void()> callback)
{
    // Stored first, because the slot type and the look are worked out from m_Data.
    m_Data = data;
    m_SpecialTouchCallback = std::move(callback);
    Show();
    if (engine::Label* label = m_LabelOfText.Get())
        label->SetText(text);
    // Comes after the text is set, because the object types replace that text with the use prompt
    // when the item is owned.
    UpdateSlotType();
}

UISelectSlot::kSLOT_TYPE UISelectSlot::GetSlotType() const
{
    // The order matters: a purchased answer is never charged again, and an advertisement row
    // counts as one even when it names an item, which then only supplies the icon. The object
    // types are never returned here, so they appear only when a caller passes them to
    // UpdateSlotType.
    if (DataManager::Instance()->IsPurchaseSelect(m_Data.SELECT_INDEX))
        return kSLOT_TYPE::Purchased;
    if (m_Data.AD)
        return kSLOT_TYPE::NeedAd;
    // Either field is enough, so an item with quantity 0 still makes a purchase.
    if (m_Data.PAY.NEED_INDEX != 0 || m_Data.PAY.NEED_QTY != 0)
        return kSLOT_TYPE::NeedPurchase;
    return kSLOT_TYPE::Normal;
}

void UISelectSlot::UpdateSlotType(kSLOT_TYPE type)
{
    for (auto* root : { &m_RootOfHint, &m_RootOfHintFace, &m_RootOfAd, &m_RootOfPay, &m_RootOfPaid, &m_RootOfObject })
        SetActive(*root, false);
    const int32_t item = m_Data.PAY.NEED_INDEX;
    switch (type) {
    case kSLOT_TYPE::Purchased:
        ApplyLabelStyle(m_LabelStyleOfPay);
        SetActive(m_RootOfPaid, true);
        break;
    case kSLOT_TYPE::NeedPurchase:
        ApplyLabelStyle(m_LabelStyleOfPay);
        SetActive(m_RootOfPay, true);
        if (item == Constants::kITEM_CASH) {
            if (engine::Sprite* bg = m_SpriteOfPayBG.Get())
                bg->SetSpriteName(m_PayGemBGName);
            if (engine::Sprite* icon = m_SpriteOfPayIcon.Get())
                icon->GetNode()->SetActive(false);
        } else if (engine::Sprite* icon = m_SpriteOfPayIcon.Get()) {
            icon->GetNode()->SetActive(true);
            SpriteManager::ShowItem(*icon, item, true, icon->Width());
        }
        if (engine::Label* price = m_LabelOfPay.Get())
            price->SetText(std::to_string(m_Data.PAY.NEED_QTY));
        break;
    case kSLOT_TYPE::NeedAd:
        ApplyLabelStyle(m_LabelStyleOfAd);
        SetActive(m_RootOfAd, true);
        if (engine::Sprite* icon = m_SpriteOfAdIcon.Get()) {
            if (item == 0) {
                icon->SetSpriteName(m_NameOfAdIcon);
                icon->SetSize(m_AdIconObjectSize, m_AdIconObjectSize);
            } else
                SpriteManager::ShowItem(*icon, item, true, kOBJECT_ICON_MAX_SCALE);
        }
        break;
    case kSLOT_TYPE::NeedObject:
    case kSLOT_TYPE::PurcaseObject: {
        SetActive(m_RootOfObject, true);
        if (engine::Sprite* icon = m_SpriteOfObject.Get())
            SpriteManager::ShowItem(*icon, item, true, kOBJECT_ICON_MAX_SCALE);
        if (engine::Sprite* state = m_SpriteOfObjectState.Get())
            state->GetNode()->SetActive(type == kSLOT_TYPE::PurcaseObject);
        const bool owned = DataManager::Instance()->HasItemQty(item, std::max(1, m_Data.PAY.NEED_QTY), false);
        const TextManager& texts = TextManager::Instance();
        if (engine::Label* state = m_LabelOfObjectState.Get())
            state->SetText(texts.GetBundleText(owned ? kTEXT_HAVE_ITEM : kTEXT_NOT_HAVE_ITEM));
        if (owned)
            if (engine::Label* label = m_LabelOfText.Get())
                label->SetText(texts.GetBundleText(kTEXT_USE_ITEM));
        break;
    }
    case kSLOT_TYPE::Normal:
    case kSLOT_TYPE::Unknown:
        ApplyLabelStyle(m_LabelStyleOfDefault);
        break;
    }
}

void UISelectSlot::UpdateButtonMotion()
{
    if (ButtonMotion* motion = m_ButtonMotion.Get()) {
        // The motion is disposed of before it gets a new start, which is the slot's place at this
        // moment. Calling this before the choice is laid out would give it a start the button then
        // leaves.
        motion->DisposeObject();
        motion->m_StartPos = CacheTransform()->LocalPosition();
    }
}

void UISelectSlot::ShowHintFace()
{
    // No reward means nothing to hint at, so the slot stays as it is.
    if (m_Data.REWARD.empty())
        return;
    SetActive(m_RootOfHint, true);
    SetActive(m_RootOfHintFace, true);
    // The picture is named by the prefix and the first reward's code: code 7 gives the prefix
    // followed by 7.
    if (engine::Sprite* face = m_SpriteOfHintFace.Get())
        face->SetSpriteName(m_PrefixOfHintFace + std::to_string(m_Data.REWARD.front().ITEM_CODE));
}

// UISelect compares this with the height of a one-line label to push the answers apart.
float UISelectSlot::LabelSizeY() const
{
    engine::Label* label = m_LabelOfText.Get();
    if (!label)
        return 0;
    label->PrintedSize();   // a label that grows with its text takes its height here
    return label->Height();
}

void UISelectSlot::OnTouch()
{
    PopupManager::PlayEffect(m_Data.PAY.NEED_INDEX != 0 ? kSFX::PURCHASE : kSFX::CHOICE);
    // The special selector's action may close the selector, which returns this slot and drops the
    // callback while it runs: run a copy.
    if (auto special = m_SpecialTouchCallback) {
        special();
        return;
    }
    switch (GetSlotType()) {
    case kSLOT_TYPE::NeedPurchase:
        Buy();
        break;
    case kSLOT_TYPE::NeedAd:
        WatchAd();
        break;
    case kSLOT_TYPE::NeedObject:
        break;
    default:
        if (!m_Data.REWARD.empty())
            ObtainRewards();
        else
            TakeAnswer(m_Data);
        break;
    }
}

void UISelectSlot::Buy()
{
    const VNSelectData row = m_Data;
    DataManager* data = DataManager::Instance();
    // Too few: the check sends the player to the shop, and the choice stays open.
    if (!data->HasItemQty(row.PAY.NEED_INDEX, row.PAY.NEED_QTY, true))
        return;
    if (row.PAY.NEED_INDEX == Constants::kITEM_CASH)
        EventManager::Instance()->PurchaseSelectEvent();
    engine::Ref<UISelectSlot> self(this);
    data->ReqBuySelect(row.SELECT_INDEX, [self, row] {
        if (!StillShows(self, row))
            return;
        self->UpdateSlotType();
        if (!row.REWARD.empty())
            self->ObtainRewards();
        else
            TakeAnswer(row);
    });
}

void UISelectSlot::WatchAd()
{
    const VNSelectData row = m_Data;
    engine::Ref<UISelectSlot> self(this);
    // Paused before the advertisement is asked for, so that the callback's resume always has a
    // pause before it.
    SoundManager::Instance()->PauseBGM();
    AppLovinManager::Instance()->ShowRewardedVideo([self, row](AppLovinManager::kSTATE state) {
        // The music comes back whatever the advertisement did; only a watched one opens the answer.
        SoundManager::Instance()->ResumeBGM();
        if (AppLovinManager::IsNotRewardState(state) || !StillShows(self, row))
            return;
        TakeAnswer(row);
    });
}

void UISelectSlot::ObtainRewards()
{
    const VNSelectData row = m_Data;
    engine::Ref<UISelectSlot> self(this);
    DataManager::Instance()->ReqRewardSelect(row.SELECT_INDEX, [self, row](SelectRewardData result) {
        // The cash flag and the favor effect do not depend on the slot, so they take place even if
        // the choice has closed meanwhile; only the move along the branch needs it to be open.
        if (row.PAY.NEED_INDEX == Constants::kITEM_CASH)
            StoryManager::Instance()->SetSelectPay(true);
        if (result.TYPE == SelectRewardData::kTYPE::Favor)
            UIFavorEffect::ShowEffect(result.ITEM_CODE, result.QTY);
        if (StillShows(self, row))
            TakeAnswer(row);
    });
}

void UISelectSlot::ApplyLabelStyle(const LabelStyle& style)
{
    if (engine::Label* label = m_LabelOfText.Get())
        style.ApplyStyle(*label);
}

void UISelectSlot::DisposeObject()
{
    // Releases what the callback holds and keeps a reused slot from running an old action.
    m_SpecialTouchCallback = nullptr;
    // The object types set no label style, so without this reset they would show the style of the
    // slot's last answer.
    ApplyLabelStyle(m_LabelStyleOfDefault);
    // UpdateSlotType does not touch this notice, so it is switched off here.
    SetActive(m_RootOfIllustNotice, false);
    UIBaseSelectSlot::DisposeObject();
}

}
