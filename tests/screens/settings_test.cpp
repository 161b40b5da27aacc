// The settings over a signed-in title: switches and volumes saved to the preference file, the account
// link for a guest with each platform answer, the story reset and the account deletion through their
// questions, and a language change that restarts the game in the chosen language.
#include "StartUpFixture.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "engine/core/Record.h"
#include "screens/UIAccountLink.h"
#include "screens/UILanguagePopup.h"
#include "screens/UISetting.h"
#include "shell/PreferenceManager.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"

using namespace startup;
using game::SettingData;

namespace {

class SettingsTest : public StartUpTest {
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        StartToTitle();
    }
    game::UISetting* Open()
    {
        Title()->OnTouchSetting();
        Step();
        return GM().GetObject<game::UISetting>();
    }
    /// The settings as the preference file holds them now.
    SettingData Saved()
    {
        auto loaded = game::PreferenceManager::Instance()->Load<SettingData>(game::PreferenceManager::kTYPE::None);
        EXPECT_TRUE(loaded);
        return loaded.value_or(SettingData {});
    }
    game::DataManager& Data() { return *game::DataManager::Instance(); }
};

}

// Relies on the settings of a first start: vibration and push on, music volume 1.0, personal ads
// off. The file is read while the screen is still open, which is what tells an immediate save from
// a deferred one.
TEST_F(SettingsTest, SwitchesAreSavedAtOnceAndVolumesWhenTheScreenCloses)
{
    game::UISetting* settings = Open();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->m_RootOfDefault->ActiveSelf());
    EXPECT_FALSE(settings->m_RootOfPrivacy->ActiveSelf());
    EXPECT_TRUE(settings->m_RootOfCheckVibrate->ActiveSelf());

    settings->OnTouchVIB();
    EXPECT_FALSE(settings->m_RootOfCheckVibrate->ActiveSelf());
    EXPECT_FALSE(Saved().VIB);
    settings->OnTouchPush();
    EXPECT_FALSE(Saved().PUSH);
    settings->OnTouchPush();
    EXPECT_TRUE(Saved().PUSH) << "the permission is granted at once";
    EXPECT_TRUE(settings->m_RootOfCheckPush->ActiveSelf());

    settings->m_SliderOfBGMVol->ChangeByPlayer(0.25f);
    settings->m_SliderOfSFXVol->ChangeByPlayer(0.5f);
    EXPECT_FLOAT_EQ(Saved().BGM_VOLUMN, 1.0f) << "volumes wait for the close";
    // The close is what writes the volumes: the file still held 1.0 for the music one check
    // earlier and must hold 0.25 after it.
    settings->OnEscapeEvent();
    Step();
    EXPECT_FALSE(GM().HasKey<game::UISetting>());
    EXPECT_FLOAT_EQ(Saved().BGM_VOLUMN, 0.25f);
    EXPECT_FLOAT_EQ(Saved().SFX_VOLUMN, 0.5f);

    // The personal-ad switch asks before turning on, and not before turning off.
    settings = Open();
    settings->OnTouchPrivacy();
    EXPECT_TRUE(settings->m_RootOfPrivacy->ActiveSelf());
    // Off to on takes a touch and then button 1 of the question, while on to off takes the touch
    // alone; no popup button is pressed before the last check.
    settings->OnTouchPersonalAd();
    EXPECT_FALSE(Saved().IS_PERSONAL_AD) << "only asked so far";
    PressPopupButton(1);
    EXPECT_TRUE(Saved().IS_PERSONAL_AD);
    EXPECT_EQ(settings->m_LabelOfPersonalAd->Text(), game::TextManager::Instance().GetBundleText(game::UISetting::kTEXT_PERSONAL_AD_ON));
    settings->OnTouchPersonalAd();
    EXPECT_FALSE(Saved().IS_PERSONAL_AD);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SettingsTest, AGuestLinksTheAccountOnlyWhenThePlatformGrantsIt)
{
    // Set in memory before the screen opens, because the link screen is for guests; a player
    // signed in with Google gets none, as the end of this test shows.
    Data().SettingData().LOGIN_TYPE = SettingData::kLOGIN_TYPE::Guest;
    game::UISetting* settings = Open();
    ASSERT_NE(settings, nullptr);

    game::PlatformSignIn::SetOutcome(SettingData::kPLATFORM_SIGN_IN::Refused);
    settings->OnTouchAccountLink();
    Step();
    game::UIAccountLink* link = GM().GetObject<game::UIAccountLink>();
    ASSERT_NE(link, nullptr);
    link->OnTouchGoogle();
    Step();
    Step();
    game::UIPopUp* popup = ShownPopup();
    ASSERT_NE(popup, nullptr) << "a refused link is told";
    EXPECT_EQ(popup->m_LabelText->Text(), game::TextManager::Instance().GetBundleText(game::UIAccountLink::kTEXT_LINK_FAILED));
    EXPECT_EQ(Data().SettingData().LOGIN_TYPE, SettingData::kLOGIN_TYPE::Guest);
    // Dismisses the message so that the same link screen, still open after the refusal, can take
    // the second try.
    PressPopupButton(0);

    game::PlatformSignIn::SetOutcome(SettingData::kPLATFORM_SIGN_IN::Granted);
    link->OnTouchGoogle();
    Step();
    Step();
    EXPECT_FALSE(GM().HasKey<game::UIAccountLink>());
    EXPECT_EQ(Saved().LOGIN_TYPE, SettingData::kLOGIN_TYPE::Google);
    EXPECT_EQ(settings->m_LabelOfAosAccountLink->GetColor().r, settings->m_LabelStyleOfDisableButton.r) << "the button shows it is done";

    // The link screen was seen closed just above, so finding none after this touch means the
    // button opened nothing.
    settings->OnTouchAccountLink();
    Step();
    EXPECT_FALSE(GM().HasKey<game::UIAccountLink>()) << "a Google player has nothing to link";
}

