// The top bar's menu in the put-together game, tapped as the player taps it, at 720 × 1280 and
// 1080 × 2400 in English, Korean and Thai: it drops a small card below its button and the lobby stays
// in view around it (no shade over the screen); each entry is what a touch at its centre reaches,
// opens its screen (the mail box, the settings) and closes the menu, so nothing of the menu lies over
// that screen's close; a touch outside the card closes the menu and reaches nothing below it.
// Screenshots of the open menu are kept as build/screenshots/lobby_menu_<language>_<W>x<H>.png.
#include "WiredLobbyFixture.h"
#include "../story_engine/illust_screenshot.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/Widget.h"
#include "screens/UILobby.h"
#include "screens/UIMail.h"
#include "screens/UISetting.h"
#include "screens/UITopBar.h"
#include <gtest/gtest.h>

using namespace lobbytest;

namespace {

struct MenuScreen {
    int W, H;
    const char* Language;
};

void PrintTo(const MenuScreen& c, std::ostream* os) { *os << c.Language << "_" << c.W << "x" << c.H; }

class TopBarMenu : public WiredLobbyTest, public testing::WithParamInterface<MenuScreen> {
protected:
    void SetUp() override
    {
        WiredLobbyTest::SetUp();
        // The run's language before the lobby is made: its templates take their texts and fonts then.
        engine::AppOptions options = engine::AppOptions::Current();
        options.Language = GetParam().Language;
        engine::AppOptions::SetCurrent(options);
        ASSERT_TRUE(game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true));
        auto bundleTexts = engine::ReadWholeFile(kScripts() / "STRING_SERVER.json");
        ASSERT_TRUE(bundleTexts && game::TextManager::Instance().LoadBundleTextFile(*bundleTexts));
        UseScreen(GetParam().W, GetParam().H);
        LobbyTaps::EnableTouches(m_UIRoot);
        SetReturningReader(1);
        // A mail waiting to be claimed: the menu button and the mail entry carry the new-mail mark.
        game::MailData mail;
        mail.MAIL_ID = 31;
        mail.EDDT = kNow + 86400000;
        mail.REWARD = { { .ITEM_CODE = 200, .QTY = 5 } };
        mail.LOCALIZATION = { { "English", "Lanterns for the pier", "A few gems for the festival.", "" },
            { "Korean", "부두의 등불", "축제를 위한 보석 몇 개.", "" }, { "Thai", "โคมไฟที่ท่าเรือ", "อัญมณีเล็กน้อยสำหรับเทศกาล", "" } };
        Data().UserData()->MAIL.push_back(mail);
        ASSERT_NE(GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY), nullptr);
        Frames(30);
        ASSERT_TRUE(GM().IsTop<game::UILobby>());
        m_Bar = GM().GetObject<game::UITopBar>();
        ASSERT_NE(m_Bar, nullptr);
    }

    engine::Camera* UICamera() const { return m_UIRoot->GetComponentInChildren<engine::Camera>(); }
    /// A node's rectangle on the screen: its widget's, else its collider's.
    engine::Rect OnScreen(const engine::Node* node) const
    {
        engine::Vec2 corners[4];
        if (auto* widget = node ? node->GetComponent<engine::Widget>() : nullptr) {
            engine::Vec3 world[4];
            widget->WorldCorners(world);
            for (int i = 0; i < 4; ++i)
                corners[i] = UICamera()->WorldToScreenPoint(world[i]);
        } else if (auto* collider = node ? node->GetComponent<engine::BoxCollider>() : nullptr) {
            collider->ScreenCorners(UICamera()->WorldToScreen(GetParam().W, GetParam().H), corners);
        } else {
            ADD_FAILURE() << (node ? node->Name() : std::string("a missing node")) << " has neither a widget nor a collider";
            return {};
        }
        return engine::Rect::Around(corners);
    }
    static engine::Vec2 Centre(const engine::Rect& r) { return { r.x + r.w / 2, r.y + r.h / 2 }; }
    /// What a touch at `at` reaches.
    engine::Node* HitAt(engine::Vec2 at) const { return UICamera()->GetNode()->GetComponent<engine::UIEventSystem>()->Pick(at); }
    void TapAt(engine::Vec2 at) { testsupport::TapAt(m_StepInput, at); }
    std::string Size() const { return std::to_string(GetParam().W) + "x" + std::to_string(GetParam().H); }
    SDL_Surface* Shot(const std::string& name) { return illusttest::TakeScreenshot(*m_Renderer, *m_Scene, name + "_" + Size()); }
    /// Opens the menu with its button and lets the card settle.
    void OpenMenu()
    {
        ASSERT_TRUE(Tap(m_Bar->m_RootOfMenuButton.Get(), "the menu button"));
        ASSERT_TRUE(m_Bar->IsEnableMenu());
        Frames(150);
    }
    engine::Node* Entry(const char* name) const { return m_Bar->m_RootOfDropdownMenu->Find(name); }
    /// The menu is closed and nothing of it is left to see or touch.
    void ExpectMenuGone(const std::string& after)
    {
        EXPECT_FALSE(m_Bar->IsEnableMenu()) << after;
        EXPECT_FALSE(m_Bar->m_RootOfDropdownMenu->ActiveInHierarchy()) << after << ": the card is still shown";
        EXPECT_FALSE(m_Bar->m_RootOfOverGround->ActiveInHierarchy()) << after << ": the catcher still takes touches";
    }
    bool Tap(const engine::Node* node, const std::string& what)
    {
        return testsupport::TapNode(m_StepInput, node, GetParam().W, GetParam().H, what);
    }

    game::UITopBar* m_Bar { nullptr };
    testsupport::StepWithInput m_StepInput { [this](std::function<void()> feed) { Step(1.f / 60.f, feed); } };
};

