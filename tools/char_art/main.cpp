// char_art <build dir>: paints the demo cast and writes every character picture into the character
// bundle's folder, the emotion marks and face chips into atlas sheets, and prints where the face, eyes
// and mouth of each character lie (the values of the character slot template).
#include "AtlasSheet.h"
#include "Figure.h"
#include "Looks.h"
#include "Marks.h"
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface NewSurface(int w, int h) { return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), &cairo_surface_destroy); }

uint32_t& PixelAt(cairo_surface_t* s, int x, int y)
{
    auto* row = cairo_image_surface_get_data(s) + size_t(y) * size_t(cairo_image_surface_get_stride(s));
    return reinterpret_cast<uint32_t*>(row)[x];
}

Surface Paint(int code, const chars::Pose& pose)
{
    const auto& layout = chars::LayoutOf(code);
    Surface s = NewSurface(layout.BodyW, layout.BodyH);
    cairo_t* cr = cairo_create(s.get());
    chars::PaintFigure(cr, chars::LookOf(code), pose);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

/// Cuts `rect` out of a painting. Only fully opaque pixels are kept (the body keeps its own wherever
/// the part is not opaque); with `feather`, alpha also falls off over the outer pixels of the rectangle,
/// so frames drawn over the body blend into it without a seam.
Surface Cut(cairo_surface_t* from, const chars::PixelRect& rect, int feather)
{
    Surface out = NewSurface(rect.W, rect.H);
    for (int y = 0; y < rect.H; ++y)
        for (int x = 0; x < rect.W; ++x) {
            const uint32_t p = PixelAt(from, rect.X + x, rect.Y + y);
            uint32_t kept = 0;
            if ((p >> 24) == 0xFF) {
                kept = p;
                if (feather > 0) {
                    const int edge = std::min({ x, y, rect.W - 1 - x, rect.H - 1 - y });
                    if (edge < feather) {
                        // Premultiplied: every channel scales with the alpha.
                        const double f = double(edge + 1) / double(feather + 1);
                        kept = 0;
                        for (int shift = 0; shift < 32; shift += 8)
                            kept |= uint32_t(std::lround(double((p >> shift) & 0xFF) * f)) << shift;
                    }
                }
            }
            PixelAt(out.get(), x, y) = kept;
        }
    cairo_surface_mark_dirty(out.get());
    return out;
}

/// Makes `b` agree with `a` on every pixel of `rect`, where the two differ by rounding only (Cairo's
/// edge coverage may vary by a step with what was drawn before). False when they really differ.
bool AlignIn(cairo_surface_t* a, cairo_surface_t* b, const chars::PixelRect& rect)
{
    for (int y = rect.Y; y < rect.Y + rect.H; ++y)
        for (int x = rect.X; x < rect.X + rect.W; ++x) {
            const uint32_t pa = PixelAt(a, x, y), pb = PixelAt(b, x, y);
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((pa >> shift) & 0xFF) - int((pb >> shift) & 0xFF)) > 3) {
                    std::fprintf(stderr, "char_art: the outfits differ at (%d, %d): %08x %08x\n", x, y, pa, pb);
                    return false;
                }
            PixelAt(b, x, y) = pa;
        }
    cairo_surface_mark_dirty(b);
    return true;
}

/// True when two paintings agree (up to rounding) everywhere outside `rect`: what a frame changes must
/// lie inside the frame, or part of the open eyes or of a mouth would stay visible over the face.
bool SameOutside(cairo_surface_t* a, cairo_surface_t* b, const chars::PixelRect& rect, int code, const char* what)
{
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x >= rect.X && x < rect.X + rect.W && y >= rect.Y && y < rect.Y + rect.H)
                continue;
            const uint32_t pa = PixelAt(a, x, y), pb = PixelAt(b, x, y);
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((pa >> shift) & 0xFF) - int((pb >> shift) & 0xFF)) > 3) {
                    std::fprintf(stderr, "char_art: %s of character %d reaches outside its frame at (%d, %d)\n", what, code, x, y);
                    return false;
                }
        }
    return true;
}

bool Write(cairo_surface_t* s, const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    if (cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS)
        return true;
    std::fprintf(stderr, "char_art: cannot write %s\n", path.c_str());
    return false;
}

/// A Cairo painting as an atlas piece (straight alpha).
tools::Canvas ToCanvas(cairo_surface_t* s)
{
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    tools::Canvas canvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = PixelAt(s, x, y);
            const float a = float(p >> 24) / 255.f;
            auto channel = [&](int shift) { return a > 0 ? float((p >> shift) & 0xFF) / 255.f / a : 0.f; };
            canvas.Set(x, y, { channel(16), channel(8), channel(0), a });
        }
    return canvas;
}

