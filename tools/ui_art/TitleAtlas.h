#pragma once
// The title screen's art and the settings atlas: Textures/Title/Title.png (720 × 1560), the logos
// Textures/Logo/Android/Korean.png and English.png, and Atlases/Setting (+ .json) with the switches,
// slider, language slots, the gear button, the tutorial's finger and the consent popup's seal.
#include <string>

namespace tools {

/// Writes the pictures under `root`; false (reported on stderr) when one could not be written.
bool WriteTitleArt(const std::string& root);

}
