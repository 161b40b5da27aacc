/*
 * Screen or reference size goes in through the setters, and Apply turns the aspect ratio into a
 * visible height and a uniform node scale of 2 over that height.
 */
#include "engine/ui/UIRoot.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

QUILL_REGISTER_COMPONENT(UIRoot)

void UIRoot::SetScreenSize(int w, int h)
{
    m_ScreenW = w;
    m_ScreenH = h;
    Apply();
}

void UIRoot::SetReferenceSize(float w, float h)
{
    m_ReferenceWidth = w;
    m_ReferenceHeight = h;
    Apply();
}

void UIRoot::Apply()
{
    Vec2 screen = m_ScreenW > 0 && m_ScreenH > 0 ? Vec2 { float(m_ScreenW), float(m_ScreenH) } : Renderer::CurrentScreenSize();
    if (screen.x <= 0 || screen.y <= 0 || m_ReferenceWidth <= 0 || m_ReferenceHeight <= 0)
        return;
    float aspect = screen.x / screen.y;
    // With the 720 × 1280 reference, a 1080 × 2400 screen has aspect 0.45, below 0.5625, so 720 /
    // 0.45 = 1600 units are visible.
    float visibleHeight = aspect >= m_ReferenceWidth / m_ReferenceHeight ? m_ReferenceHeight : m_ReferenceWidth / aspect;
    m_Visible = { visibleHeight * aspect, visibleHeight };
    float s = 2.f / visibleHeight;
    if (Node* node = GetNode())
        node->SetLocalScale({ s, s, s });
}

}
