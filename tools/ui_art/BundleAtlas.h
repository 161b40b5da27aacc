#pragma once
// The download screen's art (Atlases/Bundle): the progress bar's track and fill, the card of the tips
// with its quill, and the shade that lets them read over the title picture; and the content's item
// icons (Atlas/Item of the atlas bundle), the same pictures as the choices' icons.
#include "AtlasSheet.h"
#include <string>
#include <vector>

namespace tools {

/// Writes Atlases/Bundle.png and .json under `root`; false when they could not be written.
bool WriteBundleAtlas(const std::string& root);

/// Writes the content's item icons (Atlas/Item.png and .asset under the atlas bundle's folder
/// `bundleRoot`): the pieces of `icons` named by an item code, which the gained-item effect and the
/// mail rewards read from the bundle.
bool WriteItemAtlas(const std::string& bundleRoot, const std::vector<AtlasPiece>& icons);

}
