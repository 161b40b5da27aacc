#pragma once
// Reads the story's two script files from their JSON text: an episode script ("Scripts/Story/" + the
// episode's file) into its steps, and the choice table ("Scripts/SELECT") into its answers. The caller
// brings the text (from a bundle or the resource folder) and the file's name for error messages.
#include "story_engine/VNSelectData.h"
#include "story_engine/VNStoryData.h"
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class VNScriptReader {
public:
    /// The steps of an episode in file order. Nothing for an empty text (a missing episode, not
    /// logged) and for a text that is not an array of step objects (logged with the file's name and the
    /// line and column, or the element and member, where it breaks).
    static std::optional<std::vector<VNStoryData>> ReadEpisode(std::string_view text, std::string_view name);

    /// The answers of every choice in table order. An empty text is an empty table; a malformed one
    /// gives nothing and is logged like an episode.
    static std::optional<std::vector<VNSelectData>> ReadSelectTable(std::string_view text, std::string_view name);
};

}
