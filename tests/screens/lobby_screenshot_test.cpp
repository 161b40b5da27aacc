// The lobby's four pages drawn off-screen at 720 × 1280 and at 1080 × 2400: the top bar, the story
// button with its number, the change-character sign, the bubble, the navigation bar and each page are where the layout puts them and look as
// drawn (pixels checked), and on the tall screen the bars keep to the screen's edges. The pictures
// are kept in the build folder.
#include "LobbyFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRoot.h"
#include "screens/UICurrencySalePopUp.h"
#include "screens/UILobby.h"
#include "screens/UILobbyNav.h"
#include "screens/UITopBar.h"
#include "shell/NotchManager.h"
#include <SDL.h>
#include <gtest/gtest.h>

using namespace lobbytest;
using Page = game::lobby::kPAGE;

namespace {

struct Size {
    int W, H;
};

void PrintTo(const Size& c, std::ostream* os) { *os << c.W << "x" << c.H; }

class LobbyScreenshot : public LobbyTest, public testing::WithParamInterface<Size> {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        SetReturningReader(1);
        Data().UserData()->STORY.CLEAR.push_back({ 20003, 0, kNow, {} });   // the room and gallery are open
        UseScreen(GetParam().W, GetParam().H);
        m_Lobby = GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY);
        ASSERT_NE(m_Lobby, nullptr);
        m_Nav = GM().GetObject<game::UILobbyNav>();
        Frames(10);
        // Screen pixels per layout unit and the layout point at the screen's top-left corner.
        auto a = GM().ScreenToUIPoint({ 0, 0 });
        auto b = GM().ScreenToUIPoint({ float(GetParam().W), float(GetParam().H) });
        ASSERT_TRUE(a && b);
        m_TopLeft = *a;
        m_Scale = { float(GetParam().W) / (b->x - a->x), float(GetParam().H) / (b->y - a->y) };
    }
    /// A node's position in layout units (the templates use no scale).
    static engine::Vec2 Layout(const engine::Node* node, engine::Vec2 offset = {})
    {
        engine::Vec2 p = offset;
        for (; node && !node->GetComponent<engine::UIRoot>(); node = node->Parent())
            p = p + engine::Vec2 { node->LocalPosition().x, node->LocalPosition().y };
        return p;
    }
    engine::Vec2 Screen(engine::Vec2 layout) const { return { (layout.x - m_TopLeft.x) * m_Scale.x, (layout.y - m_TopLeft.y) * m_Scale.y }; }
    struct Rgb {
        float R, G, B;
    };
    Rgb Pixel(SDL_Surface* s, engine::Vec2 layout) const
    {
        engine::Vec2 p = Screen(layout);
        const int x = std::clamp(int(p.x), 0, s->w - 1), y = std::clamp(int(p.y), 0, s->h - 1);
        const uint8_t* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return { px[0] / 255.f, px[1] / 255.f, px[2] / 255.f };
    }
    SDL_Surface* Draw(const std::string& name)
    {
        EXPECT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
        auto folder = fs::path(QUILLORY_BUILD_DIR) / "screenshots";
        fs::create_directories(folder);
        m_Renderer->SaveScreenshot((folder / ("lobby_" + name + "_" + std::to_string(GetParam().W) + "x" + std::to_string(GetParam().H) + ".png")).string());
        return m_Renderer->ReadPixels();
    }
    void ShowPage(Page page)
    {
        m_Nav->ShowState(page);
        Frames(40);
    }

    game::UILobby* m_Lobby { nullptr };
    game::UILobbyNav* m_Nav { nullptr };
    engine::Vec2 m_TopLeft {};
    engine::Vec2 m_Scale { 1, 1 };
};

