#include "screens/LobbyLinks.h"
#include "engine/core/Log.h"
#include "shell/Installed.h"

namespace game {

namespace {
LobbyLinks* Links(const char* door)
{
    LobbyLinks* links = Installed<LobbyLinks>::Get();
    if (!links && door)
        engine::Log::Error("LobbyLinks::{} - not connected", door);
    return links;
}
}

void LobbyLinks::CallEnterStory(Callback onStarted)
{
    if (LobbyLinks* links = Links("EnterStory"))
        links->EnterStory(std::move(onStarted));
}

void LobbyLinks::CallShowItemPopup(DataManager::ItemQueue queue)
{
    if (LobbyLinks* links = Links("ShowItemPopup"))
        links->ShowItemPopup(std::move(queue));
}

std::optional<DataManager::ItemQueue> LobbyLinks::CallTakeClearRewards()
{
    LobbyLinks* links = Links(nullptr);
    return links ? links->TakeClearRewards() : std::nullopt;
}

void LobbyLinks::CallPushPage(std::string_view page, engine::Node* parent)
{
    if (LobbyLinks* links = Links(nullptr))
        links->PushPage(page, parent);
}

void LobbyLinks::CallShowPage(std::string_view page, bool visible)
{
    if (LobbyLinks* links = Links(nullptr))
        links->ShowPage(page, visible);
}

void LobbyLinks::CallOpenScreen(std::string_view screen, Callback onClosed)
{
    if (LobbyLinks* links = Installed<LobbyLinks>::Get())
        links->OpenScreen(screen, std::move(onClosed));
    else
        engine::Log::Error("LobbyLinks::OpenScreen - not connected ({})", screen);
}

void LobbyLinks::CallOpenShop(std::string_view tab, Callback onClosed)
{
    if (LobbyLinks* links = Links("OpenShop"))
        links->OpenShop(tab, std::move(onClosed));
}

void LobbyLinks::CallOpenSpecialSelector(const DirectionData& data)
{
    if (LobbyLinks* links = Links("OpenSpecialSelector"))
        links->OpenSpecialSelector(data);
}

}
