#include "engine/core/Math.h"
#include <algorithm>

namespace engine {

Rect Rect::Intersect(const Rect& o) const
{
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Touching edges are no overlap: 0..10 against 10..20 gives x0 = x1 = 10 and an empty result.
    if (x1 <= x0 || y1 <= y0)
        return { x0, y0, 0, 0 };
    return { x0, y0, x1 - x0, y1 - y0 };
}

Rect Rect::Around(const Vec2 (&p)[4])
{
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return { x0, y0, x1 - x0, y1 - y0 };
}

Mat4 Mat4::Translation(Vec3 t)
{
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s)
{
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Axis 0 is x, 1 is y, anything else z. Positive angles turn y toward z, z toward x and x toward y
// respectively, which is why the sines of the y case have the opposite layout.
static Mat4 AxisRotation(int axis, float degrees)
{
    float rad = degrees * float(M_PI) / 180.f;
    float c = std::cos(rad), s = std::sin(rad);
    Mat4 r;
    switch (axis) {
    case 0: r.m[5] = c; r.m[6] = s; r.m[9] = -s; r.m[10] = c; break;
    case 1: r.m[0] = c; r.m[2] = -s; r.m[8] = s; r.m[10] = c; break;
    default: r.m[0] = c; r.m[1] = s; r.m[4] = -s; r.m[5] = c; break;
    }
    return r;
}

Mat4 Mat4::RotationEuler(Vec3 d)
{
    Mat4 r;
    // The product is Y * X * Z; an angle of zero would multiply by the identity, so it is skipped.
    if (d.y != 0)
        r = AxisRotation(1, d.y);
    if (d.x != 0)
        r = r * AxisRotation(0, d.x);
    if (d.z != 0)
        r = r * AxisRotation(2, d.z);
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s)
{
    Mat4 r = RotationEuler(e);
    // Scale the rotation's columns and put the translation in place: cheaper than two products.
    for (int i = 0; i < 3; ++i) {
        // Scaling columns equals multiplying by the scale on the right, so points are scaled
        // before they are rotated.
        r.m[i] *= s.x;
        r.m[4 + i] *= s.y;
        r.m[8 + i] *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k)
                v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const
{
    return { m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
        m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14] };
}

// Leaves out the translation, as suits directions and offsets.
Vec3 Mat4::TransformVector(Vec3 v) const
{
    return { m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z, m[2] * v.x + m[6] * v.y + m[10] * v.z };
}

Mat4 Mat4::InverseAffine() const
{
    // Inverse of the upper 3 × 3 by cofactors, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    // Cofactors of the first row: they give the determinant and, divided by it, the first column
    // of the inverse.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-12f)
        return {};
    float inv = 1.f / det;
    Mat4 r;
    r.m[0] = A * inv;
    r.m[1] = B * inv;
    r.m[2] = C * inv;
    r.m[4] = -(b * i - c * h) * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[6] = -(a * h - b * g) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[9] = -(a * f - c * d) * inv;
    r.m[10] = (a * e - b * d) * inv;
    // Solving q = R * p + t for p gives inverse(R) * q - inverse(R) * t, hence the negated result.
    Vec3 t = r.TransformVector({ m[12], m[13], m[14] });
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    return r;
}

}
