#pragma once
// UILobby: the home screen between episodes. Its node is the strip of four pages (mission, lobby,
// room, gallery) that slides under the navigation bar; the lobby page shows the featured character
// with a speech bubble, the story button in the look of the next direction, the reward promised for a
// main episode and the one-time gems-for-an-advertisement button. Created once by the title screen
// and kept for the run: entering an episode hides it, coming back shows it, and every show runs the
// start-of-lobby sequence (tutorial, notices, attendance, event popups, the items just won).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "screens/LobbyRules.h"
#include "screens/UILobbyCharacter.h"
#include "screens/UILobbyPackageIcon.h"
#include "screens/UILobbyScript.h"
#include "shell/SLayer.h"
#include <vector>

namespace game {

class UILobby : public SLayer {
    QUILL_CLASS(UILobby, SLayer)
    QUILL_FIELDS(m_RootOfGUI, m_CharacterSlot, m_LobbyScript, m_RootOfLobbyScriptButton, m_RootOfStoryButtons,
        m_SpriteOfSceneNumbers, m_RootOfMainEpisodeReward, m_LabelOfReward, m_TargetDragDistance, m_DragSensitivity,
        m_LeftLimitX, m_RightLimitX, m_SpecialDealIcon, m_DatePackageIcon, m_RootOfOfferwallSale, button_offer_wall,
        m_RootOfMissionPage, m_RootOfRoomPage, m_RootOfGalleryPage)
    QUILL_METHODS(OnTouchEnterStory, OnTouchMission, OnTouchChangeCharacter, OnTouchLobbyScript, OnTouchOfferwall,
        OnPressBackground)
public:
    using kSTORY_BUTTON = lobby::kSTORY_BUTTON;
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (UpdateStoryButton, 0), (EnterStory, 1), (ShowMainButton, 2), (HideMainButton, 3),
        (CheckEpisodeReward, 4), (PlayLobbyBGM, 5), (UpdatePackageIcon, 6))

    /// Preference key whose presence means the one-time advertisement gems were taken.
    static constexpr std::string_view kOFFERWALL_KEY = "NgsekTzx235TazWbt";
    static constexpr int32_t kTEXT_MAIN_REWARD = 1520;
    static constexpr int32_t kTEXT_QUIT = 1035;

    engine::Ref<engine::Node> m_RootOfGUI;
    engine::Ref<UILobbyCharacter> m_CharacterSlot;
    engine::Ref<UILobbyScript> m_LobbyScript;
    engine::Ref<engine::Node> m_RootOfLobbyScriptButton;
    /// One root per kSTORY_BUTTON, in its order.
    std::vector<engine::Ref<engine::Node>> m_RootOfStoryButtons;
    /// Tens and units of the episode number on the Episode button.
    std::vector<engine::Ref<engine::Sprite>> m_SpriteOfSceneNumbers;
    engine::Ref<engine::Node> m_RootOfMainEpisodeReward;
    engine::Ref<engine::Label> m_LabelOfReward;
    /// A swipe step counts once it is this long (after the sensitivity divisor) and this flat.
    float m_TargetDragDistance { 5 };
    float m_DragSensitivity { 4 };
    int32_t m_LeftLimitX { lobby::kPOS_X_MISSION };
    int32_t m_RightLimitX { lobby::kPOS_X_GALLERY };
    /// The offer icons: no offer is assigned to them, so they keep their layout's look.
    engine::Ref<UILobbyPackageIcon> m_SpecialDealIcon;
    engine::Ref<UILobbyPackageIcon> m_DatePackageIcon;
    engine::Ref<engine::Node> m_RootOfOfferwallSale;
    engine::Ref<engine::Node> button_offer_wall;
    /// The empty pages of the strip that the neighbour screens are opened into.
    engine::Ref<engine::Node> m_RootOfMissionPage;
    engine::Ref<engine::Node> m_RootOfRoomPage;
    engine::Ref<engine::Node> m_RootOfGalleryPage;

    /// Pushes the top bar, the navigation bar and the neighbour pages; a new player goes straight
    /// into the first episode.
    void Initialization() override;
    /// The start-of-lobby sequence.
    void Show() override;
    void Hide() override;
    void Notify(const engine::EnumCode& code) override;
    void OnEscapeEvent() override;
    void DisposeObject() override;

    void OnTouchEnterStory();
    void OnTouchMission();
    void OnTouchChangeCharacter();
    void OnTouchLobbyScript();
    void OnTouchOfferwall();
    /// Releasing a press on the background puts the strip back on its page.
    void OnPress(bool isPressed);
    void OnPressBackground() { OnPress(false); }

    void SetLimitX(int32_t limitLeftX, int32_t limitRightX);
    /// Asks the story manager to enter the next episode; the lobby hides once it has started.
    void EnterStory();
    void UpdateStoryButton();
    /// The featured character and its bubble from the record and the tables.
    void UpdateCharacter();
    /// The one-time advertisement button shows until its reward was taken.
    void UpdateOfferwallButton();
    /// One step of a swipe (dx, dy after the sensitivity divisor).
    void LobbyDrag(float dx, float dy);
    kSTORY_BUTTON StoryButton() const { return m_StoryButton; }

protected:
    /// Follows the first touch for swipes.
    void Update() override;

private:
    void ShowCurrencySale();
    bool IsTouchBlocked() const;

    engine::Vec2 m_StartTouchPos {};
    engine::Ref<engine::Node> m_FirstTouchObject;
    bool m_IsShowNoticePopup { false };
    kSTORY_BUTTON m_StoryButton { kSTORY_BUTTON::Episode };
};

}
