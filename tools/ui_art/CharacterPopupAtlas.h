#pragma once
// The button looks of the character popup's custom buttons (SpriteManager's bt_* names).
#include <string>

namespace tools {

/// Writes Atlases/CharacterPopup under `root`; false when the sheet cannot be written.
bool WriteCharacterPopupAtlas(const std::string& root);

}