TEST_F(SettingsTest, StoryResetRunsOnlyAfterYes)
{
    // 5 is written to the file as well as to memory, so the 0 read from the file at the end has to
    // come from a save made by the reset.
    Data().UserData()->STORY.SCENE_NUMBER = 5;
    ASSERT_TRUE(Data().SaveUserData());
    game::UISetting* settings = Open();
    settings->OnTouchReset();
    // Button 0 answers no and button 1 answers yes, here and in the deletion test.
    PressPopupButton(0);
    EXPECT_EQ(Data().UserData()->STORY.SCENE_NUMBER, 5) << "no keeps the story";
    EXPECT_TRUE(GM().HasKey<game::UISetting>());

    settings->OnTouchReset();
    PressPopupButton(1);
    EXPECT_EQ(Data().UserData()->STORY.SCENE_NUMBER, 0);
    auto saved = game::PreferenceManager::Instance()->Load<game::UserData>(game::PreferenceManager::kTYPE::None);
    // A missing record stops the test here instead of being mistaken for a reset one.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->STORY.SCENE_NUMBER, 0) << "saved";
    EXPECT_FALSE(GM().HasKey<game::UISetting>()) << "the settings close after a reset";
}

TEST_F(SettingsTest, AccountDeletionAfterYesSignsOutAndRestartsWithAFreshRecord)
{
    Data().UserData()->STORY.SCENE_NUMBER = 7;
    ASSERT_TRUE(Data().SaveUserData());
    game::UISetting* settings = Open();
    ASSERT_TRUE(settings->m_RootOfAccountDrop->ActiveSelf());
    settings->OnTouchAccountDrop();
    PressPopupButton(0);
    EXPECT_EQ(Data().UserData()->STORY.SCENE_NUMBER, 7);

    settings->OnTouchAccountDrop();
    // Yes restarts the game, so the settings pointer must not be used after this. Data() fetches
    // the instance on each call and can be used again.
    PressPopupButton(1);
    EXPECT_TRUE(m_Log.Contains("FirebaseManager::SignOut"));
    ASSERT_TRUE(RunUntilReady()) << "the game starts again at the title";
    EXPECT_FALSE(GM().HasKey<game::UISetting>());
    ASSERT_NE(Data().UserData(), nullptr);
    EXPECT_EQ(Data().UserData()->STORY.SCENE_NUMBER, 0) << "a fresh record";
    // Scene 0 alone does not tell a deliberate new start from a saved record that failed to load;
    // this flag does.
    EXPECT_FALSE(Data().LostSavedProgress());
    // The last log entry is printed on failure, and the empty check is needed because back() on an
    // empty container is undefined.
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0) << (m_Log.Entries().empty() ? "" : m_Log.Entries().back().Message);
}

TEST_F(SettingsTest, ALanguageChangeRestartsTheGameInTheChosenLanguage)
{
    game::UISetting* settings = Open();
    settings->OnTouchLanguage();
    Step();
    game::UILanguagePopup* chooser = GM().GetObject<game::UILanguagePopup>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->Slots().size(), 9u);
    EXPECT_EQ(chooser->CurrentLanguage(), "English");

    // The language in use only closes the chooser.
    chooser->OnTouchConfirm();
    Step();
    EXPECT_FALSE(GM().HasKey<game::UILanguagePopup>());
    EXPECT_TRUE(GM().HasKey<game::UISetting>());

    settings->OnTouchLanguage();
    Step();
    chooser = GM().GetObject<game::UILanguagePopup>();
    game::UILanguageSlot* korean = nullptr;
    for (game::UILanguageSlot* slot : chooser->Slots())
        if (slot->Data().m_Language == "Korean")
            korean = slot;
    // Stays null when no slot carries Korean, which stops the test before the pointer is used.
    ASSERT_NE(korean, nullptr);
    EXPECT_EQ(korean->m_LabelOfSlot->Text(), game::TextManager::Instance().GetBundleText(10071));
    korean->OnTouchSlot();
    EXPECT_EQ(korean->m_SpriteOfSlot->SpriteName(), korean->m_LanguageSlotOnSprite);
    chooser->OnTouchConfirm();
    // The restart replaces the screens, so settings, chooser and korean are not used below; the
    // checks look things up again.
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(game::LocalizationSettings::Instance().GetCurrentLanguage(), "Korean");
    EXPECT_EQ(Title()->m_TextureOfLogo->Path(), "Textures/Logo/Android/Korean.png");
    // Literal Korean text is expected because comparing one lookup with another could pass in any
    // language.
    EXPECT_EQ(game::TextManager::Instance().GetLocalText(10094), "설정") << "the local texts are read again";
    EXPECT_EQ(game::TextManager::Instance().GetBundleText(1000), "확인") << "and the bundle texts";
    EXPECT_FALSE(GM().HasKey<game::UISetting>());
}
