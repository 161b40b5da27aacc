#include "screens/ScreenHelpers.h"
#include "engine/core/Log.h"
#include "text/TextManager.h"
#include <fmt/format.h>

namespace game::screens {

namespace {

std::string FormatText(const std::string& pattern, int32_t code, std::string_view value, std::string_view where)
{
    try {
        return fmt::format(fmt::runtime(pattern), value);
    } catch (const fmt::format_error&) {
        engine::Log::Error("{} - text {} is not a format of one value: \"{}\"", where, code, pattern);
        return pattern;
    }
}

}

std::string FormatBundleText(int32_t code, std::string_view value, std::string_view where)
{
    return FormatText(TextManager::Instance().GetBundleText(code), code, value, where);
}

std::string FormatBundleText(int32_t code, int64_t value, std::string_view where)
{
    // The temporary string lives until the call returns, so the view stays valid.
    return FormatBundleText(code, std::string_view(std::to_string(value)), where);
}

}
