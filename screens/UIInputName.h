#pragma once
// UIInputName: the popup that asks the player's name before the first episode. A name is letters of
// any script with their combining marks and ASCII digits, at most as many characters as the field
// takes, passes the publisher's blocked-words check (a blocked name is replaced), and is confirmed
// before it is stored in NFC.
// Lifetime: pushed when an episode is entered without a name; its disposal lets the entry go on.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "shell/SLayer.h"
#include <optional>
#include <string>
#include <string_view>

namespace game {

class UIInputName : public SLayer {
    QUILL_CLASS(UIInputName, SLayer)
    QUILL_FIELDS(inputName, m_Input)
    QUILL_METHODS(OnTouchConfirm)
public:
    static constexpr int32_t kTEXT_INVALID_NAME = 7527;
    /// Local texts: the question that confirms a name ({0}: the name), the same after the blocked-words
    /// check refused the typed name, and the name given instead of a refused one.
    static constexpr int32_t kTEXT_CONFIRM_NAME = 10032;
    static constexpr int32_t kTEXT_CONFIRM_REPLACED_NAME = 10732;
    static constexpr int32_t kTEXT_REPLACEMENT_NAME = 10733;

    /// The label showing the typed name.
    engine::Ref<engine::Label> inputName;
    engine::Ref<engine::InputField> m_Input;

    /// The typed text shows in the label; Return submits it.
    void Initialization() override;
    /// Checks `text` and asks the player to confirm the name it gives.
    void OnTouchSubmit(const std::string& text);
    /// The confirm button: submits what is typed.
    void OnTouchConfirm();

    /// The name `typed` gives: in NFC (so "민준" typed as conjoining jamo is stored as the two syllables
    /// and reads its particles right), without spaces at either end, when it is valid UTF-8, not empty,
    /// made only of letters (any category L*, Unicode's assigned ones), the combining marks that follow
    /// a letter, and ASCII digits, holds no code point that draws nothing (the Hangul fillers, which are
    /// letters by category, and the other default-ignorable ones), and has at most `maxLength`
    /// characters a reader counts (grapheme clusters; 0 is no limit). None otherwise.
    static std::optional<std::string> CheckName(std::string_view typed, int maxLength);
    /// `text` without spaces at either end.
    static std::string Trim(std::string_view text);

private:
    void Store(const std::string& name);
};

}
