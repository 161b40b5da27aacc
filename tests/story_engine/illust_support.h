#pragma once
// A story scene for the illustration layer's tests: a 720 × 1280 offscreen screen, the game's own
// templates, the story camera tagged MainCamera, small one-colour pictures written into the test's
// resource folder, and the layer opened from its real template.
#include "engine/render/Camera.h"
#include "story_engine/UIBaseIllust.h"
#include "story_engine/VNTools.h"
#include "tests/shell/ShellTestSupport.h"
#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <string>

namespace illusttest {

class IllustTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        UseScreen(720, 1280);
        UseGameResources();
        game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;
        auto* cameraNode = m_UIRoot->AddChild("Main Camera");
        cameraNode->SetTag("MainCamera");
        m_Camera = cameraNode->AddComponent<engine::Camera>();
        m_Camera->SetCullingMask(1u << 8);
        WritePicture("Textures/Illust/red.png", 40, 20, 255, 0, 0);
        WritePicture("Textures/Illust/blue.png", 40, 20, 0, 0, 255);
        m_Layer = GM().Push<game::UIBaseIllust>("Prefabs/UI/Story/UIIllust");
        ASSERT_TRUE(m_Layer);
        m_Layer->Hide();
    }
    void TearDown() override
    {
        game::VNTools::Initialization();
        ShellTest::TearDown();
    }

    /// A w × h picture of one colour at a resource path of the test's folder.
    void WritePicture(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        std::filesystem::create_directories((m_Temp / path).parent_path());
        ASSERT_EQ(IMG_SavePNG(s, (m_Temp / path).string().c_str()), 0);
        SDL_FreeSurface(s);
    }

    static game::VNIllustData Illust(const std::string& name, game::VNIllustData::kEFFECT effect = game::VNIllustData::kEFFECT::None,
        float duration = 0, float value = 0, int x = 0, int y = 0)
    {
        game::VNIllustData d;
        d.IMAGE_NAME = name;
        d.EFFECT = effect;
        d.DURATION = duration;
        d.VALUE = value;
        d.POS_X = x;
        d.POS_Y = y;
        return d;
    }

    /// Plays one step's illustrations as the player does: the layer hidden first, then UpdateUI.
    void Show(game::VNIllustList list)
    {
        m_Layer->Hide();
        m_Steps = std::move(list);
        m_Layer->UpdateUI(m_Steps, [this] { ++m_Ends; });
    }
    /// Frames of the fixed step until the step's work ended (at most `limit`); the frames run.
    int RunToEnd(int limit = 400)
    {
        int frames = 0;
        int before = m_Ends;
        while (m_Ends == before && frames < limit) {
            Step(kDt);
            ++frames;
        }
        return frames;
    }
    game::UIBaseIllustSlot* Slot(size_t i) const { return i < m_Layer->Slots().size() ? m_Layer->Slots()[i].Get() : nullptr; }

    static constexpr float kDt = 0.125f;
    game::UIBaseIllust* m_Layer { nullptr };
    engine::Camera* m_Camera { nullptr };
    game::VNIllustList m_Steps;
    int m_Ends { 0 };
};

}
