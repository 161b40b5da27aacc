#pragma once
// UITouchIgnore: a layer that swallows touches for a while and then closes itself. Other code asks
// GameManager::HasKey<UITouchIgnore>() to ignore input while it is open.
#include "shell/SLayer.h"

namespace game {

class UITouchIgnore : public SLayer {
    QUILL_CLASS(UITouchIgnore, SLayer)
public:
    /// Stays open for `duration` seconds from now.
    void UpdateUI(float duration);

protected:
    void Update() override;

private:
    float m_Duration { 0 };
    float m_Time { 0 };
};

}
