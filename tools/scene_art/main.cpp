// scene_art: draws the story's backgrounds, illustrations and screen overlays with Cairo and encodes
// the lantern clip with Debian's ffmpeg, at build time, into the build's bundle folders:
//
//   scene_art bg|illust|screeneffect <bundles folder>
//   scene_art clip <bundles folder> <ffmpeg>
//
// bg → bg/Textures/BG/<name>.png, illust → illust/Textures/Illust/<name>.png, screeneffect →
// screeneffect/Textures/ScreenEffect/<name>.png, clip → illust/Textures/Illust/clip_lanterns.mp4.
// One set per run, so the build draws the sets in parallel. Exit status 0 made, 1 failed, 2 usage.
#include "Artwork.h"
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;
using namespace scene_art;

namespace {

bool DrawAll(std::span<const Artwork> set, const fs::path& folder)
{
    bool ok = true;
    for (const Artwork& art : set) {
        Picture picture(art.m_Width, art.m_Height, art.m_Alpha);
        art.m_Draw(picture.Cr(), art.m_Width, art.m_Height);
        if (cairo_status(picture.Cr()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "scene_art: drawing %s failed: %s\n", art.m_Name, cairo_status_to_string(cairo_status(picture.Cr())));
            ok = false;
            continue;
        }
        ok = picture.Save(folder / (std::string(art.m_Name) + ".png")) && ok;
    }
    return ok;
}

}

int main(int argc, char** argv)
{
    std::string_view set = argc > 2 ? argv[1] : "";
    fs::path root = argc > 2 ? argv[2] : "";
    if (set == "bg" && argc == 3)
        return DrawAll(Backgrounds(), root / "bg/Textures/BG") ? 0 : 1;
    if (set == "illust" && argc == 3)
        return DrawAll(Illustrations(), root / "illust/Textures/Illust") ? 0 : 1;
    if (set == "screeneffect" && argc == 3)
        return DrawAll(Overlays(), root / "screeneffect/Textures/ScreenEffect") ? 0 : 1;
    if (set == "clip" && argc == 4) {
        fs::path out = root / "illust/Textures/Illust/clip_lanterns.mp4";
        std::error_code error;
        fs::create_directories(out.parent_path(), error);
        // About four seconds at 24 frames a second.
        return EncodeLanternClip(argv[3], out.c_str(), 96, 24) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: scene_art bg|illust|screeneffect <bundles folder>\n       scene_art clip <bundles folder> <ffmpeg>\n");
    return 2;
}
