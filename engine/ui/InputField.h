#pragma once
// InputField: an editable line of UTF-8 text. It takes the focus when its node (with a BoxCollider) is
// pressed and loses it when something else is pressed; while focused it appends what is typed
// (Input::TextTyped, control characters dropped, up to m_MaxLength characters as a reader counts them:
// grapheme clusters, so a Thai letter with its marks or a Hangul syllable typed as jamo is one),
// Backspace removes one whole code point and Return submits and ends the editing. It draws nothing
// itself: the text is shown through a display hook, typically setting a child's Label:
//     field->SetDisplayHook([label = Ref<Label>(...)](const std::string& s) { if (label) label->SetText(s); });
// so this core does not depend on the text widgets.
#include "engine/scene/Component.h"
#include "engine/templates/MethodBinding.h"
#include "engine/ui/PointerReceiver.h"
#include <functional>
#include <string>
#include <vector>

namespace engine {

class InputField : public Component, public PointerReceiver {
    QUILL_CLASS(InputField, Component)
    QUILL_FIELDS(m_Text, m_MaxLength, m_OnSubmit)
public:
    const std::string& Text() const { return m_Text; }
    /// Replaces the text (cut to the maximum length) and shows it.
    void SetText(std::string text);
    int MaxLength() const { return m_MaxLength; }
    void SetMaxLength(int characters) { m_MaxLength = characters; }

    bool IsFocused() const;
    void Focus();
    void Unfocus();
    /// The focused field, or null.
    static InputField* Focused();

    /// Called with the text whenever it changes (and at once when set).
    void SetDisplayHook(std::function<void(const std::string&)> hook);
    /// Called with the text when Return is pressed; template bindings in m_OnSubmit are called too.
    void AddSubmitListener(std::function<void(const std::string&)> f) { m_SubmitListeners.push_back(std::move(f)); }

    /// Removes the last code point of UTF-8 text (all of its bytes).
    static void PopCodePoint(std::string& utf8);

protected:
    void OnPointerPress(const PointerEvent&) override;
    void OnPointerSelect(bool selected) override;
    void Update() override;
    void OnDisable() override { Unfocus(); }

private:
    void Append(const std::string& typed);
    void Show();
    void Submit();

    std::string m_Text;
    int m_MaxLength { 0 };          ///< grapheme clusters; 0 is unlimited
    std::vector<MethodBinding> m_OnSubmit;

    std::function<void(const std::string&)> m_Display;
    std::vector<std::function<void(const std::string&)>> m_SubmitListeners;
};

}
