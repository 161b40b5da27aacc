// The meta screens as a player meets them, drawn off-screen at 720 × 1280 and 1080 × 2400 in English,
// Korean and Thai: the mission page idle, running and finished, the attendance, the sale popup, the
// endings, the shop and the diary's gallery. Each test checks what a player needs to see on that
// screen; the pictures are kept under build/screenshots/ (meta_<screen>_<language>_<size>.png).
#include "LobbyFixture.h"
#include "LobbyTaps.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRoot.h"
#include "screens/UIAttendance.h"
#include "screens/UIDiary.h"
#include "screens/UIEnding.h"
#include "screens/UIEndingSlot.h"
#include "screens/UIGallerySlot.h"
#include "screens/UIMailRewardSlot.h"
#include "screens/UIMission.h"
#include "story/UIShop.h"
#include "server/NetworkManager.h"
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

struct Rgb {
    int R, G, B;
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
    /// How many of the points of a grid over ±`half` layout units round a node are strongly coloured
    /// (a picture, not the pale cells and cards, whose channels lie within a few steps of each other).
    int Coloured(const engine::Node* node, float half) const
    {
        int count = 0;
        for (float dx = -half; dx <= half; dx += half / 5)
            for (float dy = -half; dy <= half; dy += half / 5) {
                const Rgb p = At(node, { dx, dy });
                const int spread = std::max({ p.R, p.G, p.B }) - std::min({ p.R, p.G, p.B });
                if (spread > 30)
                    ++count;
            }
        return count;
    }
    /// The text of the label at `path` under `root`, or a note that there is none.
    static std::string TextAt(const engine::Node* root, const std::string& path)
    {
        const engine::Node* node = root->Find(path);
        const engine::Label* label = node ? node->GetComponent<engine::Label>() : nullptr;
        return label ? label->Text() : "<no label " + path + ">";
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

/// Near the colour, each channel within `tolerance`.
bool Near(Rgb c, Rgb want, int tolerance = 40)
{
    return std::abs(c.R - want.R) < tolerance && std::abs(c.G - want.G) < tolerance && std::abs(c.B - want.B) < tolerance;
}
std::ostream& operator<<(std::ostream& os, Rgb c) { return os << c.R << "," << c.G << "," << c.B; }

/// The dusk of the name plates, the cream of the crosses.
constexpr Rgb kPlate { 38, 34, 60 }, kCream { 255, 244, 224 };

TEST_P(FinishedMetaScreens, TheMissionTellsItsRewardsAndDurationThenKeepsItsNamePlateWhileRunning)
{
    auto* page = GM().Push<game::UIMission>(game::Constants::kPREFAB_UI_MISSION);
    ASSERT_TRUE(page && page->m_MissionData);
    Draw("mission_idle");
    // Before it is set off: how long it takes and one cell with the picture of each possible reward.
    ASSERT_TRUE(page->m_LabelOfNeedTime && Shown(page->m_LabelOfNeedTime->GetNode()));
    std::string need = game::TextManager::Instance().GetLocalText(game::UIMission::kTEXT_NEED_TIME);
    need.replace(need.find("{0}"), 3, "30:00");
    EXPECT_EQ(page->m_LabelOfNeedTime->Text(), need);
    const auto& rewards = page->m_MissionData->REWARD;
    ASSERT_EQ(page->m_ListOfReward.size(), rewards.size());
    for (size_t i = 0; i < rewards.size(); ++i) {
        game::UIMailRewardSlot* cell = page->m_ListOfReward[i].Get();
        SCOPED_TRACE(rewards[i].ITEM_CODE);
        EXPECT_EQ(cell->GetData().ITEM_CODE, rewards[i].ITEM_CODE);
        EXPECT_EQ(cell->m_LabelOfQTY->Text(), std::to_string(rewards[i].QTY));
        EXPECT_GT(Coloured(cell->m_SpriteOfIcon->GetNode(), 20), 8) << "no picture in the cell";
    }
    if (rewards.size() > 1)
        EXPECT_GT(page->m_ListOfReward[1]->GetNode()->LocalPosition().x, page->m_ListOfReward[0]->GetNode()->LocalPosition().x + 100) << "side by side";
    const engine::Vec3 idlePlate = page->m_LabelOfPlace->GetNode()->WorldPosition();

    page->OnTouchConfirm();
    ASSERT_EQ(page->m_State, 1);
    Draw("mission_running");
    EXPECT_FALSE(Shown(page->m_RootOfMissionDetails.Get())) << "the details are for a mission not set off";
    EXPECT_TRUE(page->m_ListOfReward.empty());
    // The place keeps its name on its plate, where the idle page has it, over the picture.
    engine::Label& place = *page->m_LabelOfProgressPlace;
    ASSERT_TRUE(Shown(place.GetNode()));
    EXPECT_EQ(place.Text(), page->m_LabelOfPlace->Text());
    EXPECT_NEAR(place.GetNode()->WorldPosition().y, idlePlate.y, 0.5f);
    engine::Node* plate = place.GetNode()->Parent()->Find("Plate");
    ASSERT_TRUE(plate && Shown(plate));
    for (float x : { -185.f, 185.f }) {
        const Rgb p = At(place.GetNode(), { x, 0 });
        EXPECT_TRUE(Near(p, kPlate)) << "the plate behind the name at " << x << ": " << p;
    }
    // The paid speed-up shows the gem beside its price.
    engine::Node* cash = page->m_LabelOfReductionWithCashButton->GetNode()->Parent();
    engine::Node* gem = cash->Find("Gem");
    ASSERT_TRUE(gem && Shown(gem));
    const Rgb teal = At(gem, { 0, -6 });
    EXPECT_TRUE(teal.G > teal.R + 40 && teal.B > teal.R + 40) << "the gem: " << teal;
    EXPECT_GT(page->m_LabelOfReductionWithCashButton->GetNode()->LocalPosition().x, gem->LocalPosition().x + 40) << "the price after the gem";

    // Once over, the name stays too.
    Data().SetServerDT(game::NetworkManager::GetCurrentTime() + 3 * 3600 * 1000);
    page->CheckState();
    ASSERT_EQ(page->m_State, 2);
    Draw("mission_finished");
    EXPECT_TRUE(Shown(place.GetNode()));
    // The full gauge keeps clean round ends: 10 units in from either end and 6 below its top it is
    // already filled, where the picture stretched along 560 units would still be curving in.
    engine::Node* fill = page->m_SpriteOfGuage->GetNode();
    const float half = page->m_SpriteOfGuage->Width() / 2, top = page->m_SpriteOfGuage->Height() / 2;
    for (float x : { -half + 10, 0.f, half - 10 }) {
        const Rgb p = At(fill, { x, top - 6 });
        EXPECT_GT(p.R, p.G + 60) << "the gauge at " << x << " is not filled: " << p;
    }
}

TEST_P(FinishedMetaScreens, TheAttendanceRewardShowsItsItemsPicture)
{
    auto* popup = GM().Push<game::UIAttendance>(game::Constants::kPREFAB_UI_ATTENDANCE);
    ASSERT_TRUE(popup && popup->m_Data && !popup->m_Data->REWARD.empty());
    Draw("attendance");
    ASSERT_TRUE(popup->m_SpriteOfReward && Shown(popup->m_SpriteOfReward->GetNode()));
    EXPECT_EQ(popup->m_SpriteOfReward->SpriteName(), std::to_string(popup->m_Data->REWARD.front().ITEM_CODE));
    EXPECT_GT(Coloured(popup->m_SpriteOfReward->GetNode(), 24), 8) << "no picture in the reward cell";
    // The quantity under the picture, not over it.
    EXPECT_LT(popup->m_LabelOfReward->GetNode()->LocalPosition().y + popup->m_LabelOfReward->Height() / 2,
        popup->m_SpriteOfReward->GetNode()->LocalPosition().y - popup->m_SpriteOfReward->Height() / 2 + 12);
}

TEST_P(FinishedMetaScreens, TheSalePopupsCloseShowsItsCross)
{
    Data().SetServerDT(1796169600000);
    auto* popup = GM().Push<game::UICurrencySalePopUp>(game::Constants::kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP);
    ASSERT_TRUE(popup && popup->Shown());
    Draw("sale");
    engine::Node* close = popup->GetNode()->Find("Card/Close");
    ASSERT_TRUE(close);
    int cross = 0;
    for (int dx = -14; dx <= 14; dx += 2)
        for (int dy = -14; dy <= 14; dy += 2)
            cross += Near(At(close, { float(dx), float(dy) }), kCream, 30) ? 1 : 0;
    EXPECT_GT(cross, 12) << "a blank disc";
}

TEST_P(FinishedMetaScreens, TheEndingsHaveATitleTheirNamesAndAWayBack)
{
    auto* ending = GM().Push<game::UIEnding>(game::Constants::kPREFAB_UI_ENDING);
    ASSERT_TRUE(ending);
    Draw("endings");
    const game::TextManager& texts = game::TextManager::Instance();
    engine::Node* root = ending->GetNode();
    struct Named {
        const char* Path;
        int32_t Code;
    };
    for (const Named& named : { Named { "Title", 10302 }, Named { "Subtitle", 10303 }, Named { "Char2/Name", 2 }, Named { "Char3/Name", 3 }, Named { "Back/Label", 10104 } }) {
        SCOPED_TRACE(named.Path);
        engine::Node* node = root->Find(named.Path);
        ASSERT_TRUE(node && Shown(node));
        auto* label = node->GetComponent<engine::Label>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->Text(), texts.GetLocalText(named.Code));
        EXPECT_LE(label->PrintedSize().x, label->Width() + 0.5f);
    }
    // The way back is touched where the player sees it, and the screen closes.
    LobbyTaps::EnableTouches(m_UIRoot);
    LobbyTaps taps([this](std::function<void()> feed) { Step(1.f / 60.f, feed); });
    ASSERT_TRUE(taps.Tap(root->Find("Back"), { float(GetParam().W), float(GetParam().H) }, "the endings' way back"));
    Frames(2);
    EXPECT_FALSE(GM().HasKey<game::UIEnding>());
    EXPECT_NE(std::find(m_Sounds.begin(), m_Sounds.end(), "CANCEL"), m_Sounds.end());
}

TEST_P(FinishedMetaScreens, TheShopNamesItsTabsAndEveryOffer)
{
    auto* shop = GM().Push<game::UIShop>(game::Constants::kPREFAB_UI_SHOP);
    ASSERT_TRUE(shop);
    const game::TextManager& texts = game::TextManager::Instance();
    engine::Node* root = shop->GetNode();
    EXPECT_EQ(TextAt(root, "Title"), texts.GetLocalText(10304));
    struct Offer {
        const char* Tab;
        const char* Row;
        int32_t Code;
        bool IsLocal;
    };
    const Offer offers[] = { { "Package", "Package1", 10308, true }, { "Package", "Package2", 214, false }, { "Item", "Gem200", 200, false },
        { "Item", "Hint10", 201, false } };
    for (const char* tab : { "Package", "Item" }) {
        if (std::string(tab) == "Item")
            shop->OnTouchItemTab();
        Draw(std::string("shop_") + tab);
        EXPECT_EQ(TextAt(root, std::string("Tabs/") + tab + "On/Label"), texts.GetLocalText(std::string(tab) == "Item" ? 10306 : 10305));
        for (const Offer& offer : offers) {
            if (std::string(offer.Tab) != tab)
                continue;
            SCOPED_TRACE(offer.Row);
            engine::Node* row = root->Find(std::string("Body/Content/") + tab + "/" + offer.Row);
            ASSERT_TRUE(row && Shown(row));
            EXPECT_EQ(TextAt(row, "Name"), offer.IsLocal ? texts.GetLocalText(offer.Code) : texts.GetBundleText(offer.Code));
            EXPECT_EQ(TextAt(row, "Watch/Label"), texts.GetLocalText(10307));
            // A full-width card with its picture at the left.
            EXPECT_TRUE(Near(At(row, { -280, 100 }), { 253, 248, 244 }, 20)) << "the card: " << At(row, { -280, 100 });
            EXPECT_GT(Coloured(row->Find("Icon"), 50), 8) << "the picture";
        }
    }
}

TEST_P(FinishedMetaScreens, ALockedGalleryCardKeepsItsStoryToItself)
{
    auto* diary = GM().Push<game::UIDiary>(game::Constants::kPREFAB_UI_DIARY);
    ASSERT_TRUE(diary && diary->m_ListOfGallery.size() >= 2);
    ASSERT_TRUE(Data().AddItem(diary->m_ListOfGallery[0]->m_GalleryData.ITEM_CODE, 1));
    diary->Notify(game::UIDiary::kNOTIFY::UpdateIllust);
    Draw("diary");
    const game::TextManager& texts = game::TextManager::Instance();
    game::UIGallerySlot& owned = *diary->m_ListOfGallery[0];
    ASSERT_TRUE(owned.m_IsObtain);
    EXPECT_EQ(owned.m_LabelOfTitle->Text(), texts.GetBundleText(owned.m_GalleryData.REPLAY.TITLE_INDEX));
    EXPECT_EQ(owned.m_LabelOfExplanation->Text(), texts.GetBundleText(owned.m_GalleryData.REPLAY.EXPLANATION_INDEX));
    for (size_t i = 1; i < diary->m_ListOfGallery.size(); ++i) {
        game::UIGallerySlot& locked = *diary->m_ListOfGallery[i];
        SCOPED_TRACE(locked.m_GalleryData.ITEM_CODE);
        ASSERT_FALSE(locked.m_IsObtain);
        EXPECT_EQ(locked.m_LabelOfTitle->Text(), texts.GetLocalText(game::UIGallerySlot::kTEXT_LOCKED_TITLE));
        EXPECT_EQ(locked.m_LabelOfExplanation->Text(), texts.GetLocalText(game::UIGallerySlot::kTEXT_LOCKED_EXPLANATION));
        EXPECT_NE(locked.m_LabelOfTitle->Text(), texts.GetBundleText(locked.m_GalleryData.REPLAY.TITLE_INDEX));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FinishedMetaScreens,
    testing::Values(Look { 720, 1280, "English" }, Look { 1080, 2400, "English" }, Look { 720, 1280, "Korean" }, Look { 1080, 2400, "Korean" },
        Look { 720, 1280, "Thai" }, Look { 1080, 2400, "Thai" }),
    [](const auto& info) { return std::string(info.param.Language) + "_" + std::to_string(info.param.W) + "x" + std::to_string(info.param.H); });

}
