#include "screens/GameRestart.h"
#include "engine/core/Log.h"
#include "shell/Installed.h"

namespace game {

void GameRestart::ReStartGame()
{
    if (GameRestart* restart = Installed<GameRestart>::Get())
        restart->ReStart();
    else
        engine::Log::Error("GameRestart::ReStartGame - no start scene runs the game; nothing restarts");
}

}
