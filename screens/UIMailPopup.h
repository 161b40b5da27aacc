#pragma once
// UIMailPopup: one mail (title, message, expiry, rewards, claim or delete button), or every claimable
// mail at once with their rewards summed per item (the claim-all mode). Opened by the mail box; the
// rows are pooled and returned when it goes.
#include "data/MailData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "screens/UIMailRewardSlot.h"
#include "shell/SLayer.h"
#include <functional>
#include <optional>
#include <queue>
#include <vector>

namespace game {

class UIMailPopup : public SLayer {
    QUILL_CLASS(UIMailPopup, SLayer)
    QUILL_FIELDS(m_LabelOfTitle, m_LabelOfMessage, m_LabelOfExpire, m_RootOfReward, m_Grid, m_ScrollView, m_LabelOfButton)
    QUILL_METHODS(OnTouch, OnTouchClose)
public:
    /// Bundle texts of the claim-all mode and of the button.
    static constexpr int32_t kTEXT_OBATIN_ALL_TITLE = 1047;
    static constexpr int32_t kTEXT_OBATIN_ALL_MESSAGE = 1048;
    static constexpr int32_t kTEXT_OBTAIN = 1042;
    static constexpr int32_t kTEXT_DELETE = 1043;

    engine::Ref<engine::Label> m_LabelOfTitle;
    engine::Ref<engine::Label> m_LabelOfMessage;
    engine::Ref<engine::Label> m_LabelOfExpire;
    engine::Ref<engine::Node> m_RootOfReward;
    engine::Ref<engine::Grid> m_Grid;
    engine::Ref<engine::ScrollView> m_ScrollView;
    engine::Ref<engine::Label> m_LabelOfButton;
    std::vector<engine::Ref<UIMailRewardSlot>> m_List;
    /// The mail shown; none in the claim-all mode.
    std::optional<MailData> m_Data;

    void Initialization() override;
    /// One mail.
    void UpdateUI(const MailData& mail);
    /// Every listed mail at once: rewards summed per item code in first-seen order.
    void UpdateUI(const std::vector<MailData>& list);
    /// Claims (claim-all mode, or a mail with unclaimed rewards) or else deletes the mail.
    void OnTouch();
    void OnTouchClose() { OnEscapeEvent(); }
    void OnEscapeEvent() override;
    void DisposeObject() override;

    /// The dispose callback the mail box gives each mail popup (tells the installed MailLinks).
    static void OnMailPopupClosed();
    /// EDDT (epoch ms) as the device writes a date and time, in UTC; empty for 0.
    static std::string ExpireText(int64_t eddt);

private:
    /// Where the list's content starts (the scroll view's reset goes back there).
    engine::Vec3 m_ScrollStart {};
    void ShowRewards(const std::vector<ItemQtyData>& rewards, bool isDisable);
    void UpdateButton();
    void Claim();
    void ReturnRows();
};

}
