// A yes / no popup over a toast, drawn off-screen at 720 × 1280 in Korean and in Thai: the popup is
// drawn (many colours, its dark message text present), the texts fit their labels inside the panel,
// and the fonts the labels picked have every glyph. The pictures are kept in the build folder.
#include "data/Constants.h"
#include "popup_fixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/text/FontCache.h"
#include "engine/ui/text/Markup.h"
#include <SDL.h>
#include <set>

using namespace popuptest;

namespace {

class PopupScreenshot : public PopupTest, public testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        PopupTest::TearDown();
        m_Renderer.reset();
    }
    std::unique_ptr<engine::Renderer> m_Renderer;
};

/// The label's text can be drawn by its own face or the fallbacks, and its printed block fits it.
void ExpectReadable(engine::Label& label, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_FALSE(label.Text().empty());
    TTF_Font* font = engine::FontCache::Shared().Get(label.Font(), label.FontSize());
    ASSERT_NE(font, nullptr);
    auto missing = engine::FontCache::MissingGlyphs(font, engine::StripMarkup(label.Text()));
    EXPECT_TRUE(missing.empty()) << label.Font().Path << " lacks U+" << std::hex << (missing.empty() ? 0u : unsigned(missing[0]));
    engine::Vec2 printed = label.PrintedSize();
    EXPECT_GT(printed.x, 10);
    EXPECT_LE(printed.x, label.Width());
    EXPECT_LE(printed.y, label.Height());
    EXPECT_GE(label.PrintedFontSize(), 24) << "shrunk past reading size";
}

TEST_P(PopupScreenshot, YesNoPopupOverAToastIsReadable)
{
    const std::string language = GetParam();
    m_Renderer = engine::Renderer::CreateOffscreen(720, 1280);
    ASSERT_TRUE(m_Renderer);
    m_UIRoot->AddComponent<engine::UIRoot>();
    m_UIRoot->AddChild("Camera")->AddComponent<engine::Camera>()->SetClear(true, { 0.42f, 0.55f, 0.72f, 1 });
    UseLanguage(language);
    // The pools are made again so their labels take this language's fonts, as at start-up.
    Pools().Clear();
    Pools().Create<game::UIPopUp>(game::Constants::kPREFAB_UI_POPUP, 1);
    Pools().Create<game::UIToast>(game::Constants::kPREFAB_UI_COMMON_TOAST, 1);

    auto expectedFont = game::LocalizationFontSettings::Instance().GetFont(game::FontType::Medium);
    ASSERT_TRUE(expectedFont);
    Pools().Pop<game::UIToast>()->Show(1000, {}, 0, true);
    Popups().ShowLocalYesNoPopup(1035);
    game::UIPopUp* popup = ShownPopup();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->m_ButtonList.size(), 2u);
    EXPECT_EQ(popup->m_LabelText->Font().Path, expectedFont->m_Path);
    EXPECT_EQ(popup->m_LabelText->Font().Index, expectedFont->m_FaceIndex);
    for (int frame = 0; frame < 40; ++frame)
        Step(1.f / 60.f);

    ExpectReadable(*popup->m_LabelText, "message");
    ExpectReadable(*popup->m_ButtonList[0]->m_ButtonLabelText, "cancel");
    ExpectReadable(*popup->m_ButtonList[1]->m_ButtonLabelText, "confirm");
    EXPECT_EQ(popup->m_ButtonList[0]->m_ButtonLabelText->Text(), game::TextManager::Instance().GetLocalText(999));

    ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
    auto folder = std::filesystem::path(QUILLORY_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(m_Renderer->SaveScreenshot((folder / ("popup_yes_no_" + language + ".png")).string()));

    SDL_Surface* pixels = m_Renderer->ReadPixels();
    ASSERT_TRUE(pixels);
    std::set<uint32_t> colours;
    int dark = 0;
    // The popup window: 620 × 440 around the screen centre, 20 px up.
    for (int y = 420; y < 840; ++y)
        for (int x = 60; x < 660; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4;
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            dark += (p[0] < 110 && p[1] < 110 && p[2] < 120 && y < 700) ? 1 : 0;
        }
    SDL_FreeSurface(pixels);
    EXPECT_GT(colours.size(), 60u) << "the popup area is (nearly) blank";
    EXPECT_GT(dark, 400) << "no message text on the panel";
}

INSTANTIATE_TEST_SUITE_P(Popup, PopupScreenshot, testing::Values("Korean", "Thai"), [](const auto& info) { return std::string(info.param); });

}
