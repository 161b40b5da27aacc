#include "shell/Initialization.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "text/TextManager.h"

namespace game {

QUILL_REGISTER_COMPONENT(Initialization)

void Initialization::Awake()
{
    GameManager::Instance()->Initialization(kTAG::UIRoot, kWIDTH, kHEIGHT, GameManager::kORIENTATION::Portrait);
    PoolManager::Instance()->Initialization(kTAG::UIRoot);
    DefaultInit();
    StartGame();
}

void Initialization::DefaultInit()
{
    TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true);
}

void Initialization::StartGame()
{
}

void Initialization::ReStart()
{
    engine::Ref<Initialization> self(this);
    GameManager::Instance()->Clear([self] {
        if (!self)
            return;
        PoolManager::Instance()->Clear();
        self->DefaultInit();
        self->StartGame();
    });
}

}
