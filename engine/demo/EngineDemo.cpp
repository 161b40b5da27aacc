#include "engine/demo/EngineDemo.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include <cmath>

namespace engine {

QUILL_REGISTER_COMPONENT(EngineDemo)

void EngineDemo::Start()
{
    if (m_Field && m_FieldText) {
        // Captured by value instead of this, so the hook outlives the component and does nothing
        // once the label is gone.
        Ref<Label> text = m_FieldText;
        m_Field->SetDisplayHook([text](const std::string& s) {
            if (text)
                text->SetText(s.empty() ? std::string("Type here…") : s);
        });
    }
}

void EngineDemo::OnTouchButton()
{
    ++m_Taps;
    if (m_Counter)
        m_Counter->SetText(m_Taps == 1 ? "Tapped once" : "Tapped " + std::to_string(m_Taps) + " times");
}

void EngineDemo::Update()
{
    if (!m_Animate)
        return;
    float t = float(Time::TimeSinceStart());
    // Angles follow absolute time, not accumulated steps, so frame rate cannot make them drift.
    if (m_SpinZ)
        m_SpinZ->SetLocalEuler({ 0, 0, 15 + 20 * std::sin(t * 0.8f) });
    if (m_SpinY)
        m_SpinY->SetLocalEuler({ 0, std::fmod(t * 60.f, 360.f), 0 });
}

}
