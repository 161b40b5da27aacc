#pragma once
// StoryLinks: the screens outside the story that an episode's flow opens or tells something — the
// name popup, the gained-items popup, the ending illustration, the store review, the lobby, the diary
// after a replay, the top bar and the room. Those screens are built elsewhere; whoever builds one
// connects its entry here at start-up. An entry left empty is logged once per call and the flow goes
// on as if the screen had closed at once, so an episode never stalls on a missing screen.
#include "data/ItemData.h"
#include <cstdint>
#include <functional>
#include <queue>
#include <string_view>

namespace game {

struct StoryLinks {
    using Done = std::function<void()>;

    /// Push the name popup (UIInputName); call `closed` when it closes with a name.
    std::function<void(Done closed)> m_ShowInputName;
    /// Push the gained-items popup (UIItemPopup) with `items`; call `closed` when it closes.
    std::function<void(std::queue<ItemQtyData> items, Done closed)> m_ShowItemPopup;
    /// Push the ending illustration (UIEndingIllust) of character `characterCode`.
    std::function<void(int32_t characterCode)> m_ShowEndingIllust;
    /// Ask for a store review (AppReviewManager::RequestReview); call `reported` when it reports back.
    std::function<void(Done reported)> m_RequestReview;
    /// Show the lobby page (UILobby, UILobbyNav ShowLobby; the room when its info layer is open).
    std::function<void()> m_ShowLobby;
    /// After a replay: show the diary illustration screen, the diary and the lobby again.
    std::function<void()> m_ShowReplayScreens;
    /// The top bar's ShowMenuButton (leaving an episode) and ShowSettingButton (the episode logo).
    std::function<void()> m_ShowTopBarMenu;
    std::function<void()> m_ShowTopBarSetting;
    /// The room screen's UpdateThumbnail after a recorded clear.
    std::function<void()> m_UpdateRoomThumbnail;

    /// Runs `link` with `args`, or logs that `name` is not connected and runs `fallback`.
    template<class F, class... A> static void Call(std::string_view name, const F& link, const Done& fallback, A&&... args)
    {
        if (link) {
            link(std::forward<A>(args)...);
            return;
        }
        LogMissing(name);
        if (fallback)
            fallback();
    }
    static void LogMissing(std::string_view name);
};

}
