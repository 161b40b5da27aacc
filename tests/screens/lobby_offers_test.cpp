// The lobby's offers: the two offer icons keep the look their layout gives them and open only web
// pages; the event popups show their picture from the shop atlas of the player's language, falling
// back to the default language's pictures (with a warning) when a language has none; and the shop the
// lobby's counters and event popups ask for is the real shop, opened once, at the tab asked for, with
// its closing callback.
#include "WiredLobbyFixture.h"
#include "shell/BundleAssets.h"
#include "engine/device/Device.h"
#include "engine/ui/Atlas.h"
#include "screens/UICurrencySalePopUp.h"
#include "screens/UILobby.h"
#include "screens/UITopBar.h"
#include "shell/ResourceManager.h"
#include "story/UIShop.h"
#include <cstdlib>
#include <set>
#include <gtest/gtest.h>

using namespace lobbytest;
using game::UICurrencySalePopUp;
using game::UIShop;

namespace {

/// 2026-12-02 UTC: inside the winter sale of the shipped sale-event table.
constexpr int64_t kWinterSale = 1796169600000;

// ---- the offer icons ---------------------------------------------------------------------------------

class OfferIconTest : public LobbyTest {
protected:
    // The offer icon tests start as a returning reader with the browser switched off. The base
    // set-up runs first, and TearDown undoes the steps in the reverse order.
    void SetUp() override
    {
        LobbyTest::SetUp();
        SetReturningReader(1);
        // Addresses are handed to no browser while testing; the device keeps the last one asked for.
        setenv("QUILLORY_NO_OPEN", "1", 1);
    }
    void TearDown() override
    {
        // An environment variable belongs to the whole process, so it is removed here or it would
        // still be set for tests that run later in the same program.
        unsetenv("QUILLORY_NO_OPEN");
        LobbyTest::TearDown();
    }
};

TEST_F(OfferIconTest, TheIconsKeepTheirLayoutsLookThroughEveryRefresh)
{
    UseScreen(720, 1280);
    auto* lobby = GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY);
    ASSERT_NE(lobby, nullptr);
    // Ties an icon to the sprite and caption its layout is expected to give it.
    struct Icon {
        game::UILobbyPackageIcon* Icon;
        const char* Sprite;
        const char* Caption;
    };
    const Icon icons[] = { { lobby->m_SpecialDealIcon.Get(), "icon_special_deal", "Special Deal" },
        { lobby->m_DatePackageIcon.Get(), "icon_date_package", "Date Package" } };
    // Both notices are sent with no offer assigned, and the frames let a delayed change take
    // effect. A refresh that blanked or replaced the sprite or caption would then show in the
    // checks below.
    lobby->Notify(game::UILobby::kNOTIFY::UpdatePackageIcon);
    lobby->Notify(game::UILobby::kNOTIFY::CheckEpisodeReward);
    Frames(3);
    for (const Icon& icon : icons) {
        ASSERT_NE(icon.Icon, nullptr) << icon.Sprite;
        EXPECT_FALSE(icon.Icon->Data()) << "no offer is assigned";
        EXPECT_TRUE(icon.Icon->m_RootOfIcon->ActiveInHierarchy());
        EXPECT_EQ(icon.Icon->m_SpriteOfIcon->SpriteName(), icon.Sprite);
        // A matching sprite name does not prove there is art behind it, so the sprite must also
        // resolve.
        ASSERT_NE(icon.Icon->m_SpriteOfIcon->Resolve(), nullptr) << "the icon's art is in the lobby atlas";
        EXPECT_EQ(icon.Icon->m_LabelOfDesc->Text(), icon.Caption);
    }
    ASSERT_NE(lobby->m_RootOfOfferwallSale.Get(), nullptr);
    EXPECT_FALSE(lobby->m_RootOfOfferwallSale->ActiveSelf()) << "no offerwall sale runs";
}

TEST_F(OfferIconTest, ATouchOpensTheOffersWebPageAndNothingElse)
{
    auto* lobby = GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY);
    ASSERT_NE(lobby, nullptr);
    game::UILobbyPackageIcon* icon = lobby->m_DatePackageIcon.Get();
    ASSERT_NE(icon, nullptr);
    // Read before the loop below overwrites m_URL, so this checks the address that came with the
    // layout.
    ASSERT_TRUE(icon->m_URL.starts_with("https://")) << "the layout gives each icon its page";
    // Opens settles two results at once: whether the address reaches the device, and whether an
    // error is logged instead.
    struct Case {
        std::string Url;
        bool Opens;
    };
    // The first entry copies the icon's own address into a string, so it survives the loop's
    // writes to m_URL. Both web schemes open; an empty address and the other schemes are refused.
    const Case cases[] = { { icon->m_URL, true }, { "http://quillory.example/offers", true }, { "", false },
        { "file:///etc/passwd", false }, { "javascript:alert(1)", false }, { "intent://offers#Intent;end", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        // Gives the device a known last address. Without it, the refused empty address would still
        // find the offers page of the case before it, and the check could not tell a refusal from
        // an opening.
        engine::Device::OpenURL("about:blank");
        m_Log.Clear();
        icon->m_URL = c.Url;
        icon->OnTouch();
        EXPECT_EQ(engine::Device::LastOpenedURL(), c.Opens ? c.Url : "about:blank");
        // The error has to name the icon, and it must appear exactly when the page is refused; an
        // opened page leaves no such error.
        EXPECT_EQ(m_Log.Contains(engine::LogLevel::Error, "DatePackage"), !c.Opens);
    }
}

