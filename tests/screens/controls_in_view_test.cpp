// The lobby's screens reached through their own buttons on the reference sizes and on the 16:9 and
// tall ones, with the top bar and the navigation bar where the lobby shows them: every control the
// player needs (the mail box's title and close, the shop's close, the diary's tabs, the room's gifts,
// the lobby's story and advertisement buttons, the sale's close) lies inside the screen and clear of
// the top bar, and is what a touch at its centre reaches; the mail box's dim covers the top bar too;
// the sale's title stays clear of its close disc in every language's longest title. Screenshots are
// kept under build/screenshots/.
#include "WiredLobbyFixture.h"
#include "../story_engine/illust_screenshot.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/Widget.h"
#include "screens/UICurrencySalePopUp.h"
#include "screens/UIDiary.h"
#include "screens/UIGiftSlot.h"
#include "screens/UILobby.h"
#include "screens/UIMail.h"
#include "screens/UIRoom.h"
#include "screens/UIRoomInfo.h"
#include "screens/UIRoomSlot.h"
#include "story/UIShop.h"
#include "screens/UITopBar.h"
#include <gtest/gtest.h>

using namespace lobbytest;

namespace {

struct ViewScreen {
    int W, H;
};

void PrintTo(const ViewScreen& c, std::ostream* os) { *os << c.W << "x" << c.H; }

// A sale running on kNow, so that the lobby's event popup shows it.
const char* kRunningSale = R"([
  { "ACTION": { "TYPE": 2, "VALUE": "" }, "POPUP_SCRIPT": { "TITLE": 8301, "SUB": 8302 }, "TIMER": true,
    "UNIXTIME": { "STDT": 1777593600000, "EDDT": 1778111999000 }, "IMAGE_NAME": "sale_winter", "BUTTON_TEXT": 8303 }
])";

