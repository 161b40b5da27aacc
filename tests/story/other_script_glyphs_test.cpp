// Letters of another script than the game's language are drawn, not boxes: a Korean name typed in the
// English or Thai game in the name field, the "use this name?" question, the name plate and the lines
// that say it; the name popup's own texts in Korean; the episode title card in Korean, Thai and
// Chinese. Every label on screen is asked which code points it drew without a glyph (none may be), and
// the name popup and a line with the name are drawn at 720 × 1280 into build/screenshots/.
#include "tests/story/DemoEpisodeFixture.h"
#include "engine/ui/Label.h"
#include "screens/UIInputName.h"
#include "story/UIScript.h"
#include "story/UIStoryLogo.h"
#include "text/LocalizationFontSettings.h"
#include "text/LocalizationSettings.h"
#include <fmt/format.h>

namespace {

constexpr const char* kKoreanName = "민준";

class OtherScriptGlyphs : public demotest::DemoEpisodeTest {
protected:
    /// The run's language as --language gives it, with the tables read again in its columns and the
    /// popup and toast pools made again, so their labels take its fonts as at start-up.
    void PlayIn(const std::string& language)
    {
        engine::AppOptions options = engine::AppOptions::Current();
        options.Language = language;
        engine::AppOptions::SetCurrent(options);
        game::VNScriptData::SetScriptLanguage(game::LocalizationSettings::Instance().GetColumnKey());
        auto& texts = game::TextManager::Instance();
        ASSERT_TRUE(texts.LoadLocalTextFile("Scripts/STRING_LOCAL", true));
        texts.LoadBundleTextFile(game::kBUNDLE::Scripts, "Scripts/STRING_SERVER", ".json", true);
        auto* pools = game::PoolManager::Instance();
        pools->Clear();
        pools->Create<game::UIToast>(game::Constants::kPREFAB_UI_COMMON_TOAST, 1);
        pools->Create<game::UIPopUp>(game::Constants::kPREFAB_UI_POPUP, 1);
    }

    /// Every label drawn now (active, with text): none may have drawn a code point without a glyph.
    void ExpectEveryLabelDrawsEveryCharacter()
    {
        int labels = 0;
        ForEachShownLabel(*m_UIRoot, [&](engine::Label& label) {
            ++labels;
            EXPECT_TRUE(label.MissingGlyphs().empty()) << label.GetNode()->Path() << " drew boxes for \"" << label.Text() << "\"";
        });
        EXPECT_GT(labels, 0);
        EXPECT_FALSE(m_Log.Contains(engine::LogLevel::Warning, "no font has"));
    }

    /// Draws the screen and keeps the picture as build/screenshots/<name>.png, for a person to look at.
    void Screenshot(const std::string& name)
    {
        ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
        auto folder = std::filesystem::path(QUILLORY_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(m_Renderer->SaveScreenshot((folder / (name + ".png")).string()));
    }

    /// Enters the first prologue episode as a reader called `name`, and waits out its title card.
    void EnterPrologueAs(const std::string& name)
    {
        const game::DirectionData* episode = demotest::EpisodeRow("EP_PRO_01");
        ASSERT_TRUE(episode);
        SetUpReader(*episode);
        Data().UserData()->NAME = name;
        ASSERT_TRUE(Data().SaveUserData());
        Enter(*episode);
        for (int i = 0; i < 200 && (GM().HasKey<game::UIStoryLogo>() || !Story().IsPlay()); ++i)
            Frames(1);
        ASSERT_TRUE(Story().IsPlay()) << "the episode did not start";
    }

    /// Plays to `step` with its line typed out.
    void ShowStep(int step)
    {
        Story().PlayFollowing(step, nullptr, game::StoryManager::kSCRIPT_TYPE::Script);
        Frames(2);
        Story().StoryFinishDirection();
        Frames(8);
        ASSERT_EQ(Story().GetCurrentIndex(), step);
    }

private:
    template<class F> static void ForEachShownLabel(engine::Node& node, F&& each)
    {
        if (!node.ActiveSelf())
            return;
        if (auto* label = node.GetComponent<engine::Label>(); label && !label->Text().empty())
            each(*label);
        for (size_t i = 0; i < node.ChildCount(); ++i)
            ForEachShownLabel(*node.Child(i), each);
    }
};

class NamePopupGlyphs : public OtherScriptGlyphs, public testing::WithParamInterface<const char*> { };

TEST_P(NamePopupGlyphs, AKoreanNameAndThePopupsTextsAreDrawnInEveryLanguage)
{
    const std::string language = GetParam();
    PlayIn(language);
    auto* popup = GM().Push<game::UIInputName>(game::Constants::kPREFAB_UI_POPUP_INPUT_NAME);
    ASSERT_TRUE(popup);
    popup->m_Input->SetText(kKoreanName);
    Frames(4);
    EXPECT_EQ(popup->inputName->Text(), kKoreanName);
    auto* confirm = popup->CacheGameObject()->Find("Frame/Confirm/Label")->GetComponent<engine::Label>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->Text(), game::TextManager::Instance().GetLocalText(1000));
    // The button's label is drawn in the language's bold face (Hangul, Thai and Han need their own).
    auto bold = game::LocalizationFontSettings::Instance().GetFont(game::FontType::Bold);
    ASSERT_TRUE(bold);
    EXPECT_EQ(confirm->Font(), (engine::FontFace { bold->m_Path, bold->m_FaceIndex }));
    ExpectEveryLabelDrawsEveryCharacter();
    Screenshot("name_popup_korean_name_" + language);

