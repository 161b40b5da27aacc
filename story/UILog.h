#pragma once
// UILog: the story log screen, listing the lines read in this episode in the order they were read.
// The log itself is class-wide: the dialogue screen adds each line as it is shown, the story manager
// clears it when an episode is entered, and each opening of the screen lists it anew.
#include "engine/ui/ScrollView.h"
#include "shell/SLayer.h"
#include "story/UILogSlot.h"
#include "story_engine/VNScriptData.h"
#include <utility>
#include <vector>

namespace game {

class UILog : public SLayer {
    QUILL_CLASS(UILog, SLayer)
    QUILL_FIELDS(m_ScrollView)
    QUILL_METHODS(OnTouchClose)
public:
    engine::Ref<engine::ScrollView> m_ScrollView;
    std::vector<UILogSlot*> m_ListOfLog;

    /// Records the line of step `index` unless that step is recorded already (the first wins).
    static void AddLog(int index, const VNScriptData& data);
    static void Clear() { s_DicOfLog.clear(); }
    /// The recorded lines with their step index, in insertion order.
    static const std::vector<std::pair<int, VNScriptData>>& Lines() { return s_DicOfLog; }

    /// Hides the banner and lists the log, one pooled slot per line stacked downwards.
    void Initialization() override;
    /// Plays the cancel sound and closes.
    void OnEscapeEvent() override;
    /// Returns the slots, shows the banner again.
    void DisposeObject() override;
    /// The close button.
    void OnTouchClose() { OnEscapeEvent(); }

private:
    static inline std::vector<std::pair<int, VNScriptData>> s_DicOfLog;
};

}
