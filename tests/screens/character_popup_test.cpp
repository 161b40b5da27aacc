// The character popup on the game's template, texts and character pictures: each question with its
// character, text and answers in order; the answers' looks, label styles and sounds; the guest
// question signing in only when asked; the back key; and a screenshot of the hint offer at 720 × 1280
// and 1080 × 2400 with the character, the panel and the three buttons pixel-checked.
#include "MetaFixture.h"
#include "../story_engine/illust_screenshot.h"
#include "data/Constants.h"
#include "engine/render/Camera.h"
#include "screens/MetaScreen.h"
#include "screens/TitleLinks.h"
#include "shell/Installed.h"
#include "screens/UICharacterPopup.h"
#include "screens/UICustomButton.h"
#include "screens/UITitle.h"
#include "story/UISelect.h"
#include "story/UISelectTimer.h"

namespace {

using namespace metatest;
using game::UICharacterPopup;
using kBUTTON = game::UICustomButton::kBUTTON;

class CharacterPopupTest : public MetaTest {
protected:
    void SetUp() override
    {
        MetaTest::SetUp();
        UseScreen(720, 1280);
    }
    void TearDown() override
    {
        MetaTest::TearDown();
    }
    UICharacterPopup* Ask(UICharacterPopup::kNOTIFY question)
    {
        GM().Push<UICharacterPopup>(game::Constants::kPREFAB_UI_POPUP_CHARACTER);
        GM().Notify<UICharacterPopup>(question);
        return GM().GetObject<UICharacterPopup>();
    }
    static std::vector<std::string> Looks(const UICharacterPopup& popup)
    {
        std::vector<std::string> out;
        for (auto* button : popup.m_List)
            out.push_back(button->m_Sprite->SpriteName() + " " + button->m_Label->Text());
        return out;
    }
    /// The button whose label reads `text`.
    static game::UICustomButton* Button(const UICharacterPopup& popup, const std::string& text)
    {
        for (auto* button : popup.m_List)
            if (button->m_Label->Text() == text)
                return button;
        return nullptr;
    }
};

TEST_F(CharacterPopupTest, EachQuestionShowsItsCharacterTextAndAnswersInOrder)
{
    struct Case {
        UICharacterPopup::kNOTIFY Question;
        int Character;
        std::string Text;
        std::vector<std::string> Answers;
    };
    const Case cases[] = {
        { UICharacterPopup::kNOTIFY::GuestSignIn, 2, game::meta::BundleText(1700), { "bt_red Go Back", "bt_gray Play as Guest" } },
        { UICharacterPopup::kNOTIFY::Hint, 5, game::meta::BundleText(1502),
            { "bt_blue Watch an Ad for a Hint", "bt_purple Go to Shop", "bt_gray Cancel" } },
        { UICharacterPopup::kNOTIFY::Critical, 2, "Something went wrong. Please restart the game.", { "bt_red Confirm" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.Question));
        auto* popup = Ask(c.Question);
        ASSERT_TRUE(popup);
        // An empty expected text would match an empty label, so the comparison below counts only
        // once the text is known to be there.
        EXPECT_FALSE(c.Text.empty());
        EXPECT_EQ(popup->m_Label->Text(), c.Text);
        EXPECT_EQ(Looks(*popup), c.Answers);
        // The character's body, fitted into the template's box and standing where the layout puts it.
        engine::Texture& body = *popup->m_Texture;
        EXPECT_EQ(body.Path(), "Textures/Character/Char_" + std::to_string(c.Character) + "/body_0.png");
        // The upper bounds hold the picture inside a 470 × 748 box; the lower bound on the height
        // catches one that was shrunk far too much.
        EXPECT_LE(body.Width(), 470);
        EXPECT_LE(body.Height(), 748);
        EXPECT_GT(body.Height(), 600);
        const engine::Vec3 at = body.GetNode()->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, c.Character == 2 ? -8.f : 6.f);
        EXPECT_FLOAT_EQ(at.y, 262.f);
        // The answers stand top to bottom inside the window's panel.
        const float panelHalf = popup->GetNode()->Find("Window/Panel")->GetComponent<engine::Sprite>()->Height() / 2;
        // Starts above any real position, so the first button passes the order check.
        float last = 1e9f;
        for (auto* button : popup->m_List) {
            // A button's position is relative to the grid, so the grid's own is added before
            // comparing with the panel. With a panel 600 high, panelHalf is 300 and y has to stay
            // above -256.
            const float y = button->GetNode()->LocalPosition().y + popup->m_Grid->GetNode()->LocalPosition().y;
            EXPECT_LT(y, last);
            EXPECT_GT(y - 44, -panelHalf);
            last = y;
        }
        // Asking again rebuilds the answers instead of adding to them.
        GM().Notify<UICharacterPopup>(c.Question);
        EXPECT_EQ(popup->m_List.size(), c.Answers.size());
        // Closed before the next case, so that each question is put to a newly pushed popup.
        GM().Pop<UICharacterPopup>();
        EXPECT_FALSE(GM().HasKey<UICharacterPopup>());
    }
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CharacterPopupTest, ALookSetsTheLabelStyleAndTheSoundOfATouch)
{
    auto* popup = Ask(UICharacterPopup::kNOTIFY::Critical);
    ASSERT_TRUE(popup);
    // This reference is still used after the popup is popped below, which works because the button
    // goes back to the pool instead of being destroyed.
    game::UICustomButton& button = *popup->m_List.front();
    const engine::Color enable = button.m_LabelStyleOfEnable.m_LabelTextColor, disable = button.m_LabelStyleOfDisable.m_LabelTextColor,
                        byDefault = button.m_LabelStyleOfDefault.m_LabelTextColor;
    // If the two colours were equal, the table below could not tell an enabled label from a
    // disabled one.
    ASSERT_NE(enable, disable);
    struct Case {
        kBUTTON Look;
        const char* Sprite;
        engine::Color Colour;
        const char* Sound;
    };
    // Each look starts from the default style, as a button fresh from the pool does.
    for (Case c : { Case { kBUTTON::Enable, "bt_red", enable, "CONFIRM" }, Case { kBUTTON::BigEnable, "bt_red", byDefault, "CONFIRM" },
             Case { kBUTTON::Disable, "bt_gray", disable, "CANCEL" }, Case { kBUTTON::BigDisable, "bt_gray", disable, "CANCEL" },
             Case { kBUTTON::Green, "bt_green", byDefault, "CANCEL" }, Case { kBUTTON::Ad, "bt_blue", byDefault, "CANCEL" },
             Case { kBUTTON::Shop, "bt_purple", byDefault, "CANCEL" } }) {
        SCOPED_TRACE(engine::EnumName(c.Look));
        // Green follows BigDisable, for instance, and would otherwise begin with the disable
        // colour still on its label.
        button.m_LabelStyleOfDefault.ApplyStyle(*button.m_Label);
        int touched = 0;
        button.UpdateUI(c.Look, 1504, true, [&] { ++touched; });
        EXPECT_EQ(button.m_Sprite->SpriteName(), c.Sprite);
        EXPECT_EQ(button.m_Label->Text(), "Go to Shop");
        EXPECT_EQ(button.m_Label->GetColor(), c.Colour);
        m_Sounds.clear();
        button.OnTouch();
        EXPECT_EQ(m_Sounds, std::vector<std::string> { c.Sound });
        EXPECT_EQ(touched, 1);
    }
    // The action fails the test if it ever runs. It is set here so that the touch after the pop
    // can show that the button has dropped it.
    button.UpdateUI(kBUTTON::Disable, 999, false, [] { ADD_FAILURE() << "a returned button keeps no action"; });
    EXPECT_EQ(button.m_Label->Text(), "Cancel") << "a local text";
    GM().Pop<UICharacterPopup>();
    EXPECT_EQ(button.m_Label->GetColor(), byDefault) << "back in the pool with the default style";
    button.OnTouch();
}

