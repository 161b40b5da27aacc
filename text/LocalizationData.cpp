/*
 * Finds the text code of a language's display name in a fixed table, by exact, case-sensitive
 * match. A newly supported language needs a row here as well.
 */
#include "text/LocalizationData.h"
#include <utility>

namespace game {

int32_t LocalizationData::DisplayNameTextCode(std::string_view language)
{
    static constexpr std::pair<std::string_view, int32_t> kCodes[] = {
        { "Korean", 10071 }, { "English", 10072 }, { "Spanish", 10075 }, { "German", 10077 }, { "French", 10078 },
        { "Indonesian", 10079 }, { "Portuguese", 10081 }, { "Thai", 10082 }, { "Chinese", 10083 },
    };
    for (auto& [name, code] : kCodes)
        if (name == language)
            return code;
    return 0;
}

}
