#pragma once
// Atlas: a PNG sheet and a JSON table of the sprite rectangles on it, loaded from the resource folder
// by name and cached by name for the whole run. "Atlases/Demo" (or "Atlases/Demo.json") reads
//   { "sheet": "Atlases/Demo.png",                        optional; default: the name + ".png"
//     "sprites": { "button": [x, y, w, h],                sheet pixels, origin top-left
//                  "frame":  [x, y, w, h, l, t, r, b] } } plus 9-slice borders in pixels
// A missing or malformed atlas is logged once with its name and yields null.
#include "engine/core/Math.h"
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AtlasSprite {
    Rect Frame;                       ///< sheet pixels, origin top-left
    float Left { 0 }, Top { 0 }, Right { 0 }, Bottom { 0 };   ///< 9-slice borders, sheet pixels
    bool HasBorder() const { return Left > 0 || Top > 0 || Right > 0 || Bottom > 0; }
};

class Atlas {
public:
    /// The atlas of that name, loaded on first use; null (logged once) if it is missing or malformed.
    /// Atlases live until ClearCache, so the pointer may be kept.
    static const Atlas* Load(std::string_view name);
    /// Keeps an atlas made in code (one parsed from a content bundle) under its name, replacing one of
    /// that name; sprites naming it find it like a loaded one. Lives until ClearCache.
    static const Atlas* Add(std::unique_ptr<Atlas> atlas);
    /// The atlas of that name if it is already held (loaded or added); null without loading anything.
    static const Atlas* Held(std::string_view name);
    /// Forgets every atlas (tests; a content reload); bumps Generation so holders look again.
    static void ClearCache();
    static uint32_t Generation();
    /// Parses an atlas table; null with `error` set when malformed.
    static std::unique_ptr<Atlas> Parse(std::string_view name, std::string_view json, std::string& error);

    const std::string& Name() const { return m_Name; }
    /// Resource path of the sheet picture, for the TextureCache.
    const std::string& SheetPath() const { return m_Sheet; }
    /// The sprite of that name, or null.
    const AtlasSprite* Find(std::string_view sprite) const;
    size_t SpriteCount() const { return m_Sprites.size(); }

private:
    std::string m_Name;
    std::string m_Sheet;
    std::map<std::string, AtlasSprite, std::less<>> m_Sprites;
};

}
