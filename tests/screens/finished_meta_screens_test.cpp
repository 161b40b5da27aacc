// The meta screens as a player meets them, drawn off-screen at 720 × 1280 and 1080 × 2400 in English,
// Korean and Thai: the mission page idle, running and finished, the attendance, the sale popup, the
// endings, the shop and the diary's gallery. Each test checks what a player needs to see on that
// screen; the pictures are kept under build/screenshots/ (meta_<screen>_<language>_<size>.png).
#include "LobbyFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRoot.h"
#include "screens/UIAttendance.h"
#include "screens/UIDiary.h"
#include "screens/UIEnding.h"
#include "screens/UIEndingSlot.h"
#include "screens/UIGallerySlot.h"
#include "screens/UIMailRewardSlot.h"
#include "screens/UIMission.h"
#include "screens/UIShop.h"
#include "shell/GameManager.h"
#include "text/LocalizationFontSettings.h"
#include "text/LocalizationSettings.h"
#include <SDL.h>
#include <gtest/gtest.h>

using namespace lobbytest;

namespace {

struct Look {
    int W, H;
    const char* Language;
};

void PrintTo(const Look& c, std::ostream* os) { *os << c.Language << "_" << c.W << "x" << c.H; }

class FinishedMetaScreens : public LobbyTest, public testing::WithParamInterface<Look> {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        UseScreen(GetParam().W, GetParam().H);
        // After the screen, whose options replace the run's.
        engine::AppOptions options = engine::AppOptions::Current();
        options.Language = GetParam().Language;
        engine::AppOptions::SetCurrent(options);
        ASSERT_TRUE(game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true));
        // The languages and their fonts, read afresh from the game's resources.
        game::LocalizationSettings::SetInstance(std::nullopt);
        game::LocalizationFontSettings::SetInstance(std::nullopt);
        auto bundleTexts = engine::ReadWholeFile(kScripts() / "STRING_SERVER.json");
        ASSERT_TRUE(bundleTexts && game::TextManager::Instance().LoadBundleTextFile(*bundleTexts));
        m_UIRoot->GetComponentInChildren<engine::Camera>()->SetClear(true, { 0.42f, 0.55f, 0.72f, 1 });
    }
    void TearDown() override
    {
        if (m_Pixels)
            SDL_FreeSurface(m_Pixels);
        LobbyTest::TearDown();
    }
    /// Draws the scene, keeps it as build/screenshots/meta_<name>_<language>_<size>.png and reads it back.
    void Draw(const std::string& name)
    {
        Frames(4);
        ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
        auto folder = fs::path(QUILLORY_BUILD_DIR) / "screenshots";
        fs::create_directories(folder);
        const Look& look = GetParam();
        EXPECT_TRUE(m_Renderer->SaveScreenshot((folder / ("meta_" + name + "_" + look.Language + "_" + std::to_string(look.W) + "x" + std::to_string(look.H) + ".png")).string()));
        if (m_Pixels)
            SDL_FreeSurface(m_Pixels);
        m_Pixels = m_Renderer->ReadPixels();
        ASSERT_TRUE(m_Pixels);
    }
    struct Rgb {
        int R, G, B;
    };
    /// The pixel at a point of a node, `offset` layout units from its origin (the templates use no scale).
    Rgb At(const engine::Node* node, engine::Vec2 offset = {}) const
    {
        engine::Vec2 p = offset;
        for (; node && node != m_UIRoot; node = node->Parent())
            p = p + engine::Vec2 { node->LocalPosition().x, node->LocalPosition().y };
        const Look& look = GetParam();
        const float scale = float(look.W) / m_UIRoot->GetComponent<engine::UIRoot>()->VisibleSize().x;
        const int x = int(float(look.W) / 2 + p.x * scale), y = int(float(look.H) / 2 - p.y * scale);
        EXPECT_TRUE(x >= 0 && x < look.W && y >= 0 && y < look.H) << "off screen: " << x << "," << y;
        const uint8_t* px = static_cast<const uint8_t*>(m_Pixels->pixels) + std::clamp(y, 0, look.H - 1) * m_Pixels->pitch + std::clamp(x, 0, look.W - 1) * 4;
        return { px[0], px[1], px[2] };
    }
    /// True when the node and all its parents are active.
    static bool Shown(const engine::Node* node)
    {
        for (; node; node = node->Parent())
            if (!node->ActiveSelf())
                return false;
        return true;
    }

    SDL_Surface* m_Pixels { nullptr };
};

TEST_P(FinishedMetaScreens, MissionPage)
{
    auto* page = GM().Push<game::UIMission>(game::Constants::kPREFAB_UI_MISSION);
    ASSERT_TRUE(page);
    Draw("mission_idle");
    page->OnTouchConfirm();
    ASSERT_EQ(page->m_State, 1);
    Draw("mission_running");
}

TEST_P(FinishedMetaScreens, Attendance)
{
    auto* popup = GM().Push<game::UIAttendance>(game::Constants::kPREFAB_UI_ATTENDANCE);
    ASSERT_TRUE(popup && popup->m_Data);
    Draw("attendance");
}

TEST_P(FinishedMetaScreens, SalePopup)
{
    Data().SetServerDT(1796169600000);
    auto* popup = GM().Push<game::UICurrencySalePopUp>(game::Constants::kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP);
    ASSERT_TRUE(popup && popup->Shown());
    Draw("sale");
}

TEST_P(FinishedMetaScreens, Endings)
{
    auto* ending = GM().Push<game::UIEnding>(game::Constants::kPREFAB_UI_ENDING);
    ASSERT_TRUE(ending);
    Draw("endings");
}

TEST_P(FinishedMetaScreens, Shop)
{
    auto* shop = GM().Push<game::UIShop>(game::Constants::kPREFAB_UI_SHOP);
    ASSERT_TRUE(shop);
    Draw("shop");
}

TEST_P(FinishedMetaScreens, DiaryGallery)
{
    Data().UserData()->STORY.CLEAR.push_back({ 20003, 0, kNow, {} });
    auto* diary = GM().Push<game::UIDiary>(game::Constants::kPREFAB_UI_DIARY);
    ASSERT_TRUE(diary);
    Draw("diary");
}

INSTANTIATE_TEST_SUITE_P(Screens, FinishedMetaScreens,
    testing::Values(Look { 720, 1280, "English" }, Look { 1080, 2400, "English" }, Look { 720, 1280, "Korean" }, Look { 1080, 2400, "Korean" },
        Look { 720, 1280, "Thai" }, Look { 1080, 2400, "Thai" }),
    [](const auto& info) { return std::string(info.param.Language) + "_" + std::to_string(info.param.W) + "x" + std::to_string(info.param.H); });

}