class ControlsInView : public WiredLobbyTest, public testing::WithParamInterface<ViewScreen> {
protected:
    void SetUp() override
    {
        WiredLobbyTest::SetUp();
        UseScreen(GetParam().W, GetParam().H);
        LobbyTaps::EnableTouches(m_UIRoot);
        SetReturningReader(5);
        // The prologue cleared: the room and the diary are open.
        Data().UserData()->STORY.CLEAR.push_back({ 20003, Data().UserData()->STORY.ROUND, 1, {} });
        ASSERT_NE(GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY), nullptr);
        Frames(5);
        // With a sale running, the lobby opens its popup by itself.
        ASSERT_TRUE(m_WithSale ? GM().HasKey<game::UICurrencySalePopUp>() : GM().IsTop<game::UILobby>());
    }
    std::map<game::kTABLE, std::string> ReplacedTables() const override
    {
        if (m_WithSale)
            return { { game::kTABLE::CURRENCYSALE, kRunningSale } };
        return {};
    }

    engine::Camera* UICamera() const { return m_UIRoot->GetComponentInChildren<engine::Camera>(); }
    /// The node's rectangle on the screen: its widget's, else its collider's.
    engine::Rect ScreenRect(const engine::Node* node) const
    {
        engine::Vec2 c[4];
        if (auto* widget = node->GetComponent<engine::Widget>()) {
            engine::Vec3 world[4];
            widget->WorldCorners(world);
            for (int i = 0; i < 4; ++i)
                c[i] = UICamera()->WorldToScreenPoint(world[i]);
        } else if (auto* collider = node->GetComponent<engine::BoxCollider>()) {
            collider->ScreenCorners(UICamera()->WorldToScreen(GetParam().W, GetParam().H), c);
        } else {
            ADD_FAILURE() << node->Name() << " has neither a widget nor a collider";
            return {};
        }
        return engine::Rect::Around(c);
    }
    /// The top bar's strip on the screen; empty when the bar is not shown.
    engine::Rect TopBar() const
    {
        const engine::Node* bar = m_UIRoot->Find("UITopbar/Bar/Front/BG");
        return bar && bar->ActiveInHierarchy() ? ScreenRect(bar) : engine::Rect {};
    }
    /// The node is shown whole inside the screen and off the top bar.
    void ExpectInView(const engine::Node* node, const std::string& what)
    {
        ASSERT_NE(node, nullptr) << what;
        EXPECT_TRUE(node->ActiveInHierarchy()) << what;
        engine::Rect r = ScreenRect(node);
        const float w = float(GetParam().W), h = float(GetParam().H);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h)
            << what << " at " << r.x << ", " << r.y << " size " << r.w << " x " << r.h << " leaves the screen";
        engine::Rect bar = TopBar();
        EXPECT_TRUE(bar.IsEmpty() || r.Intersect(bar).IsEmpty())
            << what << " reaches " << r.y << " under the top bar, which ends at " << bar.y + bar.h;
    }
    /// ExpectInView, and a touch at its centre reaches it.
    void ExpectReachable(const engine::Node* node, const std::string& what)
    {
        ExpectInView(node, what);
        if (!node)
            return;
        engine::Rect r = ScreenRect(node);
        engine::Vec2 centre { r.x + r.w / 2, r.y + r.h / 2 };
        engine::Node* hit = UICamera()->GetNode()->GetComponent<engine::UIEventSystem>()->Pick(centre);
        EXPECT_EQ(hit, node) << what << ": a touch at its centre reaches " << (hit ? hit->Name() : std::string("nothing"));
    }
    bool TapOn(const engine::Node* node, const std::string& what) { return testsupport::TapNode(m_StepInput, node, GetParam().W, GetParam().H, what); }
    bool TapOn(const std::string& path) { return TapOn(m_UIRoot->Find(path), path); }
    void Shot(const std::string& name)
    {
        Frames(3);
        SDL_Surface* s = illusttest::TakeScreenshot(*m_Renderer, *m_Scene, name + "_" + std::to_string(GetParam().W) + "x" + std::to_string(GetParam().H));
        EXPECT_NE(s, nullptr);
        SDL_FreeSurface(s);
    }

    /// This run's language, the local and the bundle texts read again in it.
    void UseLanguage(const std::string& language)
    {
        engine::AppOptions options = engine::AppOptions::Current();
        options.Language = language;
        engine::AppOptions::SetCurrent(options);
        ASSERT_TRUE(game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true));
        auto bundleTexts = engine::ReadWholeFile(kScripts() / "STRING_SERVER.json");
        ASSERT_TRUE(bundleTexts && game::TextManager::Instance().LoadBundleTextFile(*bundleTexts));
    }

    bool m_WithSale { false };
    testsupport::StepWithInput m_StepInput { [this](std::function<void()> feed) { Step(1.f / 60.f, feed); } };
};

TEST_P(ControlsInView, TheMailBoxsTitleAndCloseAreBelowTheTopBar)
{
    ASSERT_TRUE(TapOn("UITopbar/Bar/Front/MenuButton"));
    Frames(120);
    ASSERT_TRUE(TapOn("UITopbar/Bar/Menu/Drop/Mail"));
    auto* box = GM().GetObject<game::UIMail>();
    ASSERT_NE(box, nullptr);
    Frames(2);
    Shot("mail_in_view");
    ExpectInView(box->GetNode()->Find("Board/Title"), "the mail box's title");
    ExpectReachable(box->GetNode()->Find("Board/Close"), "the mail box's close");
    // The box's dim lies over the top bar as over the lobby: a touch on the bar's menu button reaches
    // the box, not the bar behind it.
    engine::Rect menu = ScreenRect(m_UIRoot->Find("UITopbar/Bar/Front/MenuButton"));
    const engine::Node* hit
        = UICamera()->GetNode()->GetComponent<engine::UIEventSystem>()->Pick({ menu.x + menu.w / 2, menu.y + menu.h / 2 });
    while (hit && hit != box->GetNode())
        hit = hit->Parent();
    EXPECT_EQ(hit, box->GetNode()) << "the top bar is drawn over the mail box's dim";
    ASSERT_TRUE(TapOn(box->GetNode()->Find("Board/Close"), "the mail box's close"));
    EXPECT_FALSE(GM().HasKey<game::UIMail>());
}

