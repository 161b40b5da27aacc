#pragma once
// StoryLinks: the screens outside the story that an episode's flow opens, tells something or asks —
// the name popup, the gained-items popup, the ending illustration, the store review, the lobby, the
// diary after a replay, the top bar, the room, and the character popup's hint offer over a choice.
// Those screens are built elsewhere; the game's assembly installs the one that answers
// (Installed<StoryLinks>). While none is installed, each call is logged once per call and the flow
// goes on as if the screen had closed at once, so an episode never stalls on a missing screen.
#include "data/CommonData.h"
#include <cstdint>
#include <functional>
#include <queue>
#include <string_view>

namespace game {

class StoryLinks {
public:
    using Done = std::function<void()>;
    virtual ~StoryLinks() = default;

    /// Push the name popup (UIInputName); call `closed` when it closes with a name.
    virtual void ShowInputName(Done closed) = 0;
    /// Push the gained-items popup (UIItemPopup) with `items`; call `closed` when it closes.
    virtual void ShowItemPopup(std::queue<ItemQtyData> items, Done closed) = 0;
    /// Push the ending illustration (UIEndingIllust) of character `characterCode`.
    virtual void ShowEndingIllust(int32_t characterCode) = 0;
    /// Ask for a store review (AppReviewManager::RequestReview); call `reported` when it reports back.
    virtual void RequestReview(Done reported) = 0;
    /// Show the lobby page (UILobby, UILobbyNav ShowLobby; the room when its info layer is open).
    virtual void ShowLobby() = 0;
    /// After a replay: show the diary illustration screen, the diary and the lobby again.
    virtual void ShowReplayScreens() = 0;
    /// The top bar's ShowMenuButton (leaving an episode) and ShowSettingButton (the episode logo).
    virtual void ShowTopBarMenu() = 0;
    virtual void ShowTopBarSetting() = 0;
    /// The room screen's UpdateThumbnail after a recorded clear.
    virtual void UpdateRoomThumbnail() = 0;
    /// A choice's hint button with no hint left: where the player goes for hints (the character
    /// popup's hint offer).
    virtual void OfferHints() = 0;
    /// Whether a screen outside the story holds a choice's countdown now (the hint offer).
    virtual bool IsChoiceHeld() = 0;

    /// The installed links; null, with a warning that `name` is not connected, when none is.
    static StoryLinks* Get(std::string_view name);
};

}
