#include "server/UIInputName.h"
#include "shell/TextExtension.h"
#include "data/DataManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "services/PublisherSdk.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "shell/UIToast.h"
#include "story_engine/VNTools.h"
#include "text/TextFormat.h"
#include <optional>

namespace game {

QUILL_REGISTER_COMPONENT(UIInputName)

namespace {

/// The next code point of UTF-8 `text` at `i` (advanced past it); none for a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte has length 0, and a sequence cut off by the end of the text would
    // read past it; both end here.
    if (length == 0 || i + size_t(length) > text.size())
        return std::nullopt;
    // The shift leaves just the payload bits of the lead byte: for length 3, 0x7F >> 3 is 0x0F,
    // the low four bits of 1110xxxx.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + size_t(k)]);
        if ((c & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The index moves only after the whole sequence has decoded, so a failed call leaves it where
    // it was.
    i += size_t(length);
    return cp;
}

/// Letters of the category "other letter" in the scripts a player of our nine languages types: Thai
/// consonants and vowel letters, Hangul, kana, CJK ideographs (marks, digits and symbols of those
/// scripts are not letters).
bool IsOtherLetter(char32_t c)
{
    struct Range {
        char32_t First, Last;
    };
    // Both ends of a range are included. The gap at 0x0E31 between two Thai ranges leaves out a
    // vowel mark that is not a letter.
    static constexpr Range kRanges[] = { { 0x05D0, 0x05EA }, { 0x0620, 0x063F }, { 0x0641, 0x064A }, { 0x0E01, 0x0E30 }, { 0x0E32, 0x0E33 },
        { 0x0E40, 0x0E45 }, { 0x1100, 0x11FF }, { 0x3041, 0x3096 }, { 0x30A1, 0x30FA }, { 0x3131, 0x318E }, { 0x3400, 0x4DBF },
        { 0x4E00, 0x9FFF }, { 0xA960, 0xA97C }, { 0xAC00, 0xD7A3 }, { 0xD7B0, 0xD7C6 }, { 0xD7CB, 0xD7FB }, { 0xF900, 0xFAFF },
        { 0x20000, 0x2FFFF }, { 0x30000, 0x3134F } };
    for (const Range& r : kRanges)
        if (c >= r.First && c <= r.Last)
            return true;
    return false;
}

bool IsAsciiAlnum(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}

std::string UIInputName::Trim(std::string_view text) { return std::string(TextExtension::Trim(text)); }

bool UIInputName::IsValidName(std::string_view text)
{
    const std::string name = Trim(text);
    if (name.empty())
        return false;
    // NextCodePoint advances the index itself. One malformed sequence or one other character, an
    // inner space included, rejects the whole name.
    for (size_t i = 0; i < name.size();) {
        auto cp = NextCodePoint(name, i);
        if (!cp || !(IsAsciiAlnum(*cp) || IsOtherLetter(*cp)))
            return false;
    }
    return true;
}

void UIInputName::Initialization()
{
    SLayer::Initialization();
    engine::InputField* input = m_Input.Get();
    if (!input)
        return;
    engine::Ref<engine::Label> label = inputName;
    input->SetDisplayHook([label](const std::string& text) {
        if (engine::Label* l = label.Get())
            l->SetText(text);
    });
    engine::Ref<UIInputName> self(this);
    input->AddSubmitListener([self](const std::string& text) {
        if (UIInputName* s = self.Get())
            s->OnTouchSubmit(text);
    });
}

void UIInputName::OnTouchConfirm() { OnTouchSubmit(m_Input ? m_Input->Text() : std::string {}); }

void UIInputName::OnTouchSubmit(const std::string& text)
{
    if (!IsValidName(text)) {
        PopupManager::PlayEffect("CANCEL");
        if (auto* toast = PoolManager::Instance()->Pop<UIToast>())
            toast->Show(kTEXT_INVALID_NAME, {}, 0, false);
        return;
    }
    std::string name = Trim(text);
    bool allowed = false;
    PublisherSdk::CheckBlockedWords(name, [&](bool clean, bool checked) { allowed = clean && checked; });
    if (!allowed) {
        if (engine::Label* label = inputName.Get())
            label->SetText("***");
        name = TextManager::Instance().GetLocalText(kTEXT_REPLACEMENT_NAME);
    }
    PopupManager::PlayEffect("CONFIRM");
    const std::string question = FormatLocalText(allowed ? kTEXT_CONFIRM_NAME : kTEXT_CONFIRM_REPLACED_NAME, name);
    engine::Ref<UIInputName> self(this);
    PopupManager::Instance()->ShowLocalYesNoPopup(question, false, [self, name] {
        if (UIInputName* s = self.Get())
            s->Store(name);
    });
}

void UIInputName::Store(const std::string& name)
{
    if (VNTools::ResourcePath != VNTools::kRESOURCE_PATH::AseetBundle) {
        // Playing from the resource folder (a writer's preview): the name lasts for the run only.
        DataManager::Instance()->SetPrologueName(name);
        GameManager::Instance()->Pop(this);
        return;
    }
    engine::Ref<UIInputName> self(this);
    // The popup is popped from the request's callback, so it stays open until that runs.
    DataManager::Instance()->ReqInputName(name, [self] {
        if (UIInputName* s = self.Get())
            GameManager::Instance()->Pop(s);
    });
}

}
