#include "screens/UISpecialSelector.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaLinks.h"
#include "screens/MetaScreen.h"
#include "shell/Installed.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"

namespace game {

void UISpecialSelector::UpdateUI(const DirectionData* data)
{
    // Earlier slots go back first, so a second call replaces the choices instead of adding to
    // them. With null data the list stays empty and m_DirectionData is null, which makes both
    // choice handlers return at once.
    GameManager::DisposeObjectList(&m_List);
    m_DirectionData = data;
    if (!data)
        return;
    const bool paid = DataManager::Instance()->IsPurchaseStory(data->INDEX);
    // A price shows only while it is still owed: NEED_QTY 30 unpaid gives a slot priced 30, while
    // the same episode once paid passes 0 and gets the Purchased look instead.
    const bool priced = !paid && data->PAY.NEED_QTY > 0;
    AddChoice(kSELECT_GO_TOGETHER, priced ? data->PAY.NEED_INDEX : 0, priced ? data->PAY.NEED_QTY : 0, paid, [this] { OnGoTogether(); });
    AddChoice(kSELECT_STAY_ALONE, 0, 0, false, [this] { OnStayAlone(); });
    if (m_Grid)
        m_Grid->Reposition();
    for (UISelectSlot* slot : m_List)
        slot->UpdateButtonMotion();

    // The preview: the first granted item and the first condition naming a character.
    const ItemQtyData* reward = nullptr;
    // Entries with ITEM_CODE 0 are passed over, so the reward is the first entry that has a code.
    for (const auto& r : data->REWARD)
        if (r.ITEM_CODE != 0) {
            reward = &r;
            break;
        }
    const IfData* condition = nullptr;
    for (const auto& c : data->IF)
        if (int32_t(c.NEED_TYPE) == 4) {
            condition = &c;
            break;
        }
    // The gallery row is looked up by the pair of character and item, so either one missing means
    // no preview. Past the check below, condition is known to be non-null.
    const GalleryData* gallery = reward && condition ? TableManager::Instance()->GetGalleryData(condition->NEED_INDEX, reward->ITEM_CODE) : nullptr;
    if (!gallery)
        return;
    if (m_LabelOfIllustTitle)
        m_LabelOfIllustTitle->SetText(meta::BundleText(gallery->REPLAY.TITLE_INDEX));
    if (m_LabelOfCharacterName)
        m_LabelOfCharacterName->SetText(meta::BundleText(condition->NEED_INDEX));
    if (engine::Texture* texture = m_TextureOfIllust.Get())
        ShowPreview(*texture, gallery->REPLAY.IMAGE_NAME, DataManager::Instance()->IsOwnIllust(gallery->ITEM_CODE));
}

void UISpecialSelector::ShowPreview(engine::Texture& texture, const std::string& imageName, bool unlocked)
{
    const std::string_view bundle = engine::EnumName(kBUNDLE::Illust);
    // For an owned picture this is already the final path. Otherwise it is the locked picture's
    // path, replaced below when that picture does not exist.
    std::string path = SpriteManager::IllustPath(imageName, unlocked);
    // Content without a locked picture of its own shows the open one as a dim silhouette.
    const bool silhouette = !unlocked && !StoryPicture::Exists(bundle, path);
    if (silhouette)
        path = SpriteManager::IllustPath(imageName);
    StoryPicture picture = StoryPicture::Load(bundle, path);
    picture.ShowIn(texture);
    // Kept after the widget shows the new picture, so it never points at a freed one.
    m_Picture = std::move(picture);
    // White is set explicitly because the same widget may still carry the silhouette tint of an
    // earlier preview.
    texture.SetColor(silhouette ? m_ColorOfSilhouette : engine::Color { 1, 1, 1, 1 });
    // The size follows ownership, not the picture used: a silhouette loads the open picture yet
    // takes the locked size, 360 by 270 by default.
    const engine::Vec2 size = unlocked ? m_SizeOfUnlockIllust : m_SizeOfLockIllust;
    texture.SetSize(size.x, size.y);
}

void UISpecialSelector::AddChoice(int32_t textCode, int32_t payItem, int32_t payQty, bool paid, std::function<void()> onTouch)
{
    // The answer slots are pooled by the choice screen's slot class, whose DisposeObject returns them.
    meta::EnsurePool<UIBaseSelectSlot>(m_SelectPrefab);
    engine::Node* parent = m_Grid ? m_Grid->GetNode() : CacheTransform();
    // The pool is keyed by the base class UIBaseSelectSlot, so the popped slot has to be cast to
    // the type that has the special-choice methods.
    auto* slot = dynamic_cast<UISelectSlot*>(PoolManager::Instance()->Pop<UIBaseSelectSlot>(parent));
    if (!slot) {
        engine::Log::Error("UISpecialSelector::AddChoice - the answer slot template {} gives no UISelectSlot", m_SelectPrefab);
        return;
    }
    // A stand-alone record carrying just the price; the text and the touch action are passed
    // beside it.
    VNSelectData choice;
    choice.PAY.NEED_INDEX = payItem;
    choice.PAY.NEED_QTY = payQty;
    slot->UpdateSpecialUI(choice, meta::BundleText(textCode), std::move(onTouch));
    if (paid)
        slot->UpdateSlotType(UISelectSlot::kSLOT_TYPE::Purchased);
    m_List.push_back(slot);
}

void UISpecialSelector::OnGoTogether()
{
    if (!m_DirectionData)
        return;
    auto* data = DataManager::Instance();
    const DirectionData episode = *m_DirectionData;
    // A priced episode not yet bought needs its price; too few sends the player to the shop.
    const bool priced = episode.PAY.NEED_INDEX != 0 && episode.PAY.NEED_QTY > 0;
    if (priced && !data->IsPurchaseStory(episode.INDEX) && !data->HasItemQty(episode.PAY.NEED_INDEX, episode.PAY.NEED_QTY, true))
        return;
    data->ReqStartStory(episode.INDEX, [index = episode.INDEX] {
        MetaLinks* links = Installed<MetaLinks>::Get();
        if (!links) {
            engine::Log::Error("UISpecialSelector::OnGoTogether - no story player for episode {}", index);
            return;
        }
        links->EnterStory(index, [] {
            MetaLinks::CallHideLobby();
            GameManager::Instance()->Pop<UISpecialSelector>();
        });
    });
}

void UISpecialSelector::OnStayAlone()
{
    if (!m_DirectionData)
        return;
    DataManager::Instance()->ReqSkipStory(*m_DirectionData, [this] {
        OnEscapeEvent();
        // OnEscapeEvent has just popped this layer, so the rest uses the GameManager singleton and
        // touches no member.
        auto& layers = *GameManager::Instance();
        layers.NotifyAll(kMETA_NOTIFY::UpdateStoryButton);
        layers.NotifyAll(kMETA_NOTIFY::UpdatePackageIcon);
    });
}

void UISpecialSelector::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CANCEL);
    GameManager::Instance()->Pop(this);
}

void UISpecialSelector::DisposeObject()
{
    GameManager::DisposeObjectList(&m_List);
    // The widget lets go of the picture before m_Picture is emptied, since it must not keep
    // showing a picture that is being released.
    if (engine::Texture* texture = m_TextureOfIllust.Get())
        StoryPicture::Clear(*texture);
    m_Picture = {};
    m_DirectionData = nullptr;
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UISpecialSelector)

}
