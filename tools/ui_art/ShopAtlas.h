#pragma once
// The atlas bundle's interface pictures: the shop's pictures per language (Atlas/Shop_<Language>: the
// event popups' pictures, with their headline written in that language) and the item icons by item
// code (Atlas/Item: the gained-items popup, the mail rewards, the flying "+N" of the counters).
#include "AtlasSheet.h"
#include <string>
#include <vector>

namespace tools {

/// Writes atlas/Atlas/Shop_<Language>.png and .asset under `bundles` (the build's generated bundle
/// folders) for each of the game's nine languages; false when a font is missing or a sheet cannot be
/// written.
bool WriteShopAtlases(const std::string& bundles);
/// Writes atlas/Atlas/Item.png and .asset under `bundles`: the pieces of `icons` named by an item code
/// (the currency and gift icons the choice screens draw too) and a framed picture for each
/// illustration item (401-410); false when the sheet cannot be written.
bool WriteItemAtlas(const std::string& bundles, const std::vector<AtlasPiece>& icons);

}
