#include "engine/ui/InputField.h"
#include "engine/input/Input.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/text/Clusters.h"

namespace engine {

QUILL_REGISTER_COMPONENT(InputField)

namespace {
Ref<InputField> s_Focused;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length in bytes of the code point starting at `text[i]`; a stray byte counts as one.
size_t CodePointLength(const std::string& text, size_t i)
{
    unsigned char c = text[i];
    // The lead byte's high bits give the expected length: 0xC3 means 2, 0xE2 means 3. The loop
    // below stops early on a truncated sequence, so the result never runs past the text.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    size_t len = 1;
    while (len < n && i + len < text.size() && IsContinuation(text[i + len]))
        ++len;
    return len;
}
}

void InputField::PopCodePoint(std::string& utf8)
{
    // Continuation bytes go first, then the lead byte: for C3 A9, A9 is popped and then C3.
    while (!utf8.empty() && IsContinuation(utf8.back()))
        utf8.pop_back();
    if (!utf8.empty())
        utf8.pop_back();
}

void InputField::SetText(std::string text)
{
    m_Text.clear();
    Append(text);
    Show();
}

void InputField::Append(const std::string& typed)
{
    for (size_t i = 0; i < typed.size();) {
        size_t len = CodePointLength(typed, i);
        bool control = len == 1 && (static_cast<unsigned char>(typed[i]) < 0x20 || typed[i] == 0x7f);
        if (!control) {
            // A mark that joins the last character never counts; a code point that starts one more
            // character than the limit ends the typing.
            std::string longer = m_Text + typed.substr(i, len);
            if (m_MaxLength > 0 && SplitClusters(longer).size() > size_t(m_MaxLength))
                break;
            m_Text = std::move(longer);
        }
        i += len;
    }
}

void InputField::Show()
{
    if (m_Display)
        m_Display(m_Text);
}

void InputField::SetDisplayHook(std::function<void(const std::string&)> hook)
{
    m_Display = std::move(hook);
    Show();
}

InputField* InputField::Focused() { return s_Focused.Get(); }

bool InputField::IsFocused() const { return s_Focused.Get() == this; }

void InputField::Focus() { s_Focused = this; }

void InputField::Unfocus()
{
    if (IsFocused())
        s_Focused = nullptr;
}

void InputField::OnPointerPress(const PointerEvent&) { Focus(); }

void InputField::OnPointerSelect(bool selected)
{
    if (!selected)
        Unfocus();
}

void InputField::Submit()
{
    // The copy keeps the submitted value stable if a listener calls SetText. Focus is dropped
    // before the listeners run, so one that focuses a field again keeps that focus.
    std::string text = m_Text;
    Unfocus();
    CallListeners(m_SubmitListeners, m_OnSubmit, text);
}

void InputField::Update()
{
    if (!IsFocused())
        return;
    bool changed = false;
    if (Input::BackspacePressed() && !m_Text.empty()) {
        PopCodePoint(m_Text);
        changed = true;
    }
    if (!Input::TextTyped().empty()) {
        // Append only adds bytes, so an equal size means everything was filtered out or over the
        // limit and the display needs no refresh.
        size_t before = m_Text.size();
        Append(Input::TextTyped());
        changed = changed || m_Text.size() != before;
    }
    if (changed)
        Show();
    if (Input::ReturnPressed())
        Submit();
}

}
