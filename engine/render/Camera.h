#pragma once
// Camera: an orthographic view of the scene, drawn by the Renderer in depth order. Its node's world
// position and rotation place it (a shake or a tilt moves what it draws); its scale is ignored, so a
// camera under the scaled UI root sees the layout at its size: it zooms through m_Size alone.
// m_Size is half the visible height in world units (size 1 sees world y in [-1, 1]); the width follows
// the screen's aspect. Only nodes whose layer bit is in m_CullingMask are drawn and hit through it.
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "engine/scene/Component.h"
#include <cstdint>

namespace engine {

class Camera : public Component {
    QUILL_CLASS(Camera, Component)
    QUILL_FIELDS(m_Size, m_CullingMask, m_Depth, m_Clear, m_ClearColor)
public:
    float Size() const { return m_Size; }
    void SetSize(float size);
    uint32_t CullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask);
    bool SeesLayer(int layer) const { return (m_CullingMask >> (layer & 31)) & 1u; }
    int Depth() const { return m_Depth; }
    void SetDepth(int depth);
    /// Whether the camera clears the screen with its colour before drawing.
    bool Clears() const { return m_Clear; }
    Color ClearColor() const { return m_ClearColor; }
    void SetClear(bool clear, Color color = {});

    /// From world units to screen pixels (origin top-left, y down) for a screen of w × h pixels.
    Mat4 WorldToScreen(int w, int h) const;
    /// The inverse: a screen point on the camera's plane (z = 0 in camera space), in world units.
    Vec3 ScreenToWorld(Vec2 screen, int w, int h) const;
    /// The same for the current renderer's screen (720 × 1280 when there is none).
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;

private:
    void MarkChanged();
    /// The camera node's position and rotation in the world (its scale left out).
    Mat4 CameraToWorld() const;

    float m_Size { 1 };
    uint32_t m_CullingMask { 0xffffffffu };
    int m_Depth { 0 };
    bool m_Clear { true };
    Color m_ClearColor { 0, 0, 0, 1 };
};

}
