#include "text/Nfc.h"
#include <cstdlib>
#include <uninorm.h>

namespace game {

std::string ToNfc(std::string_view utf8)
{
    size_t length = 0;
    uint8_t* normal = u8_normalize(UNINORM_NFC, reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), nullptr, &length);
    if (!normal)
        return std::string(utf8);
    std::string out(reinterpret_cast<const char*>(normal), length);
    std::free(normal);
    return out;
}

}
