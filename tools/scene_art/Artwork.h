#pragma once
// The catalogue of pictures this tool makes, by bundle: each entry's name (file name without .png),
// size, whether it keeps transparency, and the function that draws it over the whole picture.
#include "Paint.h"
#include <span>

namespace scene_art {

struct Artwork {
    const char* m_Name;
    int m_Width;
    int m_Height;
    /// Overlays keep their alpha; everything else is written opaque.
    bool m_Alpha;
    void (*m_Draw)(cairo_t* cr, double w, double h);
};

/// Textures/BG of the bundle "bg", 720 × 1560.
std::span<const Artwork> Backgrounds();
/// Textures/Illust of the bundle "illust": scenes 720 × 1280, inserts 480 × 360.
std::span<const Artwork> Illustrations();
/// Textures/ScreenEffect of the bundle "screeneffect", 720 × 1560 with transparency.
std::span<const Artwork> Overlays();

/// Renders the lantern clip's frames (480 × 360, `frames` at `fps`) and pipes them into `ffmpeg`,
/// which writes H.264 in MP4 to `out`. False, the reason printed, when the encoder fails.
bool EncodeLanternClip(const char* ffmpeg, const char* out, int frames, int fps);

}
