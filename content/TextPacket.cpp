/*
 * The mark is cut from the body in place, before Report passes error and text on.
 */
#include "content/TextPacket.h"
#include <string_view>

namespace game {

void TextPacket::Deliver(const std::string& error, std::string body)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(body).starts_with(kByteOrderMark))
        body.erase(0, kByteOrderMark.size());
    Report(error, body);
}

}
