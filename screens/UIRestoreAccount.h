#pragma once
// UIRestoreAccount: takes another device's account identifier and its restore code (shown in that
// device's settings, so that knowing an identifier is not enough) and asks the server to move that
// account here; a success says so in a popup that only its button closes, which restarts the game. No screen of
// the game opens it yet: it is reached by class (Constants::kPREFAB_UI_RESTORE_ACCOUNT).
#include "engine/templates/RefCodec.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "shell/SLayer.h"
#include <string>
#include <string_view>

namespace game {

class UIRestoreAccount : public SLayer {
    QUILL_CLASS(UIRestoreAccount, SLayer)
    QUILL_FIELDS(m_Input, m_LabelOfInput, m_InputOfRestoreCode, m_LabelOfRestoreCode)
    QUILL_METHODS(OnTouchConfirm)
public:
    static constexpr int32_t kTEXT_IN_EPISODE = 7528;
    static constexpr int32_t kTEXT_INVALID = 7527;
    static constexpr int32_t kTEXT_RESTORED = 7523;

    /// The identifier's input; its submit restores.
    engine::Ref<engine::InputField> m_Input;
    /// Shows what is typed into the input.
    engine::Ref<engine::Label> m_LabelOfInput;
    /// The other device's restore code and what is typed into it.
    engine::Ref<engine::InputField> m_InputOfRestoreCode;
    engine::Ref<engine::Label> m_LabelOfRestoreCode;

    void Initialization() override;
    /// Refused during an episode and for an identifier that is not letters and digits only.
    void OnTouchRestore(const std::string& uuid, const std::string& restoreCode);
    /// The confirm button: restores with the inputs' texts.
    void OnTouchConfirm();
    void OnEscapeEvent() override;

    /// Whether the trimmed identifier is non-empty and only A–Z, a–z, 0–9.
    static bool IsValidIdentifier(std::string_view uuid);
};

}