TEST_F(CharacterPopupTest, TheGuestQuestionSignsInOnlyWhenTheGuestAnswerIsTaken)
{
    BuildAssembly();
    Data().SettingData().LOGIN_TYPE = game::SettingData::kLOGIN_TYPE::None;
    game::TitleLinks* title = game::Installed<game::TitleLinks>::Get();
    ASSERT_TRUE(title);
    for (bool asGuest : { false, true }) {
        SCOPED_TRACE(asGuest ? "play as guest" : "go back");
        title->AskGuest();   // the title's guest button
        auto* popup = GM().GetObject<UICharacterPopup>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->m_Label->Text(), game::meta::BundleText(UICharacterPopup::kGUEST_POPUP));
        Button(*popup, asGuest ? "Play as Guest" : "Go Back")->OnTouch();
        for (int i = 0; i < 10; ++i)
            Step();
        EXPECT_FALSE(GM().HasKey<UICharacterPopup>());
        EXPECT_EQ(Data().SettingData().LOGIN_TYPE, asGuest ? game::SettingData::kLOGIN_TYPE::Guest : game::SettingData::kLOGIN_TYPE::None);
    }
}

TEST_F(CharacterPopupTest, TheBackKeyClosesItWithTheCancelSound)
{
    ASSERT_TRUE(Ask(UICharacterPopup::kNOTIFY::Hint));
    m_Sounds.clear();
    BackKey();
    EXPECT_FALSE(GM().HasKey<UICharacterPopup>());
    EXPECT_EQ(m_Sounds, std::vector<std::string> { "CANCEL" });
    // The count is exact: the hint question has three answers, and each has to be returned when
    // the back key closes the popup.
    EXPECT_EQ(game::PoolManager::Instance()->IdleCount<game::UICustomButton>(), 3u) << "the three answers are back in the pool";
}

