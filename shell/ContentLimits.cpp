#include "shell/ContentLimits.h"

namespace game {

namespace {
constexpr std::size_t kMiB = std::size_t(1) << 20;
}

std::size_t MaxContentBytes(std::string_view path)
{
    auto ends = [&](std::string_view suffix) { return path.ends_with(suffix); };
    auto has = [&](std::string_view part) { return path.find(part) != std::string_view::npos; };
    if (ends(".json")) {
        if (has("Scripts/Story/"))
            return 8 * kMiB;
        if (has("Prefabs/"))
            return 4 * kMiB;
        return 16 * kMiB; // tables and text tables

    }
    if (ends(".png"))
        return 32 * kMiB;
    if (ends(".ogg") || ends(".wav"))
        return 64 * kMiB;
    if (ends(".mp4"))
        return 256 * kMiB;
    return 16 * kMiB;
}

}
