// The mail box (with a long German mail), the mission page with its countdown running and the
// attendance popup drawn off-screen at 720 × 1280 and 1080 × 2400: chosen pixels of the main widgets
// have the widget's colour, and the texts fit their labels. The pictures are kept in the build folder.
#include "ScreensFixture.h"
#include "data/Constants.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "screens/UIAttendance.h"
#include "screens/UIMail.h"
#include "screens/UIMission.h"
#include "support/PackedBundles.h"
#include <SDL.h>
#include <optional>

using namespace screenstest;

namespace {

struct Rgb {
    int R, G, B;
};

class ScreensScreenshot : public ScreensTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        auto [w, h] = GetParam();
        UseScreen(w, h);
        m_UIRoot->GetComponentInChildren<engine::Camera>()->SetClear(true, { 0.42f, 0.55f, 0.72f, 1 });
        // The characters' pictures from the packed bundles, as on a device.
        m_Bundles.emplace();
    }
    void TearDown() override
    {
        if (m_Pixels)
            SDL_FreeSurface(m_Pixels);
        m_Bundles.reset();
        ScreensTest::TearDown();
        m_Renderer.reset();
    }
    /// Draws the scene, keeps the picture as `name` and reads its pixels back.
    void Draw(const std::string& name)
    {
        for (int frame = 0; frame < 4; ++frame)
            Step(1.f / 60.f);
        ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
        auto folder = std::filesystem::path(QUILLORY_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        auto [w, h] = GetParam();
        EXPECT_TRUE(m_Renderer->SaveScreenshot((folder / (name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png")).string()));
        m_Pixels = m_Renderer->ReadPixels();
        ASSERT_TRUE(m_Pixels);
    }
    /// The pixel at a point of a node, `offset` layout units from its origin.
    Rgb At(const engine::Node* node, engine::Vec2 offset = {})
    {
        engine::Vec2 p = offset;
        for (; node && node != m_UIRoot; node = node->Parent())
            p = p + engine::Vec2 { node->LocalPosition().x, node->LocalPosition().y };
        auto [w, h] = GetParam();
        const float scale = float(w) / m_UIRoot->GetComponent<engine::UIRoot>()->VisibleSize().x;
        const int x = int(float(w) / 2 + p.x * scale), y = int(float(h) / 2 - p.y * scale);
        EXPECT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << "off screen: " << x << "," << y;
        const uint8_t* px = static_cast<const uint8_t*>(m_Pixels->pixels) + std::clamp(y, 0, h - 1) * m_Pixels->pitch + std::clamp(x, 0, w - 1) * 4;
        return { px[0], px[1], px[2] };
    }
    static void ExpectFits(engine::Label& label, const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_FALSE(label.Text().empty());
        EXPECT_LE(label.PrintedSize().x, label.Width() + 0.5f);
        EXPECT_LE(label.PrintedSize().y, label.Height() + 0.5f);
    }

    SDL_Surface* m_Pixels { nullptr };
    std::optional<testsupport::PackedBundleMode> m_Bundles;
};

/// Near white: the panels.
void ExpectPanel(Rgb c, const char* what) { EXPECT_TRUE(c.R > 225 && c.G > 215 && c.B > 210) << what << ": " << c.R << "," << c.G << "," << c.B; }
/// Rose: the confirm buttons, the unclaimed dot, the gauge.
void ExpectRose(Rgb c, const char* what) { EXPECT_TRUE(c.R > 170 && c.G < 140 && c.B < 150 && c.R > c.G + 60) << what << ": " << c.R << "," << c.G << "," << c.B; }
/// The camera's blue under the popup's dim.
bool IsDimmedBackdrop(Rgb c) { return std::abs(c.R - 48) < 12 && std::abs(c.G - 63) < 12 && std::abs(c.B - 83) < 12; }
/// The advertisement button's blue.
void ExpectBlue(Rgb c, const char* what) { EXPECT_TRUE(c.B > 150 && c.B > c.R + 50) << what << ": " << c.R << "," << c.G << "," << c.B; }

TEST_P(ScreensScreenshot, MailBoxWithALongLocalizedMail)
{
    UseLanguage("German");
    auto texts = engine::ReadWholeFile(std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/bundles/scripts/Scripts/STRING_SERVER.json");
    ASSERT_TRUE(texts && game::TextManager::Instance().LoadBundleTextFile(*texts));
    game::MailData mail;
    mail.MAIL_ID = 1;
    mail.REWARD = { { 200, 30 } };
    mail.LOCALIZATION = { { "English", "Short", "Short", "" },
        { "German", "Willkommen im Postfach", "Vielen Dank, dass du mit uns spielst! Als kleines Dankeschön erhältst du dreißig Edelsteine für deine nächsten Geschichten.", "" } };
    game::MailData read = mail;
    read.MAIL_ID = 2;
    read.OPEN_DT = read.OBTAIN_DT = kNow - 1;
    User().MAIL = { mail, read };
    game::UIMail* box = GM().Push<game::UIMail>(game::Constants::kPREFAB_UI_MAIL);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->m_List.size(), 2u);
    Draw("mail_box");
    ExpectFits(*box->m_List[0]->m_LabelOfTitle, "title");
    ExpectFits(*box->m_List[0]->m_LabelOfMessange, "message");
    ExpectPanel(At(box->m_List[0]->GetNode(), { -200, 0 }), "first row's card");
    ExpectRose(At(box->m_List[0]->m_RootOfRedDot.Get()), "unclaimed dot");
    ExpectPanel(At(box->m_List[1]->m_RootOfRedDot.Get()), "no dot on the claimed mail");
    ExpectRose(At(box->GetNode()->Find("Board/ObtainAll"), { -100, 0 }), "claim-all button");
    ExpectPanel(At(box->GetNode()->Find("Board"), { -325, 535 }), "board");
}

TEST_P(ScreensScreenshot, MissionPageWithItsCountdownRunning)
{
    game::UIMission* page = GM().Push<game::UIMission>(game::Constants::kPREFAB_UI_MISSION);
    ASSERT_TRUE(page);
    page->OnTouchConfirm();
    Play(900);
    ASSERT_EQ(page->m_State, 1);
    EXPECT_EQ(page->m_LabelOfMissionTimer->Text(), "45:00");
    Draw("mission_running");
    ExpectFits(*page->m_LabelOfMissionTimer, "timer");
    ExpectFits(*page->m_LabelOfReductionWithAdButton, "advertisement button");
    ExpectRose(At(page->m_SpriteOfGuage->GetNode(), { -270, 0 }), "filled part of the gauge");
    const Rgb track = At(page->m_SpriteOfGuage->GetNode(), { 270, 0 });
    EXPECT_TRUE(track.R < 110 && track.G < 110) << "empty part of the gauge: " << track.R << "," << track.G << "," << track.B;
    ExpectBlue(At(page->m_LabelOfReductionWithAdButton->GetNode()->Parent(), { -120, 0 }), "advertisement button");
    ExpectRose(At(page->m_LabelOfReductionWithCashButton->GetNode()->Parent(), { -120, 0 }), "gem button");
}

TEST_P(ScreensScreenshot, AttendancePopup)
{
    game::UIAttendance* popup = GM().Push<game::UIAttendance>(game::Constants::kPREFAB_UI_ATTENDANCE);
    ASSERT_TRUE(popup && popup->m_Data);
    Draw("attendance");
    ExpectFits(*popup->m_LabelOfComment, "greeting");
    ExpectFits(*popup->m_LabelOfReward, "reward");
    ExpectFits(*popup->m_LabelOfAdButton, "advertisement button");
    ExpectPanel(At(popup->GetNode()->Find("Root/Window"), { -290, 250 }), "window");
    ExpectRose(At(popup->GetNode()->Find("Root/Window/Confirm"), { -100, 0 }), "confirm button");
    ExpectBlue(At(popup->m_LabelOfAdButton->GetNode()->Parent(), { -100, -30 }), "advertisement button");
    // The greeting character stands behind the window, whole from the top of the head to the
    // shoulders: the dimmed backdrop just above the head, hair at its top, the face, and the shoulders
    // just above the window's edge.
    ASSERT_TRUE(popup->m_Character);
    const engine::Node* head = popup->m_TransOfCharacter.Get();
    const Rgb above = At(head, { 0, 30 }), hair = At(head, { 0, -130 }), face = At(head, { -50, -330 }), shoulder = At(head, { -120, -500 });
    EXPECT_TRUE(IsDimmedBackdrop(above)) << "above the head: " << above.R << "," << above.G << "," << above.B;
    EXPECT_FALSE(IsDimmedBackdrop(hair)) << "top of the head: " << hair.R << "," << hair.G << "," << hair.B;
    EXPECT_TRUE(face.R > 200 && face.G > 160 && face.B > 140) << "face: " << face.R << "," << face.G << "," << face.B;
    EXPECT_FALSE(IsDimmedBackdrop(shoulder)) << "shoulder: " << shoulder.R << "," << shoulder.G << "," << shoulder.B;
    ExpectPanel(At(head, { -120, -560 }), "the window over the rest of the body");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensScreenshot, testing::Values(std::pair { 720, 1280 }, std::pair { 1080, 2400 }),
    [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}