template <typename F>
tools::AtlasPiece Piece(std::string name, int size, F paint)
{
    Surface s = NewSurface(size, size);
    cairo_t* cr = cairo_create(s.get());
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return { std::move(name), ToCanvas(s.get()) };
}

/// Writes the pictures of one character; false on the first failure.
bool WriteCharacter(int code, const std::filesystem::path& folder, std::vector<tools::AtlasPiece>& chips)
{
    const auto& layout = chars::LayoutOf(code);
    Surface body1 = Paint(code, { 1, 1, 1, 0 });
    Surface body2 = Paint(code, { 2, 1, 1, 0 });
    // Faces, eyes and mouths are cut from the first outfit and painted into both: the outfits must
    // agree wherever those parts lie.
    for (const auto* rect : { &layout.Face, &layout.Eyes, &layout.Mouth })
        if (!AlignIn(body1.get(), body2.get(), *rect)) {
            std::fprintf(stderr, "char_art: the outfits of character %d differ under its face parts\n", code);
            return false;
        }
    // body_0 is the whole figure with its calm face, for screens that show the body alone.
    bool ok = Write(body1.get(), folder / "body_0.png") && Write(body1.get(), folder / "body_1.png") && Write(body2.get(), folder / "body_2.png");
    for (int e = 1; e <= 5 && ok; ++e) {
        Surface face = Paint(code, { 1, e, 1, 0 });
        // The expression's own mouth must hide under the talking frames.
        ok = SameOutside(face.get(), Paint(code, { 1, e, 1, 1 }).get(), layout.Mouth, code, "a mouth")
            && Write(Cut(face.get(), layout.Face, 0).get(), folder / ("face_" + std::to_string(e) + ".png"));
    }
    for (int k = 1; k <= 3 && ok; ++k) {
        Surface eyes = Paint(code, { 1, 1, k, 0 }), mouth = Paint(code, { 1, 1, 1, k });
        ok = SameOutside(eyes.get(), body1.get(), layout.Eyes, code, "an eye frame")
            && SameOutside(mouth.get(), body1.get(), layout.Mouth, code, "a mouth frame")
            && Write(Cut(eyes.get(), layout.Eyes, 3).get(), folder / ("eyes_" + std::to_string(k) + ".png"))
            && Write(Cut(mouth.get(), layout.Mouth, 3).get(), folder / ("mouth_" + std::to_string(k) + ".png"));
    }
    chips.push_back(Piece(std::to_string(code), chars::kFaceChipSize, [&](cairo_t* cr) { chars::PaintFaceChip(cr, code, body1.get()); }));
    return ok;
}

/// The template values: face centre from the body's top centre (y up), eyes and mouth from the face centre.
void PrintLayout(int code)
{
    const auto& l = chars::LayoutOf(code);
    const int fx = l.Face.CenterX() - l.BodyW / 2, fy = -l.Face.CenterY();
    std::printf("character %d: body %dx%d at (0, %d); face (%d, %d); eyes (%d, %d); mouth (%d, %d)\n", code, l.BodyW, l.BodyH,
        l.BodyOffsetY, fx, fy, l.Eyes.CenterX() - l.Face.CenterX(), l.Face.CenterY() - l.Eyes.CenterY(),
        l.Mouth.CenterX() - l.Face.CenterX(), l.Face.CenterY() - l.Mouth.CenterY());
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: char_art <build dir>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::vector<tools::AtlasPiece> chips;
    for (int code = chars::kFirstCode; code <= chars::kLastCode; ++code) {
        const auto folder = root / "bundles/character/Textures/Character" / ("Char_" + std::to_string(code));
        if (!WriteCharacter(code, folder, chips))
            return 1;
        PrintLayout(code);
    }
    std::vector<tools::AtlasPiece> marks;
    for (int e = 1; e <= chars::kEmotionCount; ++e)
        for (int piece = 1; piece <= chars::kEmotionPieces; ++piece)
            marks.push_back(Piece("Emotion" + std::to_string(e) + "_" + std::to_string(piece), chars::kEmotionSize,
                [&](cairo_t* cr) { chars::PaintEmotion(cr, e, piece); }));
    // The bundle's atlases, and both once more in the resource folder, where the story reads them
    // when it plays from local files.
    const tools::AtlasPlace bundle { "Atlas", ".asset" };
    const tools::AtlasPlace local { "Atlas", ".json" };
    if (!tools::WriteAtlas((root / "bundles/atlas").string(), "Emotion", marks, bundle)
        || !tools::WriteAtlas((root / "bundles/atlas").string(), "FaceChip", chips, bundle)
        || !tools::WriteAtlas((root / "resources").string(), "Emotion", marks, local)
        || !tools::WriteAtlas((root / "resources").string(), "FaceChip", chips, local)) {
        std::fprintf(stderr, "char_art: cannot write the atlases\n");
        return 1;
    }
    return 0;
}
