#pragma once
// The Item atlas of the Atlas bundle: one icon per item code of the item table, shown by the gained-
// items popup, the mail rewards and the currency effects.
#include "AtlasSheet.h"
#include <string>
#include <vector>

namespace tools {

/// Writes Atlas/Item.png + .asset under `bundles`/atlas: the currency and gift icons among `icons`
/// (pieces named by item code) and a framed picture card per illustration item; false when the sheet
/// cannot be written.
bool WriteItemAtlas(const std::string& bundles, const std::vector<AtlasPiece>& icons);

}
