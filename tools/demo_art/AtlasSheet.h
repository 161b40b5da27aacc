#pragma once
// Packs generated pictures into one atlas sheet (a single column) and writes the sheet PNG and its
// sprite table (engine/ui/Atlas.h format) under a resource root.
#include "Canvas.h"
#include <string>
#include <vector>

namespace tools {

struct AtlasPiece {
    std::string Name;
    Canvas Picture;
    /// 9-slice border on all four sides in pixels; 0 for a simple sprite.
    int Border { 0 };
};

/// Where a sheet goes: the folder under the root, and the extension of its table. Resource atlases use
/// the defaults; content bundles keep theirs as "Atlas/<name>" with the table as ".asset".
struct AtlasPlace {
    std::string Folder { "Atlases" };
    std::string TableExtension { ".json" };
};

/// Writes root/folder/name + ".png" and the table; false when the sheet cannot be written. The table
/// names its sheet as "folder/name.png".
bool WriteAtlas(const std::string& root, const std::string& name, const std::vector<AtlasPiece>& pieces, const AtlasPlace& place = {});

}