TEST_P(ControlsInView, TheShopsCloseClosesTheShopAndNotTheTopBarsMenu)
{
    ASSERT_TRUE(TapOn("UITopbar/Bar/Front/Cash"));
    auto* shop = GM().GetObject<game::UIShop>();
    ASSERT_NE(shop, nullptr);
    Frames(30);
    Shot("shop_in_view");
    for (const char* tab : { "Tabs/PackageTouch", "Tabs/ItemTouch" })
        ExpectReachable(shop->GetNode()->Find(tab), tab);
    ExpectReachable(shop->GetNode()->Find("Close"), "the shop's close");
    ASSERT_TRUE(TapOn(shop->GetNode()->Find("Close"), "the shop's close"));
    EXPECT_FALSE(GM().HasKey<game::UIShop>());
    EXPECT_FALSE(GM().GetObject<game::UITopBar>()->IsEnableMenu()) << "the touch opened the top bar's menu";
}

TEST_P(ControlsInView, TheDiarysCharacterTabsAreWhole)
{
    ASSERT_TRUE(TapOn("UILobbyNav/Bar/Gallery"));
    Frames(60);
    auto* diary = GM().GetObject<game::UIDiary>();
    ASSERT_NE(diary, nullptr);
    Shot("diary_in_view");
    const engine::Node* tabs = diary->GetNode()->Find("Tabs");
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->ChildCount(), 2u);
    for (size_t i = 0; i < tabs->ChildCount(); ++i)
        if (tabs->Child(i)->ActiveSelf())
            ExpectReachable(tabs->Child(i), "diary tab " + tabs->Child(i)->Name());
}

TEST_P(ControlsInView, TheAdvertisementButtonCoversNoGiftAndNotTheStoryButton)
{
    const engine::Node* ad = m_UIRoot->Find("UILobbyNav/Bar/Ad");
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(ad->ActiveInHierarchy());
    ExpectReachable(ad, "the advertisement button");
    ExpectReachable(m_UIRoot->Find("UILobby/GUI/Story"), "the story button");
    // The button's price tag above it is part of what it covers.
    engine::Rect adArea = ScreenRect(ad);
    if (const engine::Node* tag = ad->Find("Tag/Pill"); tag && tag->ActiveInHierarchy()) {
        engine::Rect t = ScreenRect(tag);
        float top = std::min(adArea.y, t.y);
        adArea.h = adArea.y + adArea.h - top;
        adArea.y = top;
    }
    EXPECT_TRUE(adArea.Intersect(ScreenRect(m_UIRoot->Find("UILobby/GUI/Story"))).IsEmpty()) << "the advertisement overlaps the story button";

    // All five gifts of the game: four on the shelf, the fifth brought in by dragging the row.
    for (int32_t gift : { 210, 211, 212, 213, 214 })
        Data().AddItem(gift, 1);
    ASSERT_TRUE(TapOn("UILobbyNav/Bar/Room"));
    Frames(60);
    auto* room = GM().GetObject<game::UIRoom>();
    ASSERT_NE(room, nullptr);
    ASSERT_FALSE(room->m_List.empty());
    ASSERT_TRUE(TapOn(room->m_List[0]->GetNode(), "Jiho's room"));
    Frames(10);
    auto* info = GM().GetObject<game::UIRoomInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->m_List.size(), 5u);
    Shot("room_gifts_in_view");
    ExpectReachable(ad, "the advertisement button over the room");
    auto expectGift = [&](const game::UIGiftSlot* slot) {
        ExpectReachable(slot->GetNode(), "gift " + slot->GetNode()->Name());
        EXPECT_TRUE(adArea.Intersect(ScreenRect(slot->GetNode())).IsEmpty()) << "the advertisement covers gift " << slot->GetNode()->Name();
    };
    // The row starts with its first gift at the left: four whole gifts inside the row's clip.
    engine::Rect row = ScreenRect(info->GetNode()->Find("Gifts/View"));
    for (size_t i = 0; i < 4; ++i) {
        expectGift(info->m_List[i]);
        engine::Rect r = ScreenRect(info->m_List[i]->GetNode());
        EXPECT_TRUE(r.x >= row.x - 0.5f && r.x + r.w <= row.x + row.w + 0.5f) << "gift " << i << " at " << r.x << " cut by the row " << row.x << ".." << row.x + row.w;
    }
    engine::Rect first = ScreenRect(info->m_List[1]->GetNode());
    engine::Vec2 from { first.x + first.w / 2, first.y + first.h / 2 };
    m_StepInput([&] { engine::Input::FeedPointerDown(from); });
    for (int i = 1; i <= 10; ++i)
        m_StepInput([&] { engine::Input::FeedPointerMove(from - engine::Vec2 { float(GetParam().W) * 0.04f * float(i), 0 }); });
    m_StepInput([&] { engine::Input::FeedPointerUp(from - engine::Vec2 { float(GetParam().W) * 0.4f, 0 }); });
    Frames(120);
    ASSERT_EQ(info->m_List.size(), 5u) << "the drag gave a gift away";
    expectGift(info->m_List[4]);
}