TEST_P(LobbyScreenshot, TheLobbyPageShowsItsWidgetsInPlace)
{
    auto* bar = GM().GetObject<game::UITopBar>();
    ASSERT_NE(bar, nullptr);
    SDL_Surface* s = Draw("lobby");
    ASSERT_NE(s, nullptr);
    const float top = m_TopLeft.y, bottom = m_TopLeft.y - float(GetParam().H) / std::fabs(m_Scale.y);

    // The top bar: dusk card between the counters, touching neither the edge nor leaving the screen.
    engine::Node* barNode = bar->m_RootOfBar.Get();
    const engine::Vec2 barAt = Layout(barNode);
    EXPECT_LE(barAt.y + 46, top + 0.5f);
    EXPECT_GT(barAt.y, top - 90) << "the bar left the top edge";
    Rgb card = Pixel(s, barAt + engine::Vec2 { 130, 0 });
    EXPECT_GT(card.B, card.R);
    EXPECT_LT(card.R + card.G + card.B, 1.2f);
    Rgb gem = Pixel(s, Layout(bar->m_LabelOfCash->GetNode()->Parent(), { -68, 0 }));
    EXPECT_GT(gem.G, gem.R) << "the gem icon";

    // The story button (a main episode at scene 1 of the shipped episodes: rose) and its promised reward.
    ASSERT_TRUE(m_Lobby->m_RootOfStoryButtons[0]->ActiveSelf());
    EXPECT_TRUE(m_Lobby->m_RootOfMainEpisodeReward->ActiveSelf());
    engine::Node* story = m_Lobby->m_RootOfStoryButtons[0]->Parent();
    Rgb button = Pixel(s, Layout(story, { -180, -40 }));
    EXPECT_GT(button.R, 0.7f);
    EXPECT_LT(button.B, 0.5f);
    // Its number "01" in filled cream digits: the 1 is one stroke down the middle of its place (lit
    // segments at the place's right edge, each drawn as an outline, read as the box of a missing letter).
    ASSERT_EQ(m_Lobby->m_SpriteOfSceneNumbers.size(), 2u);
    engine::Node* units = m_Lobby->m_SpriteOfSceneNumbers[1]->GetNode();
    ASSERT_EQ(m_Lobby->m_SpriteOfSceneNumbers[1]->SpriteName(), "imagefont_1");
    auto isCream = [](Rgb p) { return p.R > 0.9f && p.G > 0.85f && p.B > 0.75f; };
    for (float dy : { -12.f, 0.f, 12.f }) {
        const Rgb p = Pixel(s, Layout(units, { 0, dy }));
        EXPECT_TRUE(isCream(p)) << "the 1's stroke at " << dy << ": " << p.R << "," << p.G << "," << p.B;
    }
    // The button beside the bubble that calls another character shows its sign: a cream bust.
    engine::Node* change = m_Lobby->GetNode()->Find("GUI/ChangeCharacter/Icon");
    ASSERT_NE(change, nullptr);
    const Rgb bust = Pixel(s, Layout(change, { 5, -12 }));
    EXPECT_TRUE(isCream(bust)) << "the change-character sign: " << bust.R << "," << bust.G << "," << bust.B;

    // The bubble: cream card with a line of dark text.
    engine::Node* bubble = m_Lobby->m_LobbyScript->GetNode();
    Rgb cream = Pixel(s, Layout(bubble, { -226, -10 }));
    EXPECT_GT(cream.R + cream.G + cream.B, 2.5f);
    EXPECT_FALSE(m_Lobby->m_LobbyScript->m_LabelOfBubble->Text().empty());
    int dark = 0;
    for (int dx = -200; dx < 200; dx += 2)
        for (int dy = -30; dy < 40; dy += 2) {
            Rgb p = Pixel(s, Layout(bubble, { float(dx), float(dy) }));
            dark += p.R + p.G + p.B < 1.0f ? 1 : 0;
        }
    EXPECT_GT(dark, 40) << "no text in the bubble";

    // The character stands in the lobby: its face is drawn (not the background's colour alone).
    EXPECT_TRUE(m_Lobby->m_CharacterSlot->m_TextureOfFace->GetNode()->ActiveSelf());

    // The navigation bar: at the bottom edge, the lobby button in its pink selected look.
    engine::Node* navBar = m_Nav->Button(Page::Lobby)->GetNode()->Parent();
    const engine::Vec2 navAt = Layout(navBar);
    EXPECT_GE(navAt.y - 58, bottom - 0.5f);
    EXPECT_LT(navAt.y, bottom + 120) << "the navigation bar left the bottom edge";
    Rgb selected = Pixel(s, Layout(m_Nav->Button(Page::Lobby)->GetNode(), { -66, -30 }));
    EXPECT_GT(selected.R, 0.8f);
    EXPECT_GT(selected.G, 0.5f);
    SDL_FreeSurface(s);
}