    popup->OnTouchConfirm();
    Frames(4);
    game::UIPopUp* question = nullptr;
    for (size_t i = m_UIRoot->ChildCount(); i-- > 0 && !question;)
        if (auto* p = m_UIRoot->Child(i)->GetComponent<game::UIPopUp>(); p && m_UIRoot->Child(i)->ActiveSelf())
            question = p;
    ASSERT_TRUE(question) << "no \"use this name?\" question";
    EXPECT_NE(question->m_LabelText->Text().find(kKoreanName), std::string::npos);
    ExpectEveryLabelDrawsEveryCharacter();
    Screenshot("name_question_korean_name_" + language);
}

INSTANTIATE_TEST_SUITE_P(Languages, NamePopupGlyphs, testing::Values("English", "Thai", "Korean"),
    [](const auto& info) { return std::string(info.param); });

class NameInLinesGlyphs : public OtherScriptGlyphs, public testing::WithParamInterface<const char*> { };

TEST_P(NameInLinesGlyphs, AKoreanNameIsDrawnOnTheNamePlateAndInTheLines)
{
    const std::string language = GetParam();
    PlayIn(language);
    EnterPrologueAs(kKoreanName);
    auto* script = GM().GetObject<game::UIScript>();
    ASSERT_TRUE(script);

    // Step 4: Dasom calls the reader by name ("{0}! Over here!").
    ShowStep(4);
    EXPECT_NE(script->m_LabelOfTalkBoxScript->Text().find(kKoreanName), std::string::npos) << script->m_LabelOfTalkBoxScript->Text();
    ExpectEveryLabelDrawsEveryCharacter();
    Screenshot("story_line_korean_name_" + language);

    // Step 5: the reader speaks, under their own name plate.
    ShowStep(5);
    EXPECT_EQ(script->m_LabelOfName->Text(), kKoreanName);
    EXPECT_TRUE(script->m_LabelOfName->GetNode()->ActiveInHierarchy());
    ExpectEveryLabelDrawsEveryCharacter();
    Screenshot("story_name_plate_korean_name_" + language);
}

INSTANTIATE_TEST_SUITE_P(Languages, NameInLinesGlyphs, testing::Values("English", "Thai"), [](const auto& info) { return std::string(info.param); });

class TitleCardGlyphs : public OtherScriptGlyphs, public testing::WithParamInterface<const char*> { };

TEST_P(TitleCardGlyphs, TheEpisodeTitleIsDrawnInTheLanguagesFace)
{
    const std::string language = GetParam();
    PlayIn(language);
    const game::DirectionData* episode = demotest::EpisodeRow("EP_PRO_01");
    ASSERT_TRUE(episode);
    SetUpReader(*episode);
    Enter(*episode);
    Frames(6);
    auto* card = GM().GetObject<game::UIStoryLogo>();
    ASSERT_TRUE(card && card->IsPlaying()) << "no title card";
    engine::Label& title = *card->m_LabelEpisodeName;
    EXPECT_EQ(title.Text(), game::TextManager::Instance().GetBundleText(episode->INDEX));
    EXPECT_FALSE(title.Text().empty());
    auto medium = game::LocalizationFontSettings::Instance().GetFont(game::FontType::Medium);
    ASSERT_TRUE(medium);
    EXPECT_EQ(title.Font(), (engine::FontFace { medium->m_Path, medium->m_FaceIndex }));
    ExpectEveryLabelDrawsEveryCharacter();
    Screenshot("title_card_" + language);
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleCardGlyphs, testing::Values("Korean", "Thai", "Chinese", "English"),
    [](const auto& info) { return std::string(info.param); });

}
