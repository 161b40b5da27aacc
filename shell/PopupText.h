#pragma once
// PopupText: what a popup's message or button says — a text given as it stands, or the code of a
// local or bundle text, looked up when the popup is set up (in the language of that moment).
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class PopupText {
public:
    static PopupText Given(std::string_view text) { return PopupText(Source::Given, 0, text); }
    static PopupText Local(int32_t code) { return PopupText(Source::Local, code, {}); }
    static PopupText Bundle(int32_t code) { return PopupText(Source::Bundle, code, {}); }

    /// The text to show: the given one, or the current text of the code in its table.
    std::string Resolve() const;

private:
    enum class Source { Given, Local, Bundle };
    PopupText(Source source, int32_t code, std::string_view text)
        : m_Source(source)
        , m_Code(code)
        , m_Text(text)
    {
    }
    Source m_Source;
    int32_t m_Code;
    std::string m_Text;
};

}
