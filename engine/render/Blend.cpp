#include "engine/render/Blend.h"
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

PixelBox PixelBox::Intersect(const PixelBox& o) const
{
    int x0 = std::max(X, o.X), y0 = std::max(Y, o.Y);
    int x1 = std::min(X + W, o.X + o.W), y1 = std::min(Y + H, o.Y + o.H);
    return { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
}

namespace {

constexpr uint32_t kAlphaBits = 0xff000000u;

/// The modulation of one draw, with what it lets the row loop skip.
struct RowMode {
    uint32_t R, G, B, A;
    bool Blend;
    bool SourceAlpha;
    bool Plain;   ///< no modulation at all: an opaque source replaces, a blend only weighs by its alpha
};

/// An opaque picture faded over the target: one alpha for every pixel, so the tint and the alpha
/// make one weight per channel.
uint32_t FadePixel(uint32_t s, uint32_t d, const RowMode& m)
{
    uint32_t keep = 255 - m.A;
    uint32_t r = MulDiv255((s >> 16) & 255, MulDiv255(m.R, m.A)) + MulDiv255((d >> 16) & 255, keep);
    uint32_t g = MulDiv255((s >> 8) & 255, MulDiv255(m.G, m.A)) + MulDiv255((d >> 8) & 255, keep);
    uint32_t b = MulDiv255(s & 255, MulDiv255(m.B, m.A)) + MulDiv255(d & 255, keep);
    return ((m.A + MulDiv255(d >> 24, keep)) << 24) | (r << 16) | (g << 8) | b;
}

uint32_t BlendPixel(uint32_t s, uint32_t d, const RowMode& m)
{
    if (m.Blend && !m.SourceAlpha)
        return FadePixel(s, d, m);
    uint32_t a = MulDiv255(m.SourceAlpha ? s >> 24 : 255, m.A);
    uint32_t r = MulDiv255((s >> 16) & 255, m.R), g = MulDiv255((s >> 8) & 255, m.G), b = MulDiv255(s & 255, m.B);
    if (!m.Blend)
        return (a << 24) | (r << 16) | (g << 8) | b;
    uint32_t keep = 255 - a;
    r = MulDiv255(r, a) + MulDiv255((d >> 16) & 255, keep);
    g = MulDiv255(g, a) + MulDiv255((d >> 8) & 255, keep);
    b = MulDiv255(b, a) + MulDiv255(d & 255, keep);
    uint32_t outA = a + MulDiv255(d >> 24, keep);
    return (outA << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// x·y/255 rounded, on eight 16-bit lanes holding values 0-255.
inline __m128i Mul255(__m128i x, __m128i y)
{
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels widened to 16-bit lanes (B, G, R, A, B, G, R, A) against their target pixels.
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i mod, bool modulate, bool blend)
{
    if (modulate)
        s = Mul255(s, mod);
    if (!blend)
        return s;
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // The alpha lane is multiplied by 255 (kept), the colour lanes by the alpha.
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i weight = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLane);
    __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(Mul255(s, weight), Mul255(d, keep));
}
#endif

/// One row: n pixels of `src` onto `dst`.
void BlendRow(uint32_t* dst, const uint32_t* src, int n, const RowMode& m)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i alphaBits = _mm_set1_epi32(int(kAlphaBits));
#endif
    if (m.Plain && (!m.Blend || !m.SourceAlpha)) {
        if (m.SourceAlpha) {
            std::memcpy(dst, src, size_t(n) * 4);
            return;
        }
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), alphaBits));
#endif
        for (; i < n; ++i)
            dst[i] = src[i] | kAlphaBits;
        return;
    }
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    if (m.Blend && !m.SourceAlpha) {
        const short r = short(MulDiv255(m.R, m.A)), g = short(MulDiv255(m.G, m.A)), b = short(MulDiv255(m.B, m.A)), a = short(m.A);
        const __m128i weight = _mm_set_epi16(a, r, g, b, a, r, g, b);
        const __m128i keep = _mm_set1_epi16(short(255 - m.A));
        for (; i + 4 <= n; i += 4) {
            __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), alphaBits);
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i lo = _mm_add_epi16(Mul255(_mm_unpacklo_epi8(s, zero), weight), Mul255(_mm_unpacklo_epi8(d, zero), keep));
            __m128i hi = _mm_add_epi16(Mul255(_mm_unpackhi_epi8(s, zero), weight), Mul255(_mm_unpackhi_epi8(d, zero), keep));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
        }
    }
    const __m128i mod = _mm_set_epi16(short(m.A), short(m.R), short(m.G), short(m.B), short(m.A), short(m.R), short(m.G), short(m.B));
    const bool modulate = !m.Plain;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (!m.SourceAlpha)
            s = _mm_or_si128(s, alphaBits);
        else if (m.Blend) {
            // Runs of clear pixels (around a character) leave the target as it is, runs of opaque
            // ones without modulation simply replace it.
            __m128i a = _mm_and_si128(s, alphaBits);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff)
                continue;
            if (m.Plain && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaBits)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
                continue;
            }
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i lo = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod, modulate, m.Blend);
        __m128i hi = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod, modulate, m.Blend);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        dst[i] = BlendPixel(src[i], dst[i], m);
}

