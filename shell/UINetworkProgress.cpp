#include "shell/UINetworkProgress.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include <cmath>

namespace game {

void UINetworkProgress::Update()
{
    UIBaseNetworkProgress::Update();
    engine::Node* spinner = m_Spinner ? m_Spinner.Get() : m_Root.Get();
    if (m_Root && m_Root->ActiveSelf() && spinner) {
        engine::Vec3 euler = spinner->LocalEuler();
        // Turned in steps of one dot of the ring (12 dots), so the ring reads as ticking round.
        m_Turn += kSPIN_SPEED * engine::Time::UnscaledDeltaTime();
        euler.z = -std::floor(m_Turn / 30.f) * 30.f;
        spinner->SetLocalEuler(euler);
    }
}

QUILL_REGISTER_COMPONENT(UINetworkProgress)

}
