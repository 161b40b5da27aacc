#pragma once
// TweenPosition: moves its node's local position from m_From to m_To (see Tween for the clock).
#include "engine/core/MathJson.h"
#include "engine/ui/Tween.h"

namespace engine {

class TweenPosition : public Tween {
    QUILL_CLASS(TweenPosition, Tween)
    QUILL_FIELDS(m_From, m_To)
public:
    void SetFromTo(Vec3 from, Vec3 to)
    {
        m_From = from;
        m_To = to;
    }
    Vec3 From() const { return m_From; }
    Vec3 To() const { return m_To; }

protected:
    void Apply(float eased) override;

private:
    Vec3 m_From;
    Vec3 m_To;
};

}
