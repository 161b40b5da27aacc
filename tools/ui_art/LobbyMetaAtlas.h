#pragma once
// The art of the mail box, the mission page and the attendance popup (Atlases/LobbyMeta).
#include <string>

namespace tools {

/// Writes Atlases/LobbyMeta.png and .json under `root`; false when they could not be written.
bool WriteLobbyMetaAtlas(const std::string& root);

}
