#pragma once
// UIBaseScript: the dialogue layer. Types a line of the step token by token (one user-perceived
// character, or one style tag, per typing interval), shows the speaker's name plate and places the
// box where the line's kTYPE wants it. A touch (FinishDirection) shows the whole line at once, except
// for AUTO lines, which always type to their end. The game's dialogue screen derives from it.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNLayerConfig.h"
#include "story_engine/VNScriptData.h"
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class UIBaseScript : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseScript, UIBaseVNLayer)
    QUILL_FIELDS(kDEFAULT_TEXT_COLOR_HEXADECIMAL, kTYPING_END_DELAY, kTYPING_DELAY, m_RootOfTalkBox, m_RootOfName,
        m_LabelOfName, m_LabelOfTalkBoxScript, m_LabelOfNoneTalkBoxScript, m_ListOfPosition)
public:
    // ---- configuration (set in the template) -----------------------------------------------------
    /// Colour tag wrapped around text that has no colour of its own.
    std::string kDEFAULT_TEXT_COLOR_HEXADECIMAL { "[FFFFFF]" };
    /// Pause after the last token before the line reports its end, when the end delay is on.
    float kTYPING_END_DELAY { 0.25f };
    /// Typing interval: one token per interval of the typing clock.
    float kTYPING_DELAY { 0.025f };
    engine::Ref<engine::Node> m_RootOfTalkBox;
    engine::Ref<engine::Node> m_RootOfName;
    engine::Ref<engine::Label> m_LabelOfName;
    engine::Ref<engine::Label> m_LabelOfTalkBoxScript;
    engine::Ref<engine::Label> m_LabelOfNoneTalkBoxScript;
    /// Where the box stands for each VNScriptData::kTYPE (the first entry of a type wins).
    std::vector<VNScriptPosition> m_ListOfPosition;

    // ---- run time --------------------------------------------------------------------------------
    /// The tokens still to type, first in first out.
    std::deque<std::string> m_TextQueue;
    VNScriptData m_Data;
    /// Tokens are being typed (false during the end delay).
    bool m_IsScriptDirection { false };
    /// Pause kTYPING_END_DELAY after typing; the game's dialogue screen switches it with auto-play.
    bool m_IsEndTypingDelay { false };
    /// While splitting: the default colour is open.
    bool m_IsEnqueueColorTint { false };
    /// While splitting: the number of open tags, the default colour included.
    int32_t m_EnqueueBBCodeSymbol { 0 };

    /// The line's text; the base has none, the game's screen gives the current language's.
    virtual std::string GetText() { return {}; }
    /// Shows a line: types it, or hides the layer and reports the end at once when it has no text.
    /// `isSkip` is for derived screens.
    virtual void UpdateUI(const VNScriptData& data, bool isSkip, std::function<void()> endCallback);
    /// Name plate: hidden for NAME_CODE 0, else the text of that code from the text tables.
    virtual void UpdateName();
    /// Box placement by the line's TYPE, or no box and the boxless label for NoneTalkBox.
    virtual void UpdateTalkBox();
    /// The small face picture of the line; drawn by the game's screen, nothing here.
    virtual void UpdateTorso(int faceChip) { }
    /// The label the line is typed into: the boxless one for NoneTalkBox, the box's otherwise.
    virtual engine::Label* GetLabelWithType();

    /// Completes the line at once (not an AUTO line); during the end delay, ends the delay.
    void FinishDirection() override;
    /// Forgets the line.
    void DisposeObject() override;
    /// The story-layer set-up, then the labels take the fonts of the current language.
    void Initialization() override;

    bool GetIsScriptDirection() const { return m_IsScriptDirection; }

    /// Splits `text` into m_TextQueue: each style tag one token, each grapheme cluster one token, the
    /// default colour opened at the start and again after the last open tag closes.
    void EnqueueText(std::string_view text);

private:
    bool TryEnqueueTag(std::string_view text, size_t position, size_t length);
    engine::Task TypingRoutine();
    /// The typing ended (by itself or cut short): flags down, routine forgotten, end reported.
    void EndTyping();
};

}
