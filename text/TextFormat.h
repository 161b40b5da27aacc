#pragma once
// Texts of the tables with their {0}, {1} … filled in, for the screens that show counts, names and
// the download screen's messages.
#include "engine/core/Log.h"
#include "text/TextManager.h"
#include <fmt/format.h>
#include <string>

namespace game {

/// `format` with its places filled; a text that is not a valid format (a writer's slip) is logged with
/// its code and shown as it stands rather than breaking the screen.
template<class... A> std::string FormatText(int32_t code, const std::string& format, const A&... args)
{
    try {
        return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error&) {
        engine::Log::Error("FormatText - text {} does not take {} value(s): \"{}\"", code, sizeof...(A), format);
        return format;
    }
}

/// The bundle text `code` with its places filled.
template<class... A> std::string FormatBundleText(int32_t code, const A&... args)
{
    return FormatText(code, TextManager::Instance().GetBundleText(code), args...);
}

/// The local text `code` with its places filled.
template<class... A> std::string FormatLocalText(int32_t code, const A&... args)
{
    return FormatText(code, TextManager::Instance().GetLocalText(code), args...);
}

}
