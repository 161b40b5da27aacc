#include "content/BytesPacket.h"

namespace game {

void BytesPacket::DisposePacket()
{
    RequestPacket::DisposePacket();
    m_Result = nullptr;
}

void BytesPacket::Deliver(const std::string& error, std::string body)
{
    // A copy, so a callback that disposes this packet does not destroy the function it runs in.
    if (auto result = m_Result)
        result(error, std::move(body));
}

}
