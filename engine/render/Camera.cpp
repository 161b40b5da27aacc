#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include <cmath>

namespace engine {

QUILL_REGISTER_COMPONENT(Camera)

void Camera::MarkChanged()
{
    if (Scene* scene = GetScene())
        scene->MarkRenderDirty();
}

void Camera::SetSize(float size)
{
    if (size > 0 && size != m_Size) {
        m_Size = size;
        MarkChanged();
    }
}

void Camera::SetCullingMask(uint32_t mask)
{
    if (mask != m_CullingMask) {
        m_CullingMask = mask;
        MarkChanged();
    }
}

void Camera::SetDepth(int depth)
{
    if (depth != m_Depth) {
        m_Depth = depth;
        MarkChanged();
    }
}

void Camera::SetClear(bool clear, Color color)
{
    m_Clear = clear;
    m_ClearColor = color;
    MarkChanged();
}

// Camera space (x right, y up, one unit = (h/2)/size pixels) to pixels with y down.
static Mat4 CameraToScreen(float size, int w, int h)
{
    float k = (float(h) * 0.5f) / (size > 0 ? size : 1.f);
    Mat4 m = Mat4::Scale({ k, -k, 1 });
    m.m[12] = float(w) * 0.5f;
    m.m[13] = float(h) * 0.5f;
    return m;
}

Mat4 Camera::CameraToWorld() const
{
    if (!GetNode())
        return {};
    // Position and rotation of the node, without its scale: a camera under the UI root (scaled to
    // fit the layout) must not magnify what it sees; it zooms through m_Size.
    Mat4 m = GetNode()->WorldMatrix();
    for (int column = 0; column < 3; ++column) {
        float* c = &m.m[column * 4];
        float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        if (length > 1e-12f)
            for (int i = 0; i < 3; ++i)
                c[i] /= length;
    }
    return m;
}

Mat4 Camera::WorldToScreen(int w, int h) const { return CameraToScreen(m_Size, w, h) * CameraToWorld().InverseAffine(); }

Vec3 Camera::ScreenToWorld(Vec2 screen, int w, int h) const
{
    float k = (float(h) * 0.5f) / (m_Size > 0 ? m_Size : 1.f);
    Vec3 local { (screen.x - float(w) * 0.5f) / k, (float(h) * 0.5f - screen.y) / k, 0 };
    return CameraToWorld().TransformPoint(local);
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const
{
    Vec2 size = Renderer::CurrentScreenSize();
    return ScreenToWorld(screen, int(size.x), int(size.y));
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const
{
    Vec2 size = Renderer::CurrentScreenSize();
    Vec3 p = WorldToScreen(int(size.x), int(size.y)).TransformPoint(world);
    return { p.x, p.y };
}

}
