// The lantern clip: paper lanterns rising over the night harbour, their lights trembling on the
// water. The still parts (sky, far shore, sea) are drawn once; each frame adds the lanterns where
// they are at that time. Frames go raw into ffmpeg, which encodes H.264 (yuv420p, index first).
#include "Artwork.h"
#include "Scenery.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace scene_art {

using namespace palette;

namespace {

constexpr int kWidth = 480, kHeight = 360;
constexpr double kHorizon = kHeight * 0.58;

struct Rising {
    double m_X, m_Start, m_Speed, m_Sway, m_Phase, m_Size;
};

std::string Quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void Still(cairo_t* cr)
{
    Sky(cr, kWidth, kHorizon + 4, Mood::Night);
    Stars(cr, kWidth, kHorizon * 0.7, 40, 301);
    Moon(cr, kWidth * 0.82, kHeight * 0.14, 16);
    // The shore and the waves drawn at a smaller scale than the backgrounds': the clip is a wide view.
    constexpr double kScale = 0.55;
    cairo_save(cr);
    cairo_scale(cr, kScale, kScale);
    Town(cr, kWidth / kScale, (kHorizon + 2) / kScale, kHeight * 0.3 / kScale, Mood::Night, 302);
    Sea(cr, kWidth / kScale, kHorizon / kScale, kHeight / kScale, Mood::Night, kWidth * 0.5 / kScale);
    cairo_restore(cr);
}

}

bool EncodeLanternClip(const char* ffmpeg, const char* out, int frames, int fps)
{
    Picture still(kWidth, kHeight, false);
    Still(still.Cr());
    cairo_surface_flush(still.Surface());

    Random random(303);
    std::vector<Rising> lanterns;
    for (int i = 0; i < 22; ++i)
        lanterns.push_back({ random.Range(0.06, 0.94) * kWidth, random.Range(-2.5, 3.0), random.Range(0.16, 0.3),
            random.Range(4, 12), random.Range(0, 2 * M_PI), random.Range(14, 26) });

    // Cairo's RGB24 pixels are 32-bit words, which little-endian memory holds as B, G, R, unused.
    std::string command = Quoted(ffmpeg) + " -hide_banner -loglevel error -y -f rawvideo -pix_fmt bgr0 -s "
        + std::to_string(kWidth) + "x" + std::to_string(kHeight) + " -framerate " + std::to_string(fps)
        + " -i - -c:v libx264 -preset medium -crf 20 -pix_fmt yuv420p -movflags +faststart " + Quoted(out);
    FILE* encoder = popen(command.c_str(), "w");
    if (!encoder) {
        std::fprintf(stderr, "scene_art: cannot start %s\n", command.c_str());
        return false;
    }
    Picture frame(kWidth, kHeight, false);
    cairo_t* cr = frame.Cr();
    for (int i = 0; i < frames; ++i) {
        double t = double(i) / fps;
        cairo_set_source_surface(cr, still.Surface(), 0, 0);
        cairo_paint(cr);
        for (const Rising& lantern : lanterns) {
            // Height risen as a share of the picture: from below the bottom edge up past the top.
            double risen = (t - lantern.m_Start) * lantern.m_Speed;
            if (risen < 0)
                continue;
            double y = kHeight * (1.1 - risen * 1.4);
            if (y < -40)
                continue;
            double far = std::clamp(1 - y / kHeight, 0.0, 1.0);
            double size = lantern.m_Size * (1 - 0.55 * far);
            double x = lantern.m_X + lantern.m_Sway * std::sin(t * 1.7 + lantern.m_Phase);
            double flicker = 0.85 + 0.15 * std::sin(t * 9 + lantern.m_Phase * 3);
            Lantern(cr, x, y, size, WithAlpha(kAmber, flicker));
            // Its light trembling on the water, below the horizon only.
            double mirror = kHorizon + (kHorizon - y) * 0.35;
            if (y < kHorizon && mirror < kHeight)
                AddLight(cr, x, mirror, size * 0.6, size * (0.8 + 0.3 * std::sin(t * 5 + lantern.m_Phase)), WithAlpha(kAmber, 0.45 * flicker));
        }
        cairo_surface_flush(frame.Surface());
        const unsigned char* data = cairo_image_surface_get_data(frame.Surface());
        int stride = cairo_image_surface_get_stride(frame.Surface());
        for (int row = 0; row < kHeight; ++row)
            if (std::fwrite(data + size_t(row) * stride, 1, size_t(kWidth) * 4, encoder) != size_t(kWidth) * 4) {
                pclose(encoder);
                std::fprintf(stderr, "scene_art: ffmpeg stopped reading at frame %d of %s\n", i, out);
                return false;
            }
    }
    int status = pclose(encoder);
    if (status != 0) {
        std::fprintf(stderr, "scene_art: ffmpeg failed (status %d) writing %s\n", status, out);
        return false;
    }
    return true;
}

}
