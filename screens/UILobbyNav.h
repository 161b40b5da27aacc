#pragma once
// UILobbyNav: the navigation bar under the lobby's strip of four pages (mission, lobby, room, gallery).
// It knows which page is centred, moves the strip (the lobby layer's node) to a page with a short
// tween while touches are ignored, keeps the strip's limits in step with the locked pages, and holds
// the daily free-gems button. Pushed by the lobby; never the top layer, never takes the back key.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "screens/LobbyRules.h"
#include "screens/UILobbyNavButton.h"
#include "screens/UIRewardedAd.h"
#include "shell/SLayer.h"
#include <map>
#include <vector>

namespace game {

class UILobbyNav : public SLayer {
    QUILL_CLASS(UILobbyNav, SLayer)
    QUILL_FIELDS(m_ArrayOfNavButton, m_RewardedAd, m_RootOfBar)
public:
    using kSTATE = lobby::kPAGE;
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (CheckGallery, 0), (CheckLobby, 1), (CheckMission, 2), (CheckRoom, 3),
        (ShowGallery, 4), (ShowLobby, 5), (ShowMission, 6), (ShowRoom, 7), (ResetMove, 8), (UpdateMissionDT, 9),
        (UpdateLockState, 10), (UpdateNewIllust, 11))

    static constexpr float kTWEEN_DURATION = 0.25f;
    static constexpr float kRESET_DURATION = 0.1f;

    /// The four buttons in page order.
    std::vector<engine::Ref<UILobbyNavButton>> m_ArrayOfNavButton;
    engine::Ref<UIRewardedAd> m_RewardedAd;
    /// The bar itself, kept clear of a screen notch.
    engine::Ref<engine::Node> m_RootOfBar;

    void Initialization() override;
    /// The layer, the badges, the lock state and the free-gems button.
    void Show() override;
    void Notify(const engine::EnumCode& code) override;
    /// For the Check… codes: whether that page is centred.
    bool CheckResult(const engine::EnumCode& code) override;
    void DisposeObject() override { SLayer::DisposeObject(); }

    kSTATE STATE() const { return m_State; }
    UILobbyNavButton* Button(kSTATE state) const;
    /// Centres `state`: sound, button looks, the strip's move, the lobby's main buttons.
    void ShowState(kSTATE state);
    /// Moves the strip back to the centred page.
    void ResetMove() { MoveToState(m_State, kRESET_DURATION); }
    /// Room, then gallery lock, and the strip's limits that follow from them.
    void UpdateLockState();

private:
    void MoveToState(kSTATE state, float duration);

    std::map<kSTATE, engine::Ref<UILobbyNavButton>> m_DicOfNavButton;
    kSTATE m_State { kSTATE::Lobby };
};

}
