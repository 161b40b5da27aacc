#pragma once
// Writing a Track as a canonical 16-bit PCM mono WAV file (RIFF header written by hand).
#include "Synth.h"
#include <filesystem>

namespace synth {

/// False (and a message on stderr) when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Track& track);

}
