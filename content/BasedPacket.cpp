/*
 * Drops or calls a packet's progress callback; unset, reports do nothing.
 */
#include "content/BasedPacket.h"

namespace game {

void BasedPacket::DisposePacket() { m_OnProgress = nullptr; }

void BasedPacket::InvokeProgress(float progress) const
{
    if (m_OnProgress)
        m_OnProgress(progress);
}

}
