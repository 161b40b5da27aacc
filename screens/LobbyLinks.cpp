/*
 * Forwards the lobby's calls to handlers stored in static std::function members. Most wrappers
 * share CallOr, which logs an unset door; CallPushPage and CallShowPage stay silent instead.
 */
#include "screens/LobbyLinks.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// `name` is passed because a std::function cannot tell which door it is.
template<class F, class... A> void CallOr(const F& door, const char* name, A&&... args)
{
    if (door)
        door(std::forward<A>(args)...);
    else
        engine::Log::Error("LobbyLinks::{} - not connected", name);
}
}

void LobbyLinks::CallEnterStory(Callback onStarted) { CallOr(EnterStory, "EnterStory", std::move(onStarted)); }
void LobbyLinks::CallShowItemPopup(DataManager::ItemQueue queue) { CallOr(ShowItemPopup, "ShowItemPopup", std::move(queue)); }

void LobbyLinks::CallPushPage(std::string_view page, engine::Node* parent)
{
    // A page whose screen is not part of the game yet stays an empty page of the strip.
    if (PushPage)
        PushPage(page, parent);
}

void LobbyLinks::CallShowPage(std::string_view page, bool visible)
{
    if (ShowPage)
        ShowPage(page, visible);
}

void LobbyLinks::CallOpenScreen(std::string_view screen, Callback onClosed)
{
    // One door serves many screens, so the error adds the one asked for. `onClosed` does not run
    // when the door is unset.
    if (OpenScreen)
        OpenScreen(screen, std::move(onClosed));
    else
        engine::Log::Error("LobbyLinks::OpenScreen - not connected ({})", screen);
}

void LobbyLinks::CallOpenShop(std::string_view tab, Callback onClosed) { CallOr(OpenShop, "OpenShop", tab, std::move(onClosed)); }
void LobbyLinks::CallOpenSpecialSelector(const DirectionData& data) { CallOr(OpenSpecialSelector, "OpenSpecialSelector", data); }

void LobbyLinks::Reset()
{
    // A new door must be added here, or its handler survives a reset. TakeClearRewards has no
    // wrapper: callers must test it, since calling an empty std::function throws.
    EnterStory = {};
    ShowItemPopup = {};
    TakeClearRewards = {};
    PushPage = {};
    ShowPage = {};
    OpenScreen = {};
    OpenShop = {};
    OpenSpecialSelector = {};
}

}
