#include "tests/story_engine/support/StoryLayerTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "shell/PoolManager.h"
#include "story_engine/VNTools.h"
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace storytest {

SDL_Surface* MakeSurface(int w, int h, uint32_t argb)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

void SetPixel(SDL_Surface* s, int x, int yFromBottom, uint32_t argb)
{
    // Surface rows run from the top, so y is flipped: in a picture 400 high, yFromBottom 0 is row
    // 399. The pitch is in bytes, which is why the offset is added before the cast to 32-bit
    // pixels.
    auto* row = static_cast<uint8_t*>(s->pixels) + size_t(s->h - 1 - yFromBottom) * s->pitch;
    reinterpret_cast<uint32_t*>(row)[x] = argb;
}

uint32_t GetPixel(SDL_Surface* s, int x, int yFromBottom)
{
    auto* row = static_cast<uint8_t*>(s->pixels) + size_t(s->h - 1 - yFromBottom) * s->pitch;
    return reinterpret_cast<uint32_t*>(row)[x];
}

// Takes ownership of the surface and frees it, so a caller must not use it afterwards. EXPECT does
// not return on failure, so the surface is freed then too.
void WritePng(const std::filesystem::path& root, const std::string& resourcePath, SDL_Surface* s)
{
    auto file = root / resourcePath;
    std::filesystem::create_directories(file.parent_path());
    EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << file;
    SDL_FreeSurface(s);
}

void WriteCharacterPictures(const std::filesystem::path& root)
{
    const std::string folder = "Textures/Character/Char_3/";
    WritePng(root, folder + "body_2.png", MakeSurface(200, 400, kBodyColor));
    WritePng(root, folder + "face_4.png", MakeSurface(40, 40, kFaceColor));
    for (int k = 1; k <= 3; ++k) {
        WritePng(root, folder + "eyes_" + std::to_string(k) + ".png", MakeSurface(10, 10, kEyesColor));
        WritePng(root, folder + "mouth_" + std::to_string(k) + ".png", MakeSurface(12, 6, kMouthColor));
    }
}

engine::Node* AddStoryCamera(engine::Node* uiRoot)
{
    // The camera already there is looked up before the new one is added, so the search cannot find
    // the wrong one. It draws second and does not clear, or it would wipe the story camera's
    // picture.
    if (auto* ui = uiRoot->GetComponentInChildren<engine::Camera>()) {
        ui->SetCullingMask(1u << 5);
        ui->SetDepth(1);
        ui->SetClear(false);
    }
    engine::Node* node = uiRoot->AddChild("Main Camera");
    node->SetTag("MainCamera");
    node->SetLayer(8);
    auto* camera = node->AddComponent<engine::Camera>();
    camera->SetCullingMask(1u << 8);
    camera->SetDepth(0);
    camera->SetClear(true, { 0, 0, 0, 1 });
    return node;
}

uint32_t PixelOf(SDL_Surface* frame, int x, int y)
{
    // Here y counts from the top, unlike in GetPixel. Going through the frame's own format makes
    // the result independent of its channel order, but four bytes per pixel are assumed.
    const uint8_t* p = static_cast<const uint8_t*>(frame->pixels) + size_t(y) * frame->pitch + size_t(x) * 4;
    uint8_t r, g, b, a;
    SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(p), frame->format, &r, &g, &b, &a);
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

uint32_t SampleScreen(engine::Renderer& renderer, engine::Scene& scene, int x, int y)
{
    renderer.DrawScene(scene, true);
    SDL_Surface* frame = renderer.ReadPixels();
    // A failed read gives 0, the same value as a fully transparent black pixel.
    if (!frame)
        return 0;
    uint32_t pixel = PixelOf(frame, x, y);
    SDL_FreeSurface(frame);
    return pixel;
}

void StoryLayerTest::SetUp()
{
    ShellTest::SetUp();
    UseScreen(m_ScreenW, m_ScreenH);
    UseGameResources();
    m_Camera = AddStoryCamera(m_UIRoot);
    game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;
    game::PoolManager::Instance()->Initialization(game::kTAG::UIRoot);
}

void StoryLayerTest::TearDown()
{
    game::VNTools::Initialization();
    ShellTest::TearDown();
}

void StoryLayerTest::Frames(int n)
{
    for (int i = 0; i < n; ++i)
        Step(kStep);
}

}
