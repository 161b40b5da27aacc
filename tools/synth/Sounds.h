#pragma once
// Every sound the synthesiser can make, by name: the interface effects, the music loops (interface and
// story) and the story's sound effects, each a recipe in its own book.
#include "Synth.h"
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace synth {

using RecipeBook = std::map<std::string_view, std::function<Track()>>;

/// The interface effects (`kSFX` members and "TOASTSTING").
const RecipeBook& InterfaceEffects();
/// The music loops: the interface's TITLE and LOBBY and the story's bgm_* themes.
const RecipeBook& MusicLoops();
/// The story's sound effects (sfx_*): doors, weather, the sea, the phone, the cat.
const RecipeBook& StoryEffects();

/// The rendered sound of that name from any book; none for an unknown name.
std::optional<Track> MakeSound(std::string_view name);

}
