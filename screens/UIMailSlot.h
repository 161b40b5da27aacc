#pragma once
// UIMailSlot: one row of the mail box (pooled): the mail's title and message in the current language
// and a red dot while its rewards are not claimed. Touching it opens the mail.
#include "data/MailData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "shell/SObject.h"

namespace game {

class UIMailSlot : public SObject {
    QUILL_CLASS(UIMailSlot, SObject)
    QUILL_FIELDS(m_LabelOfTitle, m_LabelOfMessange, m_RootOfRedDot)
    QUILL_METHODS(OnTouch)
public:
    engine::Ref<engine::Label> m_LabelOfTitle;
    engine::Ref<engine::Label> m_LabelOfMessange;
    engine::Ref<engine::Node> m_RootOfRedDot;
    /// A copy of the mail shown (the record's mail is found again by its id when touched).
    MailData m_Data;

    void UpdateUI(const MailData& mail);
    /// Marks the mail opened, then shows it in the mail popup.
    void OnTouch();
    /// Back to the pool of mail rows.
    void DisposeObject() override;

    /// The mail's title and message in the current language (the first entry's when there is none;
    /// empty without entries).
    static std::string TitleOf(const MailData& mail);
    static std::string MessageOf(const MailData& mail);
};

}
