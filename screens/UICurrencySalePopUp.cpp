#include "screens/UICurrencySalePopUp.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Atlas.h"
#include "shell/ResourceManager.h"
#include "screens/LobbyLinks.h"
#include "server/NetworkManager.h"
#include "services/OfferwallManager.h"
#include "shell/DateTime.h"
#include "shell/EventManager.h"
#include "shell/GameManager.h"
#include "shell/SpriteManager.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"
#include <fmt/format.h>

namespace game {

namespace {
// DateTime is given the milliseconds times 1000, and the date is read in UTC. For example,
// 345,600,000 ms is four days after the epoch, 5 January, so the result is "01" with month set and
// "05" without.
std::string MonthDay(int64_t milliseconds, bool month)
{
    DateTime date(DateTime::kKIND::Utc, milliseconds * 1000);
    return fmt::format("{:02}", month ? date.Month() : date.Day());
}

/// The shop atlas of the current language; a language without one shows the default language's
/// pictures (warned about), so an event is never shown without its picture.
std::string ShopAtlas()
{
    const LocalizationSettings& settings = LocalizationSettings::Instance();
    const std::string language = settings.GetCurrentLanguage();
    const std::string atlas = SpriteManager::ShopAtlasName(language);
    const std::string asset = SpriteManager::AtlasAssetName(atlas);
    if (engine::Atlas::Held(SpriteManager::ContentAtlasName(atlas))
        || ResourceManager::Instance()->LoadBundle(kBUNDLE::Atlas, asset, SpriteManager::kATLAS_EXTENSION))
        return atlas;
    const std::string fallback = settings.GetDefaultLanguage();
    engine::Log::Warning("UICurrencySalePopUp - no shop atlas {} for {}; the {} pictures are shown", asset, language, fallback);
    return SpriteManager::ShopAtlasName(fallback);
}
}

void UICurrencySalePopUp::Initialization()
{
    SLayer::Initialization();
    // The popup keeps its own list, and m_CurrencySaleData points into it. Changing the list while
    // an entry is shown would leave that pointer dangling.
    m_ListOfCurrencySaleData = TableManager::Instance()->GetCurrencySaleData();
    // An empty table also goes through Close, so it counts as shown for this run.
    if (kIS_SHOW || m_ListOfCurrencySaleData.empty()) {
        Close();
        return;
    }
    StepTo(0);
}

void UICurrencySalePopUp::StepTo(size_t index)
{
    // Walks forward instead of recursing, so a long list of past events cannot grow the stack.
    for (; index < m_ListOfCurrencySaleData.size(); ++index) {
        const CurrencySaleData& data = m_ListOfCurrencySaleData[index];
        // The clocks are read again for each entry, so an event that ended while an earlier one
        // was on screen is skipped. m_Index takes the entry found, not the one asked for: if
        // StepTo(1) finds entry 1 expired and shows entry 2, the next skip starts at 3.
        if (data.IsValidEvent(NetworkManager::GetCurrentTime(), NetworkManager::GetLocalCurrentTime())) {
            m_Index = index;
            m_CurrencySaleData = &data;
            ShowEntry(data);
            return;
        }
    }
    Close();
}

void UICurrencySalePopUp::ShowEntry(const CurrencySaleData& data)
{
    const TextManager& texts = TextManager::Instance();
    if (m_LabelTitle)
        m_LabelTitle->SetText(texts.GetBundleText(data.POPUP_SCRIPT.TITLE));
    if (m_LabelSub)
        m_LabelSub->SetText(texts.GetBundleText(data.POPUP_SCRIPT.SUB));
    if (m_LabelOfEventTime) {
        m_LabelOfEventTime->SetEnabled(data.TIMER);
        if (data.TIMER)
            m_LabelOfEventTime->SetText(fmt::format("{0} {1}.{2} ~ {3}.{4}", texts.GetBundleText(kTEXT_EVENT_PERIOD),
                MonthDay(data.UNIXTIME.STDT, true), MonthDay(data.UNIXTIME.STDT, false), MonthDay(data.UNIXTIME.EDDT, true),
                MonthDay(data.UNIXTIME.EDDT, false)));
    }
    if (m_Sprite) {
        if (SpriteManager::UpdateAtlas(*m_Sprite, ShopAtlas()))
            m_Sprite->SetSpriteName(data.IMAGE_NAME);
    }
    if (m_LabelOfButton)
        m_LabelOfButton->SetText(texts.GetBundleText(data.BUTTON_TEXT));
    if (m_RootOfConfirmButton)
        m_RootOfConfirmButton->SetLocalPosition(data.TIMER ? m_PosOfButtonDefault : m_PosOfButtonNoShowTimer);
}

void UICurrencySalePopUp::OnTouchConfirm()
{
    if (!m_CurrencySaleData)
        return;
    const CurrencySaleData& data = *m_CurrencySaleData;
    if (data.ACTION.TYPE == CurrencyActionData::kTYPE::SHOP) {
        // The next index is copied into the callback because this popup is gone by the time the
        // shop closes. It stays meaningful as long as the new popup reads the same table in the
        // same order.
        const size_t next = m_Index + 1;
        LobbyLinks::CallOpenShop("ShowPackage", [next] {
            if (auto* popup = GameManager::Instance()->Push<UICurrencySalePopUp>(Constants::kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP))
                popup->StepTo(next);
        });
        // Pop is called directly, not Close: Close would set kIS_SHOW, and the popup pushed after
        // the shop would shut itself in Initialization.
        GameManager::Instance()->Pop(this);
        return;
    }
    // The offerwall opens over the same entry and the sequence doesn't advance, so the player
    // still has to close the entry. An amount of zero or less sends no request.
    if (data.ACTION.TYPE == CurrencyActionData::kTYPE::OFFERWALL && data.ACTION.VALUE == "TAPJOY") {
        EventManager::Instance()->OfferwallEvent(EventManager::kOFFERWALL_NAME::Offerwall_Tapjoy);
        OfferwallManager::Instance()->ShowOfferwall(OfferwallSettingData::kFLAG_OFFERWALL::TAPJOY, [](int32_t amount) {
            if (amount > 0)
                DataManager::Instance()->ReqOfferwall("TAPJOY", amount);
        });
        return;
    }
    // Any other action, including an offerwall with a different value, just moves on to the next
    // entry.
    StepTo(m_Index + 1);
}

void UICurrencySalePopUp::Close()
{
    // The flag is static, so it outlives this popup and holds back later ones until the app
    // restarts.
    kIS_SHOW = true;
    GameManager::Instance()->Pop(this);
}

QUILL_REGISTER_COMPONENT(UICurrencySalePopUp)

}
