#pragma once
// The lobby scene with the game's own connections between screens (tests/screens/WiredLobbyFixture.h)
// opened in one language at one screen size, and every meta screen and popup reached from it the way
// a player reaches it. Reach() is the one place that knows how each screen is opened: through the
// game's wiring (LobbyLinks, the lobby's navigation, taps through the UI event system).
#include "../screens/WiredLobbyFixture.h"
#include "EyeCheck.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/Renderer.h"
#include "screens/UIAttendance.h"
#include "screens/UICurrencySalePopUp.h"
#include "screens/UIDiary.h"
#include "screens/UIGallerySlot.h"
#include "screens/UIItemPopup.h"
#include "screens/UILanguagePopup.h"
#include "screens/UILobby.h"
#include "screens/UILobbyNav.h"
#include "screens/UIMail.h"
#include "screens/UIMailSlot.h"
#include "screens/UIMission.h"
#include "screens/UIRoom.h"
#include "screens/UIRoomSlot.h"
#include "screens/UISetting.h"
#include "screens/UITitle.h"
#include "screens/UITopBar.h"
#include "server/NetworkManager.h"
#include "story_engine/VNScriptData.h"
#include <queue>
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"

namespace eyecheck {

inline constexpr int64_t kDayMs = 86400000;
/// A day of the winter sale of the shipped tables (the sale popup opens by itself then).
inline constexpr int64_t kWinterSaleDay = 1796169600000;

class MetaScreensTest : public lobbytest::WiredLobbyTest {
protected:
    /// A fresh game (scene, record, tables) in `language` on a width × height screen.
    void OpenGame(const std::string& language, int width, int height)
    {
        if (m_Opened) {
            TearDown();
            SetUp();
        }
        m_Opened = true;
        m_Width = width;
        m_Height = height;
        m_Language = language;
        UseScreen(width, height);
        engine::AppOptions options = engine::AppOptions::Current();
        options.Language = language;
        engine::AppOptions::SetCurrent(options);
        // As the game's start-up does in the language of the run: the texts, the tables' script column.
        game::VNScriptData::SetScriptLanguage(game::LocalizationSettings::Instance().GetColumnKey());
        game::TableManager::Instance()->LoadDefaultBundles(Tables());
        game::ServerTableManager::Instance()->LoadServerTables(Tables());
        Data().SetServerData();
        ASSERT_TRUE(game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true));
        auto bundleTexts = engine::ReadWholeFile(kScripts() / "STRING_SERVER.json");
        ASSERT_TRUE(bundleTexts && game::TextManager::Instance().LoadBundleTextFile(*bundleTexts));
        lobbytest::LobbyTaps::EnableTouches(m_UIRoot);
        // A reader past the prologue: the room and the diary are open, with gifts to give, a picture
        // owned, a mail to read and gems to spend.
        SetReturningReader(1);
        auto& user = *Data().UserData();
        user.STORY.CLEAR.push_back({ 20003, 0, lobbytest::kNow, {} });
        Data().AddItem(200, 500);
        Data().AddItem(210, 3);
        for (int32_t gift : { 211, 212, 213, 214 })
            Data().AddItem(gift, 1);
        Data().AddItem(404, 1);
        game::MailData mail;
        mail.MAIL_ID = 71;
        mail.REWARD = { { .ITEM_CODE = 200, .QTY = 50 } };
        mail.LOCALIZATION = { { "English", "A gift from the harbour", "For the lanterns.", "" },
            { "Korean", "항구에서 온 선물", "등불 값이야.", "" }, { "Thai", "ของขวัญจากท่าเรือ", "ค่าโคมไฟ", "" } };
        user.MAIL.push_back(mail);
    }

    void SetUp() override
    {
        WiredLobbyTest::SetUp();
        m_ScriptLanguage = std::string(game::VNScriptData::CurrentScriptLanguage());
    }
    void TearDown() override
    {
        game::VNScriptData::SetScriptLanguage(m_ScriptLanguage);
        WiredLobbyTest::TearDown();
    }

