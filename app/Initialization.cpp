#include "app/Initialization.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

QUILL_REGISTER_COMPONENT(Initialization)

void Initialization::Awake()
{
    m_Assembly = std::make_unique<GameAssembly>();
    m_Assembly->Start();
}

void Initialization::OnDestroy() { m_Assembly.reset(); }

void Initialization::ReStart()
{
    if (m_Assembly)
        m_Assembly->ReStart();
}

}
