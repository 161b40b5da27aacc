/*
 * Sets up one scene for background layer tests and drives it. After the base fixture's SetUp, a
 * camera is added under m_UIRoot. A test then writes its pictures, calls OpenLayer and starts a
 * step with Play. The callback Play hands to the layer sets m_Ended, which FramesToEnd polls
 * between frames.
 */
#include "tests/story_engine/support/BackgroundTestSupport.h"
#include "story_engine/VNTools.h"
#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>

namespace bgtest {

void BackgroundTest::SetUp()
{
    ShellTest::SetUp();
    UseGameResources();
    game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;
    engine::Node* cameraNode = m_UIRoot->AddChild("Main Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->SetLayer(8);
    m_MainCamera = cameraNode->AddComponent<engine::Camera>();
    // Bit 8 alone is set (1u << 8 is 256), matching SetLayer(8) above.
    m_MainCamera->SetCullingMask(1u << 8);
}

void BackgroundTest::TearDown()
{
    game::VNTools::Initialization();
    ShellTest::TearDown();
}

void BackgroundTest::WritePicture(const std::string& name, int w, int h, engine::Color color)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.R8(), color.G8(), color.B8(), color.A8()));
    auto file = m_Temp / "Textures/BG" / (name + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
}

void BackgroundTest::OpenLayer(bool withParticles)
{
    m_Layer = GM().Push<game::UIBaseBackground>("Prefabs/UI/Story/UIBackground");
    ASSERT_TRUE(m_Layer);
    ASSERT_TRUE(m_Layer->m_Texture);
    if (!withParticles)
        m_Layer->m_Particles.clear();
}

void BackgroundTest::Play(const std::string& image, game::VNBackgroundData::kEFFECT effect, float duration, float value)
{
    game::VNBackgroundData data;
    data.IMAGE_NAME = image;
    data.EFFECT = effect;
    data.DURATION = duration;
    data.VALUE = value;
    // Reset before UpdateUI, because a callback run inside that call would otherwise have its end
    // erased. m_EndCalls is not reset and adds up over several plays.
    m_Ended = false;
    m_Layer->UpdateUI(data, [this] {
        m_Ended = true;
        ++m_EndCalls;
    });
}

int BackgroundTest::FramesToEnd(float dt, int limit)
{
    // The check comes before the frame: an end reported during Play gives 0, one reported in the
    // fifth Step gives 5.
    for (int frame = 0; frame <= limit; ++frame) {
        if (m_Ended)
            return frame;
        Step(dt);
    }
    return -1;
}

}
