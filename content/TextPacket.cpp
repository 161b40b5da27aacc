#include "content/TextPacket.h"
#include <string_view>

namespace game {

void TextPacket::DisposePacket()
{
    RequestPacket::DisposePacket();
    m_Result = nullptr;
}

void TextPacket::Deliver(const std::string& error, std::string body)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(body).starts_with(kByteOrderMark))
        body.erase(0, kByteOrderMark.size());
    // A copy, so a callback that disposes this packet does not destroy the function it runs in.
    if (auto result = m_Result)
        result(error, body);
}

}
