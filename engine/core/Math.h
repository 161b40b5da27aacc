#pragma once
// Small value types of 2-D/3-D layout: vectors, colours, rectangles and a 4 × 4 affine matrix.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x { 0 }, y { 0 };
    Vec2 operator+(Vec2 o) const { return { x + o.x, y + o.y }; }
    Vec2 operator-(Vec2 o) const { return { x - o.x, y - o.y }; }
    Vec2 operator*(float s) const { return { x * s, y * s }; }
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x { 0 }, y { 0 }, z { 0 };
    Vec3 operator+(Vec3 o) const { return { x + o.x, y + o.y, z + o.z }; }
    Vec3 operator-(Vec3 o) const { return { x - o.x, y - o.y, z - o.z }; }
    Vec3 operator*(float s) const { return { x * s, y * s, z * s }; }
    bool operator==(const Vec3&) const = default;
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

/// Colour with components in [0, 1].
struct Color {
    float r { 1 }, g { 1 }, b { 1 }, a { 1 };
    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return { r * o.r, g * o.g, b * o.b, a * o.a }; }
    static Color FromRGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return { r / 255.f, g / 255.f, b / 255.f, a / 255.f }; }
    static Color Lerp(Color x, Color y, float t) { return { x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t }; }
    uint8_t R8() const { return To8(r); }
    uint8_t G8() const { return To8(g); }
    uint8_t B8() const { return To8(b); }
    uint8_t A8() const { return To8(a); }
    static uint8_t To8(float v) { return uint8_t(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255.f)); }
};

/// Axis-aligned rectangle: x, y of one corner and its size.
struct Rect {
    float x { 0 }, y { 0 }, w { 0 }, h { 0 };
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool IsEmpty() const { return w <= 0 || h <= 0; }
    Rect Intersect(const Rect& o) const;
    /// The upright box around four points (corners of a turned or foreshortened rectangle).
    static Rect Around(const Vec2 (&points)[4]);
    bool operator==(const Rect&) const = default;
};

/// Column-major 4 × 4 matrix for the affine transforms of the scene.
struct Mat4 {
    float m[16] { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Scale(Vec3 s);
    /// Rotation by Euler angles in degrees, applied Z, then X, then Y (the usual engine order).
    static Mat4 RotationEuler(Vec3 degrees);
    /// Translation · rotation · scale.
    static Mat4 TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformVector(Vec3 v) const;
    /// Inverse of an affine matrix; identity when it cannot be inverted (a zero scale).
    Mat4 InverseAffine() const;
    Vec3 Translation() const { return { m[12], m[13], m[14] }; }
};

}
