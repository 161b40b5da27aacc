#pragma once
// What the character and screen-effect layer tests share: small pictures with known pixels written to
// the test's resource folder, the story camera (MainCamera, layer 8) beside the UI camera, and pixel
// samples of a drawn frame.
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "tests/shell/ShellTestSupport.h"
#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <string>

namespace storytest {

/// A w × h ARGB8888 surface filled with `argb`; the caller frees it.
SDL_Surface* MakeSurface(int w, int h, uint32_t argb);
/// Sets the pixel at column x, row y counted from the bottom (as the engine stores pictures).
void SetPixel(SDL_Surface* s, int x, int yFromBottom, uint32_t argb);
uint32_t GetPixel(SDL_Surface* s, int x, int yFromBottom);
/// Writes `s` as a PNG at `resourcePath` under `root` (folders made as needed) and frees it.
void WritePng(const std::filesystem::path& root, const std::string& resourcePath, SDL_Surface* s);

/// Colours of the test character 3: body 2 (200 × 400), face 4 (40 × 40), eyes 1-3 (10 × 10), mouth
/// 1-3 (12 × 6), written by WriteCharacterPictures under Textures/Character/Char_3/.
constexpr uint32_t kBodyColor = 0xFF3060A0;
constexpr uint32_t kFaceColor = 0xFFF0C8A0;
constexpr uint32_t kEyesColor = 0xFF202020;
constexpr uint32_t kMouthColor = 0xFFC02040;
void WriteCharacterPictures(const std::filesystem::path& root);

/// The story camera under the UI root: tagged MainCamera, layer 8, size 1, sees only layer 8 and
/// clears to black; the UI camera is limited to layer 5 so it does not draw the story twice.
engine::Node* AddStoryCamera(engine::Node* uiRoot);

/// Draws the scene and returns the pixel at (x, y) (screen pixels, origin top-left) as 0xAARRGGBB.
uint32_t SampleScreen(engine::Renderer& renderer, engine::Scene& scene, int x, int y);
/// The pixel at (x, y) of a drawn frame.
uint32_t PixelOf(SDL_Surface* frame, int x, int y);

/// A 720 × 1280 off-screen screen (another size when a derived fixture sets m_ScreenW and m_ScreenH
/// before SetUp) with the game's templates, the story camera and pictures read from the resource
/// folder; Frames(n) runs n frames of a step exact in binary (0.125 s).
class StoryLayerTest : public shelltest::ShellTest {
protected:
    static constexpr float kStep = 0.125f;
    void SetUp() override;
    void TearDown() override;
    void Frames(int n);

    engine::Node* m_Camera { nullptr };
    int m_ScreenW { 720 };
    int m_ScreenH { 1280 };
};

}
