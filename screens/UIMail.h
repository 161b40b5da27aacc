#pragma once
// UIMail: the mail box, opened from the top bar's mail button. Lists the player's mails (UIMailSlot
// rows, pooled), claims all or deletes the read and claimed ones, and takes a gift code that the
// publisher SDK's stand-in (GiftCodes) redeems. The old mail-list panel (m_Root) is hidden at creation;
// this layout shows the list outside it, so the mails are seen.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "screens/UIMailSlot.h"
#include "services/GiftCodes.h"
#include "shell/SLayer.h"
#include <functional>
#include <string>
#include <vector>

namespace game {

class UIMail : public SLayer {
    QUILL_CLASS(UIMail, SLayer)
    QUILL_FIELDS(m_Root, m_ScrollView, m_Grid, m_RootOfEmpty, vonitLabel, m_InputOfCode, m_LabelOfCode)
    QUILL_METHODS(OnTouchObtainAll, OnTouchDeleteAll, OnTouchClose, OnTouchCodeButton)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (Refresh, 0))
    /// Bundle texts of the toasts: nothing to claim, nothing to delete.
    static constexpr int32_t kTEXT_NOTHING_TO_OBTAIN = 7508;
    static constexpr int32_t kTEXT_NOTHING_TO_DELETE = 7500;
    /// Local texts of the gift-code result label.
    static constexpr int32_t kTEXT_CODE_SUCCESS = 10730;
    static constexpr int32_t kTEXT_CODE_FAILURE = 10731;

    engine::Ref<engine::Node> m_Root;
    engine::Ref<engine::ScrollView> m_ScrollView;
    engine::Ref<engine::Grid> m_Grid;
    engine::Ref<engine::Node> m_RootOfEmpty;
    std::vector<engine::Ref<UIMailSlot>> m_List;
    /// The gift-code result label.
    engine::Ref<engine::Label> vonitLabel;
    /// The gift-code entry and the label that shows what is typed.
    engine::Ref<engine::InputField> m_InputOfCode;
    engine::Ref<engine::Label> m_LabelOfCode;

    /// Hides the old panel, makes the row pool, asks the server to clear invalid mails, then Show.
    void Initialization() override;
    /// Shows the layer with the result label hidden, and lists the mails.
    void Show() override;
    void Notify(const engine::EnumCode& code) override;
    /// Lists every mail of the record, in record order.
    void Refresh();
    void OnTouchObtainAll();
    void OnTouchDeleteAll();
    void OnTouchClose() { OnEscapeEvent(); }
    void OnEscapeEvent() override;
    /// The gift-code input's submit.
    void VonitOnTouchCode(const std::string& code);
    /// The gift-code button: submits what the entry holds.
    void OnTouchCodeButton();
    void DisposeObject() override;

    /// Deletes mail `mailId` (0: every mail) of `mails` that is read and has nothing left to claim,
    /// then calls `done`.
    static void DeleteMails(const std::vector<MailData>& mails, int64_t mailId, std::function<void()> done);
    /// Grants a gift code's reward by its type (unknown types grant nothing).
    static void GrantGiftReward(const GiftCodes::Result& result);

private:
    /// Where the list's content starts (the scroll view's reset goes back there).
    engine::Vec3 m_ScrollStart {};
    void OnGiftCodeResult(const GiftCodes::Result& result);
};

}