// ---- the shop atlases of the event popups ----------------------------------------------------------------

class ShopAtlasTest : public LobbyTest {
protected:
    // Moves the server's time into the winter sale, which the popup needs in order to show itself
    // when OpenIn pushes it.
    void SetUp() override
    {
        LobbyTest::SetUp();
        Data().SetServerDT(kWinterSale);
    }
    /// Opens the event popup in `language`; the popup, showing the winter sale.
    UICurrencySalePopUp* OpenIn(const std::string& language)
    {
        // The language is set before the push, so the popup is built with it already current. The
        // other options keep their defaults.
        engine::AppOptions options;
        options.Language = language;
        engine::AppOptions::SetCurrent(options);
        // This flag is shared by the whole class and does not belong to one popup, so it is
        // cleared before each opening. The popup of the previous language is then closed, and the
        // picture checked belongs to this opening.
        UICurrencySalePopUp::kIS_SHOW = false;
        if (GM().HasKey<UICurrencySalePopUp>())
            GM().Pop<UICurrencySalePopUp>();
        auto* popup = GM().Push<UICurrencySalePopUp>(game::Constants::kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP);
        EXPECT_NE(popup, nullptr);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a pointer. The result may therefore be null, and callers test it before
        // use.
        EXPECT_TRUE(popup && popup->Shown()) << "the winter sale runs";
        return popup;
    }
    static std::string ShopAtlas(const std::string& language) { return game::BundleAtlasName(game::kBUNDLE::Atlas, "Atlas/Shop_" + language); }
};

TEST_F(ShopAtlasTest, EachLanguageShowsThePictureOfItsOwnAtlas)
{
    // Collects the sheet path of each language. Two languages sharing a picture sheet would leave
    // 8 entries instead of 9, even if their atlas names differed.
    std::set<std::string> sheets;
    for (const char* language : { "Korean", "English", "German", "French", "Spanish", "Portuguese", "Indonesian", "Thai", "Chinese" }) {
        SCOPED_TRACE(language);
        UICurrencySalePopUp* popup = OpenIn(language);
        ASSERT_TRUE(popup && popup->m_Sprite);
        EXPECT_EQ(popup->m_Sprite->AtlasName(), ShopAtlas(language));
        EXPECT_EQ(popup->m_Sprite->SpriteName(), "sale_winter");
        const engine::Atlas* atlas = engine::Atlas::Held(ShopAtlas(language));
        ASSERT_NE(atlas, nullptr);
        ASSERT_NE(atlas->Find("sale_winter"), nullptr);
        sheets.insert(atlas->SheetPath());
    }
    EXPECT_EQ(sheets.size(), 9u) << "one sheet per language";
    // A fallback to the default language logs a warning, so a count of zero shows that no language
    // in the list needed one.
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ShopAtlasTest, ALanguageWithoutAnAtlasShowsTheDefaultLanguagesPictureAndSaysSo)
{
    // The Thai sheet is missing from this bundle (and no atlas is held from before).
    engine::Atlas::ClearCache();
    m_BundleSource.emplace([](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
        if (asset.find("Shop_Thai") != std::string_view::npos)
            return std::nullopt;
        return engine::ReadWholeFile(fs::path(QUILLORY_BUILD_DIR) / "bundles" / std::string(bundle) / std::string(asset));
    });
    UICurrencySalePopUp* popup = OpenIn("Thai");
    ASSERT_TRUE(popup && popup->m_Sprite);
    EXPECT_EQ(popup->m_Sprite->AtlasName(), ShopAtlas("English"));
    EXPECT_EQ(popup->m_Sprite->SpriteName(), "sale_winter");
    EXPECT_NE(popup->m_Sprite->Resolve(), nullptr);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Warning, "Atlas/Shop_Thai"));
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0) << "a fallback, not a failure";
    EXPECT_NE(popup->m_LabelTitle->Text(), "") << "the rest of the popup is shown as always";
}

// ---- the shop opened from the lobby -----------------------------------------------------------------------

class ShopFromLobbyTest : public WiredLobbyTest {
protected:
    void SetUp() override
    {
        WiredLobbyTest::SetUp();
        SetReturningReader(1);
    }
    // Looks the shop up afresh at each call, because closing it removes it from the manager and a
    // kept pointer would no longer be valid to use.
    UIShop* Shop() { return GM().GetObject<UIShop>(); }
};

