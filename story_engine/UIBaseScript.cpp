#include "story_engine/UIBaseScript.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/text/Clusters.h"
#include "story_engine/VNTools.h"
#include "text/LocalizationFontSettings.h"
#include "text/TextManager.h"
#include <array>
#include <unigbrk.h>

namespace game {

namespace {

constexpr std::array<std::string_view, 5> kOpeningTags { "[b]", "[i]", "[u]", "[s]", "[c]" };
constexpr std::array<std::string_view, 6> kClosingTags { "[-]", "[/b]", "[/i]", "[/u]", "[/s]", "[/c]" };

bool IsOneOf(std::string_view s, auto const& list)
{
    for (auto tag : list)
        if (s == tag)
            return true;
    return false;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

/// "[" + only hexadecimal digits + "]": the toolkit reads it as a colour (so "[ab]" is one too).
bool IsColorTag(std::string_view s)
{
    if (s.size() < 3 || s.front() != '[' || s.back() != ']')
        return false;
    for (char c : s.substr(1, s.size() - 2))
        if (!IsHexDigit(c))
            return false;
    return true;
}

}

// ---- splitting ---------------------------------------------------------------------------------

bool UIBaseScript::TryEnqueueTag(std::string_view text, size_t position, size_t length)
{
    if (text.size() - position < length)
        return false;
    std::string_view tag = text.substr(position, length);
    if (IsOneOf(tag, kOpeningTags)) {
        m_TextQueue.emplace_back(tag);
        ++m_EnqueueBBCodeSymbol;
        return true;
    }
    if (IsOneOf(tag, kClosingTags)) {
        m_TextQueue.emplace_back(tag);
        --m_EnqueueBBCodeSymbol;
        // Text after the last closed tag is in the default colour again.
        if (m_EnqueueBBCodeSymbol == 0 && !m_IsEnqueueColorTint) {
            m_TextQueue.push_back(kDEFAULT_TEXT_COLOR_HEXADECIMAL);
            m_IsEnqueueColorTint = true;
            m_EnqueueBBCodeSymbol = 1;
        }
        return true;
    }
    if (IsColorTag(tag)) {
        // An author's colour replaces the default one, which is closed first.
        if (m_IsEnqueueColorTint) {
            m_TextQueue.emplace_back("[-]");
            m_IsEnqueueColorTint = false;
        }
        m_TextQueue.emplace_back(tag);
        return true;
    }
    return false;
}

void UIBaseScript::EnqueueText(std::string_view rawText)
{
    m_TextQueue.clear();
    m_EnqueueBBCodeSymbol = 0;
    m_IsEnqueueColorTint = false;

    bool hadErrors = false;
    std::string checked = engine::SanitizeUtf8(rawText, hadErrors);
    if (hadErrors)
        engine::Log::Error("UIBaseScript::EnqueueText - the line is not valid UTF-8; bad bytes are shown as U+FFFD: {}", checked);
    std::string_view text = checked;
    // One token per grapheme cluster: a Thai letter with its marks, a Hangul syllable or an emoji
    // sequence is typed whole, so a half-typed line never shows a dangling mark.
    // The grapheme breaks alone (not the clusters with their line breaks, which typing needs not).
    std::vector<char> breaks(text.size());
    if (!text.empty())
        u8_grapheme_breaks(reinterpret_cast<const uint8_t*>(text.data()), text.size(), breaks.data());
    for (size_t position = 0; position < text.size();) {
        if (TryEnqueueTag(text, position, 8)) {
            if (position == 0)
                ++m_EnqueueBBCodeSymbol;
            position += 8;
        } else {
            if (position == 0) {
                m_TextQueue.push_back(kDEFAULT_TEXT_COLOR_HEXADECIMAL);
                m_IsEnqueueColorTint = true;
                ++m_EnqueueBBCodeSymbol;
            }
            if (TryEnqueueTag(text, position, 3))
                position += 3;
            else if (TryEnqueueTag(text, position, 4))
                position += 4;
            else {
                // Tags are ASCII, so a position is inside a cluster only when a tag ended just
                // before a combining mark; the rest of that cluster is then one token.
                size_t end = position + 1;
                while (end < text.size() && !breaks[end])
                    ++end;
                m_TextQueue.emplace_back(text.substr(position, end - position));
                position = end;
            }
        }
    }
}

// ---- showing a line ----------------------------------------------------------------------------

void UIBaseScript::UpdateUI(const VNScriptData& data, bool isSkip, std::function<void()> endCallback)
{
    m_Data = data;
    std::string text = GetText();
    UpdateEndCallback(std::move(endCallback));
    if (text.empty()) {
        Hide();
        ExecuteEndCallback();
        return;
    }
    m_IsEnableDirection = true;
    Show();
    EnqueueText(text);
    UpdateName();
    UpdateTalkBox();
    UpdateTorso(m_Data.FACE_CHIP);
    StartVNCoroutine(TypingRoutine());
}

engine::Task UIBaseScript::TypingRoutine()
{
    if (auto* label = GetLabelWithType())
        label->SetText("");
    m_IsEnqueueColorTint = false;
    m_IsScriptDirection = true;
    float clock = 0;
    while (!m_TextQueue.empty()) {
        co_await engine::NextFrame {};
        clock += engine::Time::DeltaTime() * (m_Data.SPEED == 0 ? 1.f : m_Data.SPEED);
        // At most one token per frame, however long the frame was.
        if (clock >= kTYPING_DELAY && !m_TextQueue.empty()) {
            if (auto* label = GetLabelWithType())
                label->SetText(label->Text() + m_TextQueue.front());
            m_TextQueue.pop_front();
            clock -= kTYPING_DELAY;
        }
    }
    m_IsScriptDirection = false;
    if (m_IsEndTypingDelay)
        co_await engine::Seconds { kTYPING_END_DELAY };
    EndTyping();
}

void UIBaseScript::EndTyping()
{
    m_IsScriptDirection = false;
    SetEnableDirection(false);
    ForgetVNCoroutine();
    ExecuteEndCallback();
}

void UIBaseScript::FinishDirection()
{
    if (!IsEnableDirection() || m_Data.AUTO)
        return;
    StopVNCoroutine();
    if (auto* label = GetLabelWithType()) {
        std::string text = label->Text();
        for (auto& token : m_TextQueue)
            text += token;
        label->SetText(text);
    }
    m_TextQueue.clear();
    EndTyping();
}

void UIBaseScript::UpdateName()
{
    if (m_Data.NAME_CODE == 0) {
        if (m_RootOfName)
            m_RootOfName->SetActive(false);
        return;
    }
    if (m_RootOfName)
        m_RootOfName->SetActive(true);
    if (m_LabelOfName) {
        auto& texts = TextManager::Instance();
        m_LabelOfName->SetText(VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder
                ? texts.GetLocalText(m_Data.NAME_CODE)
                : texts.GetBundleText(m_Data.NAME_CODE));
    }
}

void UIBaseScript::UpdateTalkBox()
{
    bool boxless = m_Data.TYPE == VNScriptData::kTYPE::NoneTalkBox;
    if (!boxless && m_RootOfTalkBox) {
        engine::Vec2 pos {};
        for (auto& entry : m_ListOfPosition)
            if (entry.TYPE == int32_t(m_Data.TYPE)) {
                pos = entry.POS;
                break;
            }
        m_RootOfTalkBox->SetLocalPosition({ pos.x, pos.y, 0 });
    }
    if (m_RootOfTalkBox)
        m_RootOfTalkBox->SetActive(!boxless);
    if (m_LabelOfNoneTalkBoxScript)
        m_LabelOfNoneTalkBoxScript->SetEnabled(boxless);
}

engine::Label* UIBaseScript::GetLabelWithType()
{
    return m_Data.TYPE == VNScriptData::kTYPE::NoneTalkBox ? m_LabelOfNoneTalkBoxScript.Get() : m_LabelOfTalkBoxScript.Get();
}

void UIBaseScript::DisposeObject()
{
    m_Data = {};
    UIBaseVNLayer::DisposeObject();
}

void UIBaseScript::Initialization()
{
    UIBaseVNLayer::Initialization();
    // The template names a default face; the line must print in the face of the player's language
    // (Hangul, Thai and Han need their own).
    auto& fonts = LocalizationFontSettings::Instance();
    auto medium = fonts.GetFont(FontType::Medium);
    auto bold = fonts.GetFont(FontType::Bold);
    for (engine::Label* label : { m_LabelOfName.Get(), m_LabelOfTalkBoxScript.Get(), m_LabelOfNoneTalkBoxScript.Get() }) {
        if (!label)
            continue;
        if (medium && !medium->m_Path.empty())
            label->SetFont(medium->m_Path, medium->m_FaceIndex);
        if (bold && !bold->m_Path.empty())
            label->SetBoldFont(bold->m_Path, bold->m_FaceIndex);
    }
}

QUILL_REGISTER_COMPONENT(UIBaseScript)

}
