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

/// Writes root + "/Atlases/" + name + ".png" and ".json"; false when the sheet cannot be written.
bool WriteAtlas(const std::string& root, const std::string& name, const std::vector<AtlasPiece>& pieces);

}