int Channel(SDL_Surface* s, int x, int y, int c) { return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + c]; }

TEST_P(TopBarMenu, TheMenuDropsACardBelowItsButtonAndTheLobbyStaysInView)
{
    SDL_Surface* before = Shot("lobby_menu_closed_" + std::string(GetParam().Language));
    ASSERT_NE(before, nullptr);
    OpenMenu();
    SDL_Surface* open = Shot("lobby_menu_" + std::string(GetParam().Language));
    ASSERT_NE(open, nullptr);

    // The card hangs below the bar under its button, inside the screen.
    const engine::Rect card = OnScreen(m_Bar->m_RootOfDropdownMenu->Find("Card"));
    const engine::Rect bar = OnScreen(m_UIRoot->Find("UITopbar/Bar/Front/BG"));
    const engine::Rect button = OnScreen(m_Bar->m_RootOfMenuButton.Get());
    EXPECT_GE(card.y, bar.y + bar.h - 0.5f) << "the card starts under the bar";
    EXPECT_LT(card.y, bar.y + bar.h + 0.05f * float(GetParam().H)) << "the card hangs from the bar";
    EXPECT_TRUE(card.x <= Centre(button).x && Centre(button).x <= card.x + card.w) << "the card is under its button";
    EXPECT_TRUE(card.x >= 0 && card.x + card.w <= float(GetParam().W)) << "the card leaves the screen";
    EXPECT_LT(card.w * card.h, 0.1f * float(GetParam().W * GetParam().H)) << "a small card, not a page";

    // Outside the card and the bar the lobby shows as it did: no shade, no cover.
    int looked = 0, changed = 0;
    for (int y = 2; y < open->h; y += open->h / 64)
        for (int x = 2; x < open->w; x += open->w / 36) {
            const engine::Vec2 p { float(x), float(y) };
            if (card.Contains(p) || (p.y >= bar.y - 4 && p.y <= bar.y + bar.h + 4))
                continue;
            ++looked;
            int most = 0;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(Channel(open, x, y, c) - Channel(before, x, y, c)));
            changed += most > 12 ? 1 : 0;
        }
    EXPECT_GT(looked, 1500);
    EXPECT_LE(changed, looked / 50) << changed << " of " << looked << " pixels of the lobby changed when the menu opened";
    SDL_FreeSurface(before);
    SDL_FreeSurface(open);

    // Its entries: a touch at each one's centre reaches it, and its name is written whole in the
    // language's letters; the mail entry carries the new-mail mark like the menu button.
    for (const char* name : { "Mail", "Setting" }) {
        SCOPED_TRACE(name);
        engine::Node* entry = Entry(name);
        ASSERT_NE(entry, nullptr);
        const engine::Rect r = OnScreen(entry);
        EXPECT_TRUE(card.Intersect(r) == r) << "the entry sticks out of the card";
        engine::Node* hit = HitAt(Centre(r));
        EXPECT_EQ(hit, entry) << "a touch at its centre reaches " << (hit ? hit->Name() : std::string("nothing"));
        auto* label = entry->Find("Label")->GetComponent<engine::Label>();
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->Text().empty());
        EXPECT_TRUE(label->MissingGlyphs().empty()) << "\"" << label->Text() << "\" has letters no font draws";
        EXPECT_LE(label->PrintedSize().x, label->Width() + 0.5f) << "\"" << label->Text() << "\" runs out of its entry";
        EXPECT_GE(label->PrintedFontSize(), 20) << "\"" << label->Text() << "\" shrunk past reading size";
    }
    EXPECT_TRUE(m_Bar->m_RootOfNoticeDot->ActiveInHierarchy());
    EXPECT_TRUE(m_Bar->m_RootOfMailDot->ActiveInHierarchy());
}