    /// Takes the game to `screen` as a player gets there; false (with a failure) when it cannot.
    bool Reach(const std::string& screen)
    {
        using game::lobby::kPAGE;
        if (screen == "title") {
            if (!GM().Push<game::UITitle>(game::Constants::kPREFAB_UI_TITLE))
                return Fail(screen, "the title does not open");
            return Settle(60);
        }
        if (screen == "attendance")
            Data().UserData()->ATTENDANCE.DT = lobbytest::kNow - kDayMs;   // today's is due: it opens by itself
        if (screen == "sale") {
            Data().SetServerDT(kWinterSaleDay);   // the sale opens by itself, today's attendance taken
            Data().UserData()->ATTENDANCE.DT = kWinterSaleDay;
        }
        auto* lobby = GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY);
        if (!lobby)
            return Fail(screen, "the lobby does not open");
        Settle(30);
        if (screen == "attendance")
            return GM().HasKey<game::UIAttendance>() || Fail(screen, "the due attendance does not open");
        if (screen == "sale")
            return (GM().HasKey<game::UICurrencySalePopUp>() && Settle(60)) || Fail(screen, "the sale popup does not open");
        auto* nav = GM().GetObject<game::UILobbyNav>();
        auto page = [&](kPAGE p) {
            nav->ShowState(p);
            return Settle(40);
        };
        if (screen == "lobby")
            return page(kPAGE::Lobby);
        if (screen == "menu") {
            page(kPAGE::Lobby);
            return (m_Taps.Tap("UITopbar/Bar/Front/MenuButton", Size()) && Settle(90)) || Fail(screen, "the menu does not open");
        }
        if (screen.rfind("mission", 0) == 0) {
            page(kPAGE::Mission);
            auto* mission = GM().GetObject<game::UIMission>();
            if (!mission)
                return Fail(screen, "no mission page");
            if (screen == "mission_idle")
                return true;
            if (screen == "mission_change") {
                mission->OnTouchChange();
                return Settle(40);
            }
            mission->OnTouchConfirm();
            Settle(10);
            if (screen == "mission_running")
                return mission->m_State == 1 || Fail(screen, "the mission does not start");
            // Back on the page after the mission's time.
            Data().UserMissionData()->EDDT = game::NetworkManager::GetCurrentTime() - 1000;
            GM().Notify<game::UIMission>(game::UIMission::kNOTIFY::Refresh);
            Settle(8, 0.25f);
            return mission->m_State == 2 || Fail(screen, "the mission does not finish");
        }
        if (screen == "room" || screen == "room_gifts") {
            page(kPAGE::Room);
            auto* room = GM().GetObject<game::UIRoom>();
            if (!room || room->m_List.empty())
                return Fail(screen, "no room page");
            if (screen == "room")
                return true;
            room->m_List[0]->OnTouch();
            return Settle(60);
        }
        if (screen == "diary" || screen == "gallery") {
            page(kPAGE::Gallery);
            auto* diary = GM().GetObject<game::UIDiary>();
            if (!diary || diary->m_ListOfGallery.empty())
                return Fail(screen, "no diary page");
            if (screen == "diary")
                return true;
            diary->m_ListOfGallery[0]->OnTouch();
            return Settle(90);
        }
        if (screen == "mail" || screen == "mail_popup") {
            game::LobbyLinks::CallOpenScreen("UIMail", {});
            Settle(40);
            auto* box = GM().GetObject<game::UIMail>();
            if (!box || box->m_List.empty())
                return Fail(screen, "no mail in the mail box");
            if (screen == "mail")
                return true;
            box->m_List[0]->OnTouch();
            return Settle(40);
        }
        if (screen == "shop" || screen == "shop_package") {
            game::LobbyLinks::CallOpenShop(screen == "shop" ? "ShowItem" : "ShowPackage", {});
            return Settle(40);
        }
        if (screen == "items") {
            std::queue<game::ItemQtyData> items;
            items.push({ .ITEM_CODE = 200, .QTY = 50 });
            items.push({ .ITEM_CODE = 210, .QTY = 1 });
            game::LobbyLinks::CallShowItemPopup(std::move(items));
            return Settle(60);
        }
        if (screen == "settings" || screen == "language" || screen == "privacy" || screen == "reset") {
            game::LobbyLinks::CallOpenScreen("UISetting", {});
            Settle(40);
            auto* settings = GM().GetObject<game::UISetting>();
            if (!settings)
                return Fail(screen, "the settings do not open");
            if (screen == "settings")
                return true;
            if (screen == "language")
                settings->OnTouchLanguage();
            else if (screen == "privacy")
                settings->OnTouchPrivacy();   // the settings' privacy page
            else
                settings->OnTouchReset();   // the yes-or-no question before the story starts over
            return Settle(40);
        }
        if (screen == "endings") {
            game::LobbyLinks::CallOpenScreen("UIEnding", {});
            return Settle(40);
        }
        return Fail(screen, "no way to it is known");
    }

    /// Everything the player's-eye checks find on the screen as it stands.
    std::vector<Finding> Check(const std::string& screen)
    {
        View view;
        view.Scene = m_Scene.get();
        view.Events = m_UIRoot->GetComponentInChildren<engine::UIEventSystem>();
        view.Width = m_Width;
        view.Height = m_Height;
        // The lobby with its pages and bars is one screen; a screen or popup over it is one of its own.
        game::SLayer* top = GM().GetTopLayer();
        auto* lobby = GM().GetObject<game::UILobby>();
        const bool lobbyScreen = top && lobby && (top == lobby || top->GetNode()->Parent() != m_UIRoot);
        view.FrontDepth = !top ? 0 : lobbyScreen ? lobby->Depth : top->Depth;
        // A popup that is never the top layer (a yes-or-no question) still dims what is behind it.
        view.FrontDepth = std::max(view.FrontDepth, DimmingLayerDepth(view));
        return CheckAll(view, { screen, m_Width, m_Height, m_Language }, game::LocalizationSettings::Instance().GetColumnKey(), m_Log.Entries());
    }

    /// Draws the screen and keeps the picture as build/screenshots/<screen>_<size>_<language>.png.
    void Screenshot(const std::string& screen)
    {
        ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
        auto folder = std::filesystem::path(QUILLORY_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        auto file = folder / (screen + "_" + std::to_string(m_Width) + "x" + std::to_string(m_Height) + "_" + m_Language + ".png");
        EXPECT_TRUE(m_Renderer->SaveScreenshot(file.string())) << file;
    }

    engine::Vec2 Size() const { return { float(m_Width), float(m_Height) }; }
    bool Settle(int frames, float dt = 1.f / 60.f)
    {
        Frames(frames, dt);
        return true;
    }
    static bool Fail(const std::string& screen, const std::string& why)
    {
        ADD_FAILURE() << screen << ": " << why;
        return false;
    }

    std::string m_ScriptLanguage;
    bool m_Opened { false };
    int m_Width { 720 }, m_Height { 1280 };
    std::string m_Language { "English" };
};

}
