#include "AtlasSheet.h"
#include <algorithm>
#include <fstream>

namespace tools {

bool WriteAtlas(const std::string& root, const std::string& name, const std::vector<AtlasPiece>& pieces, const AtlasPlace& place)
{
    // Shelf packing in one column: the sheets are small and need nothing cleverer.
    int sheetW = 0, sheetH = 0;
    for (auto& p : pieces) {
        sheetW = std::max(sheetW, p.Picture.Width());
        sheetH += p.Picture.Height() + 2;
    }
    Canvas sheet(sheetW, sheetH);
    const std::string base = place.Folder + "/" + name;
    std::string table = "{\n  \"sheet\": \"" + base + ".png\",\n  \"sprites\": {\n";
    int y = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto& p = pieces[i];
        sheet.Blit(p.Picture, 0, y);
        table += "    \"" + p.Name + "\": [0, " + std::to_string(y) + ", " + std::to_string(p.Picture.Width()) + ", "
            + std::to_string(p.Picture.Height());
        if (p.Border)
            for (int k = 0; k < 4; ++k)
                table += ", " + std::to_string(p.Border);
        table += i + 1 < pieces.size() ? "],\n" : "]\n";
        y += p.Picture.Height() + 2;
    }
    table += "  }\n}\n";
    if (!sheet.SavePng(root + "/" + base + ".png"))
        return false;
    std::ofstream out(root + "/" + base + place.TableExtension);
    out << table;
    return bool(out);
}

}
