#pragma once
// Headless screenshots of the story layers' tests: saved under the build folder for a look, read back
// and sampled pixel by pixel.
#include "engine/render/Renderer.h"
#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace illusttest {

/// Draws the scene, saves it as screenshots/<name>.png in the build folder and returns the pixels
/// (the caller frees them); null when nothing could be read.
inline SDL_Surface* TakeScreenshot(engine::Renderer& renderer, engine::Scene& scene, const std::string& name)
{
    EXPECT_TRUE(renderer.DrawScene(scene, true));
    auto folder = std::filesystem::path(QUILLORY_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(renderer.SaveScreenshot((folder / (name + ".png")).string()));
    return renderer.ReadPixels();
}

/// The colour at a pixel of a read-back surface.
inline SDL_Color PixelAt(SDL_Surface* s, int x, int y)
{
    SDL_Color c {};
    uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}