TEST_P(TopBarMenu, EachEntryOpensItsScreenAndClosesTheMenu)
{
    struct Case {
        const char* Entry;
        std::function<game::SLayer*()> Screen;
        const char* Close;
    };
    const Case cases[] = {
        { "Mail", [this] { return static_cast<game::SLayer*>(GM().GetObject<game::UIMail>()); }, "Board/Close" },
        { "Setting", [this] { return static_cast<game::SLayer*>(GM().GetObject<game::UISetting>()); }, "Window/Close" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Entry);
        OpenMenu();
        ASSERT_TRUE(Tap(Entry(c.Entry), c.Entry));
        game::SLayer* screen = c.Screen();
        ASSERT_NE(screen, nullptr) << "the entry opens its screen";
        ExpectMenuGone("after the entry opened its screen");
        Frames(30);
        Shot(std::string("menu_opened_") + c.Entry + "_" + GetParam().Language);
        // Its close is whole in view and reached by a touch at its centre and near its corners.
        engine::Node* close = screen->GetNode()->Find(c.Close);
        ASSERT_NE(close, nullptr);
        const engine::Rect r = OnScreen(close);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= float(GetParam().W) && r.y + r.h <= float(GetParam().H));
        for (engine::Vec2 at : { Centre(r), engine::Vec2 { r.x + r.w * 0.25f, r.y + r.h * 0.25f }, engine::Vec2 { r.x + r.w * 0.75f, r.y + r.h * 0.25f },
                 engine::Vec2 { r.x + r.w * 0.25f, r.y + r.h * 0.75f }, engine::Vec2 { r.x + r.w * 0.75f, r.y + r.h * 0.75f } }) {
            engine::Node* hit = HitAt(at);
            EXPECT_EQ(hit, close) << "a touch on the close at " << at.x << ", " << at.y << " reaches " << (hit ? hit->Name() : std::string("nothing"));
        }
        ASSERT_TRUE(Tap(close, "the close"));
        Frames(5);
        EXPECT_EQ(c.Screen(), nullptr) << "the close closes the screen";
        EXPECT_TRUE(GM().IsTop<game::UILobby>()) << "back in the lobby";
    }
}

TEST_P(TopBarMenu, ATouchOutsideTheCardClosesTheMenuAndReachesNothingBelow)
{
    OpenMenu();
    // The story button's spot: with the menu open the touch closes it and starts no episode.
    engine::Node* story = m_UIRoot->Find("UILobby/GUI/Story");
    ASSERT_NE(story, nullptr);
    const engine::Vec2 at = Centre(OnScreen(story));
    EXPECT_EQ(HitAt(at), m_Bar->m_RootOfOverGround.Get());
    TapAt(at);
    EXPECT_FALSE(m_Bar->IsEnableMenu());
    EXPECT_TRUE(GM().IsTop<game::UILobby>()) << "the touch went through to the lobby";
    Frames(150);
    ExpectMenuGone("after the closing slide");
    EXPECT_EQ(HitAt(at), story) << "the lobby takes touches again";
}

TEST_P(TopBarMenu, DuringAnEpisodeTheGearTakesTheMenusPlaceAndOpensTheSettings)
{
    OpenMenu();
    // An episode's logo screen asks for the settings button: the open menu goes with the menu button.
    GM().NotifyAll(game::UITopBar::kNOTIFY::ShowSettingButton);
    ExpectMenuGone("after the settings button took the menu's place");
    EXPECT_FALSE(m_Bar->m_RootOfMenuButton->ActiveInHierarchy());
    Frames(3);
    Shot(std::string("top_bar_gear_") + GetParam().Language);
    engine::Node* gear = m_Bar->m_RootOfSettingButton.Get();
    EXPECT_EQ(HitAt(Centre(OnScreen(gear))), gear);
    ASSERT_TRUE(Tap(gear, "the settings button"));
    EXPECT_NE(GM().GetObject<game::UISetting>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, TopBarMenu,
    testing::Values(MenuScreen { 720, 1280, "English" }, MenuScreen { 720, 1280, "Korean" }, MenuScreen { 720, 1280, "Thai" },
        MenuScreen { 1080, 2400, "English" }, MenuScreen { 1080, 2400, "Korean" }, MenuScreen { 1080, 2400, "Thai" }),
    [](const auto& info) { return std::string(info.param.Language) + "_" + std::to_string(info.param.W) + "x" + std::to_string(info.param.H); });

}
