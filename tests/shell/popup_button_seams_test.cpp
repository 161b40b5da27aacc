// The popup's cancel and confirm buttons (the real button template on the generated interface atlas)
// drawn off-screen over a green screen at the reference sizes and at odd ones, at a place that is not
// on whole pixels: along the straight part of the pill, where every row of the picture is opaque, no
// pixel lets the green through, so the nine pieces meet at every scale.
#include "popup_fixture.h"
#include "engine/render/Camera.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRoot.h"
#include "shell/UIPopUpButton.h"
#include <SDL.h>
#include <cmath>

using namespace popuptest;

namespace {

struct SeamScreen {
    int W, H;
};

void PrintTo(const SeamScreen& c, std::ostream* os) { *os << c.W << "x" << c.H; }

class PopupButtonSeams : public PopupTest, public testing::WithParamInterface<SeamScreen> { };

TEST_P(PopupButtonSeams, TheButtonsPiecesMeetAtEveryScale)
{
    UseScreen(GetParam().W, GetParam().H);
    auto* camera = m_UIRoot->GetComponentInChildren<engine::Camera>();
    camera->SetClear(true, { 0, 1, 0, 1 });
    auto* button = engine::TemplateLoader::InstantiateWith<game::UIPopUpButton>("Prefabs/UI/Popup/UIPopUpButton", m_UIRoot);
    ASSERT_NE(button, nullptr);
    button->GetNode()->SetLocalPosition({ 3.3f, -7.7f, 0 });
    auto* sprite = button->GetNode()->GetComponent<engine::Sprite>();
    ASSERT_TRUE(sprite && sprite->Sliced());
    const engine::AtlasSprite* piece = nullptr;
    for (const char* name : { "btn_cancel", "btn_confirm" }) {
        SCOPED_TRACE(name);
        sprite->SetSpriteName(name);
        ASSERT_TRUE(piece = sprite->Resolve());
        ASSERT_GT(piece->Left, 0);
        Step(1.f / 60.f);
        ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
        SDL_Surface* shot = m_Renderer->ReadPixels();
        ASSERT_NE(shot, nullptr);

        engine::Vec3 corners[4];
        sprite->WorldCorners(corners);
        engine::Vec2 topLeft = camera->WorldToScreenPoint(corners[1]);
        engine::Vec2 bottomRight = camera->WorldToScreenPoint(corners[3]);
        const float scale = (bottomRight.x - topLeft.x) / sprite->Width();
        // The pill's round ends lie inside its left and right borders; between them the picture is
        // opaque from two sheet pixels below its top to its bottom.
        int x0 = int(std::floor(topLeft.x + piece->Left * scale)) - 1, x1 = int(std::ceil(bottomRight.x - piece->Right * scale)) + 1;
        int y0 = int(std::ceil(topLeft.y + 3 * scale)), y1 = int(std::floor(bottomRight.y - scale));
        ASSERT_GT(x1 - x0, 20);
        ASSERT_GT(y1 - y0, 40);
        int green = 0;
        std::string first;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
                if (p[1] > p[0] + 20 && green++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        SDL_FreeSurface(shot);
        EXPECT_EQ(green, 0) << "background pixels inside the button, the first at " << first << "; the button spans "
                            << topLeft.x << ".." << bottomRight.x << " × " << topLeft.y << ".." << bottomRight.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupButtonSeams,
    testing::Values(SeamScreen { 720, 1280 }, SeamScreen { 1080, 2400 }, SeamScreen { 1080, 1920 }, SeamScreen { 540, 960 },
        SeamScreen { 1170, 2532 }, SeamScreen { 800, 1280 }),
    [](const auto& info) { return std::to_string(info.param.W) + "x" + std::to_string(info.param.H); });

}
