#pragma once
// How large each kind of content may be. Every bound is far above anything a real episode, table or
// picture reaches (the demo's largest script is 46 KB, its largest picture 0.8 MB), so only a damaged
// or hostile file meets one; it is then refused with a message naming it instead of being read whole.
#include <cstddef>
#include <string_view>

namespace game {

/// The bytes an asset may have, by its kind as its path tells it (a bundle entry or a resource-folder
/// path, with its extension): episode scripts, templates, text tables, tables, pictures, sounds, videos.
std::size_t MaxContentBytes(std::string_view assetPath);

/// Steps an episode script may have; the longest demo episode has fewer than 200.
inline constexpr std::size_t kMAX_EPISODE_STEPS = 20000;

}
