#include "engine/render/Blend.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Straight from the definitions, in floating point, one target pixel at a time: the blend loops must
// agree with it within 2 per channel (they round each product; 8-bit filter weights).
struct Reference {
    // Pixels are packed with blue at shift 0, green at 8, red at 16 and alpha at 24.
    static double Channel(uint32_t p, int shift) { return double((p >> shift) & 255); }

    // The source colour a target column/row t of a span `to` wide sees, nearest or bilinear.
    static double Sample(const PixelView& s, const PixelBox& from, const PixelBox& to, int tx, int ty, const BlendMode& m, int shift)
    {
        // Mirrors within the whole target box, before any clipping, so a clipped mirrored picture
        // shows the same part as an unclipped one would.
        if (m.FlipX)
            tx = to.W - 1 - tx;
        if (m.FlipY)
            ty = to.H - 1 - ty;
        // Maps the centre of the target pixel into the source box. Going from 5 columns to 10,
        // target column 3 gives u = 3.5 * 5 / 10 = 1.75, so nearest sampling reads source column
        // 1.
        double u = (tx + 0.5) * from.W / to.W, v = (ty + 0.5) * from.H / to.H;
        auto at = [&](int x, int y) {
            uint32_t p = s.Row(from.Y + y)[from.X + x];
            // Without SourceAlpha the stored alpha bits are ignored and the picture counts as
            // opaque.
            if (shift == 24 && !m.SourceAlpha)
                return 255.0;
            return Channel(p, shift);
        };
        if (!m.Bilinear)
            return at(int(std::floor(u)), int(std::floor(v)));
        // Moves from pixel edges to pixel centres, then clamps so that the filter never reads
        // outside the source box. From 3 columns to 12, target column 5 gives 5.5 * 3 / 12 - 0.5 =
        // 0.875: one eighth of column 0 and seven eighths of column 1. Column 0 gives -0.375,
        // which clamps to 0.
        u = std::clamp(u - 0.5, 0.0, double(from.W - 1));
        v = std::clamp(v - 0.5, 0.0, double(from.H - 1));
        // On the last column or row the neighbour is the pixel itself, which keeps the read in
        // range.
        int x0 = int(u), y0 = int(v), x1 = std::min(x0 + 1, from.W - 1), y1 = std::min(y0 + 1, from.H - 1);
        double fx = u - x0, fy = v - y0;
        double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx, bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
        return top * (1 - fy) + bottom * fy;
    }

    static void Draw(const PixelView& target, const PixelBox& clip, const PixelView& s, const PixelBox& from, const PixelBox& to,
        const BlendMode& m)
    {
        // Only the loop bounds are clipped. Sampling still counts from the corner of the unclipped
        // box, so clipping does not shift or rescale the picture.
        PixelBox area = to.Intersect(clip).Intersect({ 0, 0, target.Width, target.Height });
        // In the order of the packed channels, so that tint[k] belongs to shift 8 * k.
        const double tint[4] = { double(m.B), double(m.G), double(m.R), double(m.A) };
        for (int y = area.Y; y < area.Y + area.H; ++y)
            for (int x = area.X; x < area.X + area.W; ++x) {
                uint32_t& d = target.Row(y)[x];
                // Found first because each colour channel is weighted by it when blending.
                double a = Sample(s, from, to, x - to.X, y - to.Y, m, 24) * tint[3] / 255;
                uint32_t out = 0;
                for (int k = 0; k < 4; ++k) {
                    double c = k == 3 ? a : Sample(s, from, to, x - to.X, y - to.Y, m, 8 * k) * tint[k] / 255;
                    // Source-over with a straight, not premultiplied, source colour. With colour
                    // 200, alpha 128 and target 100: 200 * 128 / 255 + 100 * 127 / 255 = 150.2,
                    // stored as 150. Alpha itself is not multiplied by alpha again. Without Blend
                    // the tinted source replaces the target, alpha included.
                    if (m.Blend)
                        c = (k == 3 ? c : c * a / 255) + Channel(d, 8 * k) * (255 - a) / 255;
                    out |= uint32_t(std::lround(std::clamp(c, 0.0, 255.0))) << (8 * k);
                }
                d = out;
            }
    }
};