class SaleInView : public ControlsInView {
protected:
    void SetUp() override
    {
        m_WithSale = true;
        ControlsInView::SetUp();
    }
};

TEST_P(SaleInView, TheSalesTitleStaysClearOfItsCloseInEveryLanguage)
{
    for (const char* language : { "English", "German", "French", "Spanish", "Portuguese", "Indonesian", "Korean", "Thai", "Chinese" }) {
        SCOPED_TRACE(language);
        if (GM().HasKey<game::UICurrencySalePopUp>())
            GM().GetObject<game::UICurrencySalePopUp>()->OnEscapeEvent();
        Frames(2);
        ASSERT_FALSE(GM().HasKey<game::UICurrencySalePopUp>());
        game::UICurrencySalePopUp::kIS_SHOW = false;
        UseLanguage(language);
        auto* sale = GM().Push<game::UICurrencySalePopUp>(game::Constants::kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP);
        ASSERT_NE(sale, nullptr);
        Frames(30);
        if (std::string(language) == "German" || std::string(language) == "English")
            Shot(std::string("sale_in_view_") + language);
        const engine::Node* close = sale->GetNode()->Find("Card/Close");
        ExpectReachable(close, "the sale's close");
        auto* title = sale->GetNode()->Find("Card/Title")->GetComponent<engine::Label>();
        ASSERT_NE(title, nullptr);
        ASSERT_FALSE(title->Text().empty());
        // The printed text, centred in the title's box.
        engine::Rect box = ScreenRect(title->GetNode());
        engine::Vec2 printed = title->PrintedSize();
        float scale = box.w / title->Width();
        engine::Rect text { box.x + (box.w - printed.x * scale) / 2, box.y + (box.h - printed.y * scale) / 2, printed.x * scale, printed.y * scale };
        EXPECT_TRUE(text.Intersect(ScreenRect(close)).IsEmpty())
            << "\"" << title->Text() << "\" runs under the close disc";
        EXPECT_GE(title->PrintedFontSize(), 24) << "\"" << title->Text() << "\" shrunk past reading size";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlsInView,
    testing::Values(ViewScreen { 720, 1280 }, ViewScreen { 1080, 2400 }, ViewScreen { 1080, 1920 }, ViewScreen { 540, 960 }),
    [](const auto& info) { return std::to_string(info.param.W) + "x" + std::to_string(info.param.H); });
INSTANTIATE_TEST_SUITE_P(Screens, SaleInView,
    testing::Values(ViewScreen { 720, 1280 }, ViewScreen { 1080, 2400 }, ViewScreen { 1080, 1920 }, ViewScreen { 540, 960 }),
    [](const auto& info) { return std::to_string(info.param.W) + "x" + std::to_string(info.param.H); });

}
