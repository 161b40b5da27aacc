#pragma once
// The download screen's art (Atlases/Bundle): the progress bar's track and fill, the card of the tips
// with its quill, and the shade that lets them read over the title picture.
#include "AtlasSheet.h"
#include <string>
#include <vector>

namespace tools {

/// Writes Atlases/Bundle.png and .json under `root`; false when they could not be written.
bool WriteBundleAtlas(const std::string& root);

}