struct Size {
    int W, H;
};

void PrintTo(const Size& c, std::ostream* os) { *os << c.W << "x" << c.H; }

class CharacterPopupScreenshot : public CharacterPopupTest, public testing::WithParamInterface<Size> {};

TEST_P(CharacterPopupScreenshot, TheHintOfferShowsTheCharacterOverThePanelAndThreeAnswers)
{
    UseScreen(GetParam().W, GetParam().H);
    // An opaque black background gives the pixels that no widget covers a known colour.
    m_UIRoot->GetComponentInChildren<engine::Camera>()->SetClear(true, { 0, 0, 0, 1 });
    auto* popup = Ask(UICharacterPopup::kNOTIFY::Hint);
    ASSERT_TRUE(popup);
    for (int i = 0; i < 3; ++i)
        Step();
    SDL_Surface* s = illusttest::TakeScreenshot(*m_Renderer, *m_Scene,
        "character_popup_hint_" + std::to_string(GetParam().W) + "x" + std::to_string(GetParam().H));
    ASSERT_TRUE(s);
    engine::Camera* camera = m_UIRoot->GetComponentInChildren<engine::Camera>();
    // Offsets are in layout units, 720 to the picture's width, and dy points up while picture rows
    // run down, hence the minus. At 1080 pixels the scale is 1.5, so (-280, 0) lands 420 pixels
    // left of the node and (0, 120) lands 180 rows above it.
    auto pixel = [&](const engine::Node* node, float dx, float dy) {
        const engine::Vec3 w = node->WorldPosition();
        const float scale = float(s->w) / 720.f;
        const engine::Vec2 p = camera->WorldToScreenPoint(w);
        return illusttest::PixelAt(s, int(p.x + dx * scale), int(p.y - dy * scale));
    };
    // Each channel has to differ by less than the tolerance: with 45, an expected red of 60
    // accepts 16 to 104.
    auto near = [](SDL_Color c, int r, int g, int b, int tolerance) {
        return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance && std::abs(c.b - b) < tolerance;
    };
    // The three answer looks, sampled on the capsule left of the label: teal, violet, lilac grey.
    const int expected[3][3] = { { 60, 141, 147 }, { 140, 102, 191 }, { 158, 153, 179 } };
    ASSERT_EQ(popup->m_List.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SDL_Color c = pixel(popup->m_List[i]->GetNode(), 150, 14);
        EXPECT_TRUE(near(c, expected[i][0], expected[i][1], expected[i][2], 45)) << i << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // The panel's cream between the question and the first answer.
    SDL_Color panel = pixel(popup->GetNode()->Find("Window/Panel"), -280, 0);
    EXPECT_GT(panel.r, 230);
    EXPECT_GT(panel.g, 220);
    // Rei stands above the panel: her body is neither the dim nor black in the middle of the picture's
    // upper half, and the dim darkens the screen beside her.
    SDL_Color body = pixel(popup->m_Texture->GetNode(), 0, 120);
    EXPECT_GT(body.r + body.g + body.b, 180) << int(body.r) << "," << int(body.g) << "," << int(body.b);
    // Taken in raw picture pixels near the top left corner, so it is not scaled with the screen
    // size.
    SDL_Color dim = illusttest::PixelAt(s, 4, 4);
    EXPECT_LT(dim.r + dim.g + dim.b, 60);
    // The test owns the surface, and the checks since it was sampled are EXPECTs, which do not
    // return early and skip this.
    SDL_FreeSurface(s);
}

// The size becomes the end of the test's name, such as 720x1280. GoogleTest allows only letters,
// digits and underscores there, which is why an x joins the numbers.
INSTANTIATE_TEST_SUITE_P(Screens, CharacterPopupScreenshot, testing::Values(Size { 720, 1280 }, Size { 1080, 2400 }),
    [](const auto& info) { return std::to_string(info.param.W) + "x" + std::to_string(info.param.H); });

}
