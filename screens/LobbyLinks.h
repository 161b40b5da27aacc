#pragma once
// LobbyLinks: the doors from the lobby and its top bar to screens and operations that live elsewhere
// (the story manager's entry into an episode, the gained-items popup, the neighbour pages, the mail
// box, settings, shop, tutorial, attendance, endings). The game's assembly installs the one that
// answers them (Installed<LobbyLinks>); the Call… functions go through it, and while none is
// installed a door logs an error naming itself and does nothing, so the lobby still opens.
#include "data/DataManager.h"
#include "data/DirectionData.h"
#include "engine/scene/Node.h"
#include <functional>
#include <optional>
#include <string_view>

namespace game {

class LobbyLinks {
public:
    using Callback = std::function<void()>;
    virtual ~LobbyLinks() = default;

    /// Enters the next episode; `onStarted` runs once the episode has started (the lobby hides then).
    virtual void EnterStory(Callback onStarted) = 0;
    /// Shows a queue of gained items one at a time.
    virtual void ShowItemPopup(DataManager::ItemQueue queue) = 0;
    /// Takes the story manager's queue of rewards from the episode just finished; none when empty.
    virtual std::optional<DataManager::ItemQueue> TakeClearRewards() = 0;
    /// Opens one neighbour page (UIRoom, UIMission, UIDiary) as a child of its empty page of the strip.
    virtual void PushPage(std::string_view page, engine::Node* parent) = 0;
    /// Shows or hides the neighbour pages with the lobby.
    virtual void ShowPage(std::string_view page, bool visible) = 0;
    /// Opens a screen by the name of its class (UIMail, UISetting, UITutorial, UIEnding, UIMission …);
    /// `onClosed` runs when it closes (may be empty).
    virtual void OpenScreen(std::string_view screen, Callback onClosed) = 0;
    /// Opens the shop at one of its tabs ("ShowItem", "ShowPackage"); `onClosed` when it closes.
    virtual void OpenShop(std::string_view tab, Callback onClosed) = 0;
    /// Opens the special-episode selector with its direction.
    virtual void OpenSpecialSelector(const DirectionData& data) = 0;

    /// Each door of the installed links, or an error naming it when none is installed (a page whose
    /// screen is missing stays an empty page of the strip, silently; no rewards are taken then).
    static void CallEnterStory(Callback onStarted);
    static void CallShowItemPopup(DataManager::ItemQueue queue);
    static std::optional<DataManager::ItemQueue> CallTakeClearRewards();
    static void CallPushPage(std::string_view page, engine::Node* parent);
    static void CallShowPage(std::string_view page, bool visible);
    static void CallOpenScreen(std::string_view screen, Callback onClosed = {});
    static void CallOpenShop(std::string_view tab, Callback onClosed = {});
    static void CallOpenSpecialSelector(const DirectionData& data);
};

}
