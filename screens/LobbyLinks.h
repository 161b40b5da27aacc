#pragma once
// LobbyLinks: the doors from the lobby and its top bar to screens and operations that live elsewhere
// (the story manager's entry into an episode, the gained-items popup, the neighbour pages, the mail
// box, settings, shop, tutorial, attendance, endings). Each is one named function, set once at start
// (or by a test); an unset door logs an error naming itself and does nothing, so the lobby still opens.
#include "data/DataManager.h"
#include "data/DirectionData.h"
#include "engine/scene/Node.h"
#include <functional>
#include <optional>
#include <string_view>

namespace game {

struct LobbyLinks {
    using Callback = std::function<void()>;

    /// Enters the next episode; `onStarted` runs once the episode has started (the lobby hides then).
    static inline std::function<void(Callback onStarted)> EnterStory;
    /// Shows a queue of gained items one at a time.
    static inline std::function<void(DataManager::ItemQueue queue)> ShowItemPopup;
    /// Takes the story manager's queue of rewards from the episode just finished; none when empty.
    static inline std::function<std::optional<DataManager::ItemQueue>()> TakeClearRewards;
    /// Opens one neighbour page (UIRoom, UIMission, UIDiary) as a child of its empty page of the strip.
    static inline std::function<void(std::string_view page, engine::Node* parent)> PushPage;
    /// Shows or hides the neighbour pages with the lobby.
    static inline std::function<void(std::string_view page, bool visible)> ShowPage;
    /// Opens a screen by the name of its class (UIMail, UISetting, UITutorial, UIEnding, UIMission …);
    /// `onClosed` runs when it closes (may be empty).
    static inline std::function<void(std::string_view screen, Callback onClosed)> OpenScreen;
    /// Opens the shop at one of its tabs ("ShowItem", "ShowPackage"); `onClosed` when it closes.
    static inline std::function<void(std::string_view tab, Callback onClosed)> OpenShop;
    /// Opens the special-episode selector with its direction.
    static inline std::function<void(const DirectionData& data)> OpenSpecialSelector;

    /// Each door, or an error naming it when unset.
    static void CallEnterStory(Callback onStarted);
    static void CallShowItemPopup(DataManager::ItemQueue queue);
    static void CallPushPage(std::string_view page, engine::Node* parent);
    static void CallShowPage(std::string_view page, bool visible);
    static void CallOpenScreen(std::string_view screen, Callback onClosed = {});
    static void CallOpenShop(std::string_view tab, Callback onClosed = {});
    static void CallOpenSpecialSelector(const DirectionData& data);
    /// Unsets every door (the game's restart, tests).
    static void Reset();
};

}