/// Source columns (or rows) of the nearest pixels for `count` target positions starting at `first`
/// of a span of `to` covering `from` source pixels; the pixel centres are matched as SDL does.
void NearestIndices(int from, int to, int first, int count, bool flip, uint32_t* out)
{
    int64_t step = (int64_t(from) << 16) / to;
    for (int i = 0; i < count; ++i) {
        int t = first + i;
        if (flip)
            t = to - 1 - t;
        out[i] = uint32_t(std::min<int64_t>((step / 2 + t * step) >> 16, from - 1));
    }
}

/// Bilinear sample position for a target position: the first source index in the top 24 bits and the
/// weight of the next one (0-255) in the low 8.
uint32_t BilinearIndex(int from, int to, int t, bool flip)
{
    if (flip)
        t = to - 1 - t;
    int64_t step = (int64_t(from) << 16) / to;
    int64_t pos = std::max<int64_t>(0, t * step + step / 2 - 32768);
    int64_t index = pos >> 16;
    if (index >= from - 1)
        return uint32_t(from - 1) << 8;
    return uint32_t(index << 8) | uint32_t((pos >> 8) & 255);
}

/// a·(256-w)/256 + b·w/256 on every channel at once (two channels per 32-bit half).
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w)
{
    uint32_t rb = (((a & 0xff00ffu) * (256 - w) + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
    uint32_t ag = (((a >> 8) & 0xff00ffu) * (256 - w) + ((b >> 8) & 0xff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

/// One target row of a bilinear picture: `columns` are BilinearIndex values relative to `row0`.
void BilinearRow(const uint32_t* row0, const uint32_t* row1, uint32_t fy, const uint32_t* columns, int n, uint32_t* out)
{
    for (int i = 0; i < n; ++i) {
        uint32_t x = columns[i] >> 8, fx = columns[i] & 255;
        uint32_t x1 = fx ? x + 1 : x;
        uint32_t top = Lerp(row0[x], row0[x1], fx), bottom = Lerp(row1[x], row1[x1], fx);
        out[i] = Lerp(top, bottom, fy);
    }
}

/// The rows of a scaled draw: for target row `y` (relative to the picture's box) fills `out` with the
/// `n` samples of target columns `first`..`first + n` and returns it.
class ScaledRows {
public:
    ScaledRows(const PixelView& source, const PixelBox& from, int toW, int toH, int first, int n, const BlendMode& mode,
        std::vector<uint32_t>& scratch)
        : m_Source(source), m_From(from), m_ToH(toH), m_N(n), m_Mode(mode)
    {
        scratch.resize(size_t(n) * 2);
        m_Columns = scratch.data();
        m_Out = scratch.data() + n;
        if (mode.Bilinear)
            for (int i = 0; i < n; ++i)
                m_Columns[i] = BilinearIndex(from.W, toW, first + i, mode.FlipX);
        else
            NearestIndices(from.W, toW, first, n, mode.FlipX, m_Columns);
    }

    const uint32_t* Row(int y)
    {
        const uint32_t* base = m_Source.Pixels + m_From.X;
        if (m_Mode.Bilinear) {
            uint32_t at = BilinearIndex(m_From.H, m_ToH, y, m_Mode.FlipY);
            int y0 = int(at >> 8), fy = int(at & 255);
            const uint32_t* row0 = base + ptrdiff_t(m_From.Y + y0) * m_Source.Pitch;
            const uint32_t* row1 = fy ? row0 + m_Source.Pitch : row0;
            BilinearRow(row0, row1, uint32_t(fy), m_Columns, m_N, m_Out);
            return m_Out;
        }
        uint32_t sy = 0;
        NearestIndices(m_From.H, m_ToH, y, 1, m_Mode.FlipY, &sy);
        const uint32_t* row = base + ptrdiff_t(m_From.Y + int(sy)) * m_Source.Pitch;
        for (int i = 0; i < m_N; ++i)
            m_Out[i] = row[m_Columns[i]];
        return m_Out;
    }

private:
    const PixelView& m_Source;
    PixelBox m_From;
    int m_ToH;
    int m_N;
    const BlendMode& m_Mode;
    uint32_t* m_Columns { nullptr };
    uint32_t* m_Out { nullptr };
};

}

void BlendPicture(const PixelView& target, const PixelBox& clip, const PixelView& source, const PixelBox& from,
    const PixelBox& to, const BlendMode& mode, std::vector<uint32_t>& scratch)
{
    PixelBox inside = from.Intersect({ 0, 0, source.Width, source.Height });
    if (inside != from || from.IsEmpty() || to.IsEmpty())
        return;
    PixelBox visible = to.Intersect(clip).Intersect({ 0, 0, target.Width, target.Height });
    if (visible.IsEmpty() || (mode.Blend && mode.A == 0))
        return;
    bool white = mode.R == 255 && mode.G == 255 && mode.B == 255;
    RowMode m { mode.R, mode.G, mode.B, mode.A, mode.Blend, mode.SourceAlpha, white && mode.A == 255 };
    int first = visible.X - to.X;

    if (from.W == to.W && from.H == to.H) {
        if (mode.FlipX)
            scratch.resize(size_t(visible.W));
        for (int y = visible.Y; y < visible.Y + visible.H; ++y) {
            int sy = y - to.Y;
            if (mode.FlipY)
                sy = to.H - 1 - sy;
            const uint32_t* row = source.Row(from.Y + sy) + from.X;
            const uint32_t* src = row + first;
            if (mode.FlipX) {
                for (int i = 0; i < visible.W; ++i)
                    scratch[size_t(i)] = row[to.W - 1 - (first + i)];
                src = scratch.data();
            }
            BlendRow(target.Row(y) + visible.X, src, visible.W, m);
        }
        return;
    }

    ScaledRows rows(source, from, to.W, to.H, first, visible.W, mode, scratch);
    for (int y = visible.Y; y < visible.Y + visible.H; ++y)
        BlendRow(target.Row(y) + visible.X, rows.Row(y - to.Y), visible.W, m);
}

void ScalePicture(const PixelView& source, const PixelBox& from, int w, int h, bool bilinear, std::vector<uint32_t>& out)
{
    out.assign(size_t(w) * size_t(h), 0);
    PixelView copy { out.data(), w, h, w };
    BlendMode replace;
    replace.Blend = false;
    replace.Bilinear = bilinear;
    std::vector<uint32_t> scratch;
    BlendPicture(copy, { 0, 0, w, h }, source, from, { 0, 0, w, h }, replace, scratch);
}

}