struct Pixels {
    int Width, Height;
    std::vector<uint32_t> Data;
    Pixels(int w, int h, uint32_t seed)
        : Width(w), Height(h), Data(size_t(w) * size_t(h))
    {
        // Every alpha from clear to opaque occurs, with runs of clear and opaque pixels for the loops'
        // short cuts.
        for (size_t i = 0; i < Data.size(); ++i) {
            // Unsigned arithmetic wraps around, so a given seed yields the same pixels on every
            // run.
            seed = seed * 1664525u + 1013904223u;
            // Runs of five: pixels 0 to 4 are clear, 5 to 9 opaque, 10 to 14 have varying alpha,
            // then it repeats. The period of 15 does not divide the widths 13 and 23, so the runs
            // start elsewhere in each following row.
            uint32_t alpha = (i / 5) % 3 == 0 ? 0 : (i / 5) % 3 == 1 ? 255 : seed >> 24;
            // Clear pixels get a colour too, so a loop that let it through while blending would be
            // noticed.
            Data[i] = (alpha << 24) | ((seed >> 4) & 0xffffff);
        }
    }
    // The view points into Data and is valid only while this object lives and Data keeps its
    // storage. The last value is the row stride, equal to the width as rows have no padding.
    PixelView View() { return { Data.data(), Width, Height, Width }; }
};

// One drawing to compare. The picture is scaled when From and To differ in size; To may reach
// beyond the target or the clip.
struct BlendCase {
    std::string Name;
    PixelBox From;   // of the 13 × 9 source
    PixelBox To;     // on the 23 × 17 target
    PixelBox Clip;
    BlendMode Mode;
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.Name; }

BlendMode Mode(uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool blend = true, bool sourceAlpha = true)
{
    // Designated initialisers must follow the order of the fields in BlendMode; those left out
    // keep their defaults.
    return { .R = r, .G = g, .B = b, .A = a, .Blend = blend, .SourceAlpha = sourceAlpha };
}

BlendMode Flipped(BlendMode m, bool x, bool y)
{
    m.FlipX = x;
    m.FlipY = y;
    return m;
}

BlendMode Filtered(BlendMode m)
{
    m.Bilinear = true;
    return m;
}

// The whole target, for cases where only the target's own edges clip.
const PixelBox kAll { 0, 0, 23, 17 };

// Widths are chosen to reach loop remainders and edges: 1, 7 and 13 are odd, and "OffTheTopLeft"
// at -5, -3 leaves only 8 × 6 pixels, starting at source pixel 5, 3.
const BlendCase kCases[] = {
    { "CopyUntinted", { 0, 0, 13, 9 }, { 2, 3, 13, 9 }, kAll, Mode(255, 255, 255, 255, false) },
    { "CopyOpaqueIgnoresItsAlphaBits", { 0, 0, 13, 9 }, { 2, 3, 13, 9 }, kAll, Mode(255, 255, 255, 255, false, false) },
    { "CopyTinted", { 1, 1, 11, 7 }, { 0, 0, 11, 7 }, kAll, Mode(200, 100, 50, 255, false) },
    { "BlendAlphaZeroLeavesTarget", { 0, 0, 13, 9 }, { 2, 3, 13, 9 }, kAll, Mode(255, 255, 255, 0) },
    { "BlendPerPixelAlpha", { 0, 0, 13, 9 }, { 5, 4, 13, 9 }, kAll, Mode(255, 255, 255, 255) },
    { "BlendPartialAlphaAndColour", { 0, 0, 13, 9 }, { 5, 4, 13, 9 }, kAll, Mode(200, 100, 50, 100) },
    { "FadeOfAnOpaquePicture", { 0, 0, 13, 9 }, { 5, 4, 13, 9 }, kAll, Mode(255, 255, 255, 77, true, false) },
    { "TintedFadeOfAnOpaquePicture", { 0, 0, 13, 9 }, { 5, 4, 13, 9 }, kAll, Mode(200, 100, 50, 150, true, false) },
    { "ScaledFadeOfAnOpaquePicture", { 1, 1, 6, 4 }, { 2, 2, 18, 12 }, kAll, Mode(255, 255, 255, 30, true, false) },
    { "OffTheTopLeft", { 0, 0, 13, 9 }, { -5, -3, 13, 9 }, kAll, Mode(255, 255, 255, 180) },
    { "OffTheBottomRight", { 0, 0, 13, 9 }, { 17, 12, 13, 9 }, kAll, Mode(90, 255, 255, 255) },
    { "InsideAClip", { 0, 0, 13, 9 }, { 3, 3, 13, 9 }, { 6, 5, 7, 3 }, Mode(255, 255, 255, 200) },
    { "OddWidthOne", { 4, 2, 1, 5 }, { 9, 9, 1, 5 }, kAll, Mode(255, 255, 255, 128) },
    { "OddWidthSeven", { 3, 0, 7, 9 }, { 1, 1, 7, 9 }, kAll, Mode(255, 255, 255, 128) },
    { "Mirrored", { 0, 0, 13, 9 }, { -2, 4, 13, 9 }, kAll, Flipped(Mode(255, 255, 255, 255), true, true) },
    { "NearestUp", { 2, 1, 5, 4 }, { 1, 2, 10, 12 }, kAll, Mode(255, 200, 255, 160) },
    { "NearestDownClipped", { 0, 1, 8, 8 }, { -1, 3, 4, 4 }, kAll, Mode(255, 255, 255, 255) },
    { "NearestUpMirroredClipped", { 1, 0, 6, 9 }, { 18, -4, 12, 18 }, { 0, 0, 22, 17 }, Flipped(Mode(255, 255, 255, 255), true, false) },
    { "BilinearUp", { 2, 2, 3, 3 }, { 4, 1, 12, 12 }, kAll, Filtered(Mode(255, 255, 255, 255)) },
    { "BilinearDownTinted", { 0, 0, 12, 8 }, { 3, 3, 8, 4 }, kAll, Filtered(Mode(128, 255, 64, 200)) },
};

