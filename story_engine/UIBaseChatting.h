#pragma once
// UIBaseChatting: the chatting layer, the other way of showing lines (as messages of a chat). The base
// only directs until it is completed; a derived chatting screen shows the line.
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNScriptData.h"
#include <functional>

namespace game {

class UIBaseChatting : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseChatting, UIBaseVNLayer)
public:
    /// Stores the callback, starts directing and shows the layer.
    virtual void UpdateUI(const VNScriptData& data, std::function<void()> endCallback);
    /// If directing: stops directing and reports the end.
    void FinishDirection() override;
};

}
