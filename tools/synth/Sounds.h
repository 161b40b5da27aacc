#pragma once
// The game's interface sounds by name: the effects (one recipe each) and the two music loops.
#include "Synth.h"
#include <optional>
#include <string_view>

namespace synth {

/// The rendered sound of that name; none for an unknown name.
std::optional<Track> MakeSound(std::string_view name);

}