class BlendTest : public testing::TestWithParam<BlendCase> { };

// Allows a difference of 2 per channel. Reporting stops after five bad pixels, so a wholly wrong
// picture does not flood the log.
void ExpectNear(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, int width, const std::string& what)
{
    int bad = 0;
    for (size_t i = 0; i < got.size() && bad < 5; ++i)
        for (int k = 0; k < 4; ++k) {
            // Converted to int so that the difference can be negative; unsigned values would wrap.
            int a = int((got[i] >> (8 * k)) & 255), b = int((want[i] >> (8 * k)) & 255);
            if (std::abs(a - b) > 2) {
                ADD_FAILURE() << what << ": pixel " << i % size_t(width) << "," << i / size_t(width) << " channel " << k << " is " << a
                              << ", the reference " << b;
                ++bad;
                // One report per pixel, so the limit counts pixels and not channels.
                break;
            }
        }
}

}

TEST_P(BlendTest, AgreesWithTheReferenceAndTouchesNothingElse)
{
    const BlendCase& c = GetParam();
    Pixels source(13, 9, 7), target(23, 17, 99);
    // A deep copy taken before drawing: both versions blend over the same background.
    Pixels expected = target;
    std::vector<uint32_t> scratch;
    BlendPicture(target.View(), c.Clip, source.View(), c.From, c.To, c.Mode, scratch);
    Reference::Draw(expected.View(), c.Clip, source.View(), c.From, c.To, c.Mode);
    ExpectNear(target.Data, expected.Data, 23, c.Name);

    // A scaled picture is drawn the same from the copy kept at that scale (what the renderer caches).
    if (c.From.W != c.To.W || c.From.H != c.To.H) {
        std::vector<uint32_t> scaled;
        ScalePicture(source.View(), c.From, c.To.W, c.To.H, c.Mode.Bilinear, scaled);
        // The same size and seed as the first target, hence the same starting pixels.
        Pixels again(23, 17, 99);
        // Mirroring the held copy while drawing matches mirroring while scaling.
        PixelView held { scaled.data(), c.To.W, c.To.H, c.To.W };
        // The source box is now the whole held copy and as large as the target box, so nothing is
        // left to scale. Equality is exact here because both sides come from the code under test.
        BlendPicture(again.View(), c.Clip, held, { 0, 0, c.To.W, c.To.H }, c.To, c.Mode, scratch);
        EXPECT_EQ(again.Data, target.Data) << c.Name << ": drawn from the pre-scaled copy";
    }
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BlendTest, testing::ValuesIn(kCases), [](const auto& info) { return info.param.Name; });

TEST(BlendRefusal, ASourceBoxOutsideThePictureDrawsNothing)
{
    Pixels source(13, 9, 7), target(23, 17, 99);
    Pixels before = target;
    std::vector<uint32_t> scratch;
    // Columns 10 to 14 are asked of a picture 13 wide. The draw is refused as a whole, not cut
    // down to the three columns that exist.
    BlendPicture(target.View(), kAll, source.View(), { 10, 0, 5, 9 }, { 0, 0, 5, 9 }, Mode(255, 255, 255, 255), scratch);
    // A target box of zero width has no pixels and no defined scale.
    BlendPicture(target.View(), kAll, source.View(), { 0, 0, 13, 9 }, { 0, 0, 0, 9 }, Mode(255, 255, 255, 255), scratch);
    EXPECT_EQ(target.Data, before.Data);
}
