#pragma once
// The lobby's interface atlas (Atlases/Lobby): story buttons, speech bubble, top and navigation bars,
// currency icons, badges, the change-character sign and the digit sprites of the episode number.
#include <string>

namespace tools {

/// Writes Atlases/Lobby.png and .json under `root`; false when it could not be written.
bool WriteLobbyAtlas(const std::string& root);

}
