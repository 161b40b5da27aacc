/*
 * Empties the shared hooks, so no handler outlives a restart.
 */
#include "screens/MetaHooks.h"

namespace game {

void MetaHooks::Clear()
{
    EnterReplay = {};
    EnterEnding = {};
    EnterGiftStory = {};
    EnterStory = {};
    ShowFavorEffect = {};
    HideLobby = {};
}

}