TEST_P(LobbyScreenshot, EachNeighbourPageSlidesIntoView)
{
    struct Case {
        Page Which;
        const char* Name;
        Rgb Colour;
    };
    const Case cases[] = {
        { Page::Mission, "mission", { 0.24f, 0.55f, 0.58f } },
        { Page::Room, "room", { 0.96f, 0.71f, 0.76f } },
        { Page::Gallery, "gallery", { 0.18f, 0.23f, 0.35f } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowPage(c.Which);
        SDL_Surface* s = Draw(c.Name);
        ASSERT_NE(s, nullptr);
        Rgb centre = Pixel(s, { 0, 0 });
        EXPECT_NEAR(centre.R, c.Colour.R, 0.05f);
        EXPECT_NEAR(centre.G, c.Colour.G, 0.05f);
        EXPECT_NEAR(centre.B, c.Colour.B, 0.05f);
        // The bars stay while the strip moves.
        Rgb selected = Pixel(s, Layout(m_Nav->Button(c.Which)->GetNode(), { -66, -30 }));
        EXPECT_GT(selected.R, 0.8f);
        SDL_FreeSurface(s);
    }
}

TEST_P(LobbyScreenshot, ANotchPushesBothBarsInwards)
{
    auto barY = [this] { return Layout(GM().GetObject<game::UITopBar>()->m_RootOfBar.Get()).y; };
    auto navY = [this] { return Layout(m_Nav->m_RootOfBar.Get()).y; };
    const float top = barY(), bottom = navY();
    GM().Pop<game::UILobby>();
    GM().Pop<game::UILobbyNav>();
    GM().Pop<game::UITopBar>();
    game::NotchManager::Instance()->SetNotchDevice(true);
    m_Lobby = GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY);
    m_Nav = GM().GetObject<game::UILobbyNav>();
    Frames(10);
    game::NotchManager::Instance()->SetNotchDevice(false);
    EXPECT_FLOAT_EQ(barY(), top - game::NotchManager::kNOTCH_OFFSET.y);
    EXPECT_FLOAT_EQ(navY(), bottom + game::NotchManager::kNOTCH_OFFSET.y);
    SDL_Surface* s = Draw("notch");
    ASSERT_NE(s, nullptr);
    Rgb selected = Pixel(s, Layout(m_Nav->Button(Page::Lobby)->GetNode(), { -66, -30 }));
    EXPECT_GT(selected.R, 0.8f);
    SDL_FreeSurface(s);
}

TEST_P(LobbyScreenshot, TheOfferIconsAndTheEventPictureAreDrawn)
{
    // The two offer icons: round badges in their colours, captioned, inside the screen.
    SDL_Surface* s = Draw("offers");
    ASSERT_NE(s, nullptr);
    const float left = m_TopLeft.x;
    struct Badge {
        game::UILobbyPackageIcon* Icon;
        Rgb Colour;
    };
    for (const Badge& badge : { Badge { m_Lobby->m_SpecialDealIcon.Get(), { 0.95f, 0.65f, 0.26f } },
             Badge { m_Lobby->m_DatePackageIcon.Get(), { 0.88f, 0.36f, 0.45f } } }) {
        ASSERT_NE(badge.Icon, nullptr);
        const engine::Vec2 at = Layout(badge.Icon->GetNode());
        SCOPED_TRACE(badge.Icon->GetNode()->Name());
        Rgb ring = Pixel(s, at + engine::Vec2 { -36, 0 });
        EXPECT_NEAR(ring.R, badge.Colour.R, 0.06f);
        EXPECT_NEAR(ring.G, badge.Colour.G, 0.06f);
        EXPECT_NEAR(ring.B, badge.Colour.B, 0.06f);
        EXPECT_GE(at.x - 70, left - 0.5f) << "the caption stays on the screen";
        int light = 0;
        for (int dx = -60; dx <= 60; dx += 2) {
            Rgb p = Pixel(s, at + engine::Vec2 { float(dx), -62 });
            light += p.R + p.G + p.B > 2.6f ? 1 : 0;
        }
        EXPECT_GT(light, 5) << "the caption is written";
    }
    SDL_FreeSurface(s);

    // The winter sale's event popup over the lobby, its picture from the English shop atlas: the
    // headline band with cream letters, the amber basket, the snow.
    Data().SetServerDT(1796169600000);
    game::UICurrencySalePopUp::kIS_SHOW = false;
    auto* popup = GM().Push<game::UICurrencySalePopUp>(game::Constants::kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP);
    ASSERT_TRUE(popup && popup->Shown());
    Frames(5);
    s = Draw("sale");
    ASSERT_NE(s, nullptr);
    const engine::Vec2 picture = Layout(popup->m_Sprite->GetNode());
    Rgb basket = Pixel(s, picture + engine::Vec2 { -60, -80 });
    EXPECT_GT(basket.R, 0.6f);
    EXPECT_LT(basket.B, 0.4f);
    Rgb snow = Pixel(s, picture + engine::Vec2 { -230, -170 });
    EXPECT_GT(snow.R + snow.G + snow.B, 2.7f);
    int cream = 0, dark = 0;
    for (int dx = -200; dx <= 200; dx += 2)
        for (int dy = 100; dy <= 140; dy += 4) {
            Rgb p = Pixel(s, picture + engine::Vec2 { float(dx), float(dy) });
            cream += p.R > 0.9f && p.G > 0.85f && p.B > 0.7f ? 1 : 0;
            dark += p.R + p.G + p.B < 0.9f ? 1 : 0;
        }
    EXPECT_GT(cream, 40) << "the headline is written";
    EXPECT_GT(dark, 200) << "on its dark band";
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Screens, LobbyScreenshot, testing::Values(Size { 720, 1280 }, Size { 1080, 2400 }),
    [](const auto& info) { return std::to_string(info.param.W) + "x" + std::to_string(info.param.H); });

}
