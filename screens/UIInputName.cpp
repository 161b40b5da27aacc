#include "screens/UIInputName.h"
#include "shell/TextExtension.h"
#include "data/DataManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/text/Clusters.h"
#include "services/PublisherSdk.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/UIToast.h"
#include "story_engine/VNTools.h"
#include "text/Nfc.h"
#include "text/TextFormat.h"
#include "text/TextManager.h"
#include <fmt/format.h>
#include <optional>
#include <unictype.h>
#include <unistr.h>

namespace game {

QUILL_REGISTER_COMPONENT(UIInputName)

namespace {

bool IsAsciiDigit(ucs4_t c) { return c >= '0' && c <= '9'; }

}

std::string UIInputName::Trim(std::string_view text) { return std::string(TextExtension::Trim(text)); }

std::optional<std::string> UIInputName::CheckName(std::string_view typed, int maxLength)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(typed.data());
    if (u8_check(bytes, typed.size()))
        return std::nullopt;
    std::string name = Trim(ToNfc(typed));
    if (name.empty())
        return std::nullopt;
    bool afterLetter = false;
    for (size_t i = 0; i < name.size();) {
        ucs4_t c = 0;
        i += size_t(u8_mbtouc(&c, reinterpret_cast<const uint8_t*>(name.data()) + i, name.size() - i));
        // Default-ignorable code points draw nothing: the Hangul fillers U+3164, U+115F, U+1160 and
        // U+FFA0 (letters by category), the Khmer inherent vowels, joiners, variation selectors.
        if (uc_is_property_default_ignorable_code_point(c))
            return std::nullopt;
        if (IsAsciiDigit(c))
            afterLetter = false;
        else if (uc_is_general_category(c, UC_CATEGORY_L))
            afterLetter = true;
        else if (!afterLetter || !uc_is_general_category(c, UC_CATEGORY_M))
            return std::nullopt;
    }
    if (maxLength > 0 && engine::SplitClusters(name).size() > size_t(maxLength))
        return std::nullopt;
    return name;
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
    std::optional<std::string> checked = CheckName(text, m_Input ? m_Input->MaxLength() : 0);
    if (!checked) {
        PopupManager::PlayEffect("CANCEL");
        UIToast::ShowBundleText(kTEXT_INVALID_NAME);
        return;
    }
    std::string name = std::move(*checked);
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
    DataManager::Instance()->ReqInputName(name, [self] {
        if (UIInputName* s = self.Get())
            GameManager::Instance()->Pop(s);
    });
}

}
