#pragma once
// TweenAlpha: fades the Widget on its node, or the Panel when the node has no widget, from m_From to
// m_To (see Tween for the clock).
#include "engine/ui/Tween.h"

namespace engine {

class TweenAlpha : public Tween {
    QUILL_CLASS(TweenAlpha, Tween)
    QUILL_FIELDS(m_From, m_To)
public:
    void SetFromTo(float from, float to)
    {
        m_From = from;
        m_To = to;
    }

protected:
    void Apply(float eased) override;

private:
    float m_From { 1 };
    float m_To { 0 };
};

}