TEST_F(ShopFromLobbyTest, TheCountersOpenTheShopOnceAtTheItemTab)
{
    auto* lobby = GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY);
    ASSERT_NE(lobby, nullptr);
    // Takes the sale popup away, so that the lobby can be the top screen again once the shop has
    // closed.
    GM().Pop<UICurrencySalePopUp>();
    auto* bar = GM().GetObject<game::UITopBar>();
    ASSERT_NE(bar, nullptr);
    bar->OnTouchCash();
    ASSERT_NE(Shop(), nullptr);
    EXPECT_EQ(Shop()->ActiveTab(), game::ShopData::kTAB::Item);
    EXPECT_TRUE(GM().IsTop<UIShop>());
    // Counted after the first opening, so the sounds of that opening do not matter and only the
    // second touch is measured.
    const size_t sounds = m_Sounds.size();
    bar->OnTouchHint();   // the open shop is reused, and the tab does not play its sound again
    EXPECT_EQ(Shop()->ActiveTab(), game::ShopData::kTAB::Item);
    EXPECT_EQ(m_Sounds.size(), sounds);
    Shop()->OnEscapeEvent();
    EXPECT_FALSE(GM().HasKey<UIShop>());
    EXPECT_TRUE(GM().IsTop<game::UILobby>());
}

TEST_F(ShopFromLobbyTest, TheClosingCallbackRunsOnceWhenTheShopCloses)
{
    struct Case {
        const char* Name;
        bool ShopOpenAlready;
        const char* Tab;
        bool Opens;
    };
    const Case cases[] = {
        { "package tab", false, "ShowPackage", true },
        { "item tab", false, "ShowItem", true },
        { "shop open already", true, "ShowPackage", true },
        { "unknown tab", false, "ShowEverything", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Log.Clear();
        // Here the shop is opened without a callback first, so the call below has to attach its
        // callback to a shop that is already there.
        if (c.ShopOpenAlready)
            ASSERT_NE(GM().Push<UIShop>(game::Constants::kPREFAB_UI_SHOP), nullptr);
        // The callback holds a reference to this counter, which lives for one case only. The shop
        // must therefore be closed before the case ends, which also lets the next case start
        // without a shop.
        int closed = 0;
        game::LobbyLinks::CallOpenShop(c.Tab, [&closed] { ++closed; });
        EXPECT_EQ(GM().HasKey<UIShop>(), c.Opens);
        EXPECT_EQ(m_Log.Contains(engine::LogLevel::Error, c.Tab), !c.Opens);
        // With a known tab the count stays 0 until the shop is closed. With an unknown tab no shop
        // opens, yet the callback has already run once by the time the call returns, so whoever
        // waits for it is not left waiting.
        if (c.Opens) {
            EXPECT_EQ(Shop()->ActiveTab(), game::ShopData::kTAB::Item) << "both tabs show the item tab";
            EXPECT_EQ(closed, 0);
            Shop()->OnEscapeEvent();
        }
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(GM().HasKey<UIShop>());
    }
}

TEST_F(ShopFromLobbyTest, AnEventPopupsShopEntryGoesOnWithTheNextEntryWhenTheShopCloses)
{
    Data().SetServerDT(kWinterSale);
    // Two running sales: the second follows the first once the shop has closed.
    const std::string sale = R"({ "ACTION": { "TYPE": 2, "VALUE": "" }, "POPUP_SCRIPT": { "TITLE": 8301, "SUB": 8302 }, "TIMER": true,
        "UNIXTIME": { "STDT": 1796083200000, "EDDT": 1803859199000 }, "IMAGE_NAME": "sale_winter", "BUTTON_TEXT": 8303 })";
    // The same sale is entered twice, so the index is what tells the two popups apart. The
    // server's time lies 86400000 ms, one day, after STDT and well before EDDT, so both are
    // running.
    game::TableManager::Instance()->LoadDefaultBundles(Tables({ { game::kTABLE::CURRENCYSALE, "[" + sale + "," + sale + "]" } }));
    auto* popup = GM().Push<UICurrencySalePopUp>(game::Constants::kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP);
    ASSERT_TRUE(popup && popup->Shown());
    EXPECT_EQ(popup->Index(), 0u);
    popup->OnTouchConfirm();
    EXPECT_FALSE(GM().HasKey<UICurrencySalePopUp>());
    ASSERT_NE(Shop(), nullptr);
    EXPECT_TRUE(GM().IsTop<UIShop>());
    Shop()->OnEscapeEvent();
    // The first popup was removed on confirming, so the pointer is fetched again; the old one must
    // not be used here.
    popup = GM().GetObject<UICurrencySalePopUp>();
    ASSERT_NE(popup, nullptr) << "the sequence goes on";
    EXPECT_EQ(popup->Index(), 1u);
}

}
