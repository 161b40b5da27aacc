#include "story_engine/VNScriptReader.h"
#include "engine/core/Log.h"
#include "shell/ContentLimits.h"

namespace game {

namespace {

template<class T> std::optional<std::vector<T>> ReadArray(std::string_view text, std::string_view name, std::string_view operation)
{
    std::vector<T> rows;
    std::string error;
    if (!engine::FastReadRecordArray(text, rows, &error)) {
        engine::Log::Error("VNScriptReader::{} - {}: {}", operation, name, error);
        return std::nullopt;
    }
    return rows;
}

}

std::optional<std::vector<VNStoryData>> VNScriptReader::ReadEpisode(std::string_view text, std::string_view name)
{
    if (text.empty())
        return std::nullopt;
    auto steps = ReadArray<VNStoryData>(text, name, "ReadEpisode");
    if (steps && steps->size() > kMAX_EPISODE_STEPS) {
        engine::Log::Error("VNScriptReader::ReadEpisode - {}: {} steps, more than the {} an episode may have", name, steps->size(), kMAX_EPISODE_STEPS);
        return std::nullopt;
    }
    return steps;
}

std::optional<std::vector<VNSelectData>> VNScriptReader::ReadSelectTable(std::string_view text, std::string_view name)
{
    if (text.empty())
        return std::vector<VNSelectData> {};
    return ReadArray<VNSelectData>(text, name, "ReadSelectTable");
}

}
