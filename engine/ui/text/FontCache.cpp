#include "engine/ui/text/FontCache.h"
#include "engine/core/Log.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <unistr.h>

namespace engine {

namespace {

bool EnsureTtf()
{
    if (TTF_WasInit() || TTF_Init() == 0)
        return true;
    Log::Error("FontCache: TTF_Init failed: {}", TTF_GetError());
    return false;
}

}

FontCache::FontCache() = default;

FontCache::~FontCache()
{
    // After TTF_Quit the fonts' FreeType library is gone and closing them would touch freed memory;
    // the process is ending then anyway.
    if (!TTF_WasInit())
        return;
    for (auto& [key, entry] : m_Fonts)
        if (entry.Owned)
            TTF_CloseFont(entry.Font);
}

FontCache& FontCache::Shared()
{
    // Never destroyed: labels of static scenes may still hold fonts while statics are torn down.
    static FontCache* cache = new FontCache();
    return *cache;
}

void FontCache::SetDefaultFace(FontFace face)
{
    m_Default = std::move(face);
    // Stand-ins chosen for missing files pointed at the old default.
    std::erase_if(m_Fonts, [](const auto& item) { return !item.second.Owned; });
}

TTF_Font* FontCache::Open(const FontFace& face, int pixelSize, int style)
{
    if (!EnsureTtf())
        return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(face.Path.c_str(), pixelSize, face.Index);
    if (font)
        TTF_SetFontStyle(font, style);
    return font;
}

TTF_Font* FontCache::Get(const FontFace& face, int pixelSize, int style)
{
    pixelSize = std::clamp(pixelSize, 1, 1000);
    Key key { face, pixelSize, style };
    if (auto it = m_Fonts.find(key); it != m_Fonts.end())
        return it->second.Font;
    if (TTF_Font* font = Open(face, pixelSize, style)) {
        m_Fonts[key] = { font, true };
        return font;
    }
    bool first = m_Reported.insert(face).second;
    TTF_Font* fallback = nullptr;
    if (face != m_Default) {
        if (first)
            Log::Error("FontCache: cannot open font '{}' face {} ({}); using '{}' instead", face.Path, face.Index,
                TTF_GetError(), m_Default.Path);
        fallback = Get(m_Default, pixelSize, style);
    } else if (first)
        Log::Error("FontCache: cannot open the default font '{}' face {} ({}); text is not drawn", face.Path,
            face.Index, TTF_GetError());
    // A missing file is only looked for once; later labels get the stand-in directly.
    m_Fonts[key] = { fallback, false };
    return fallback;
}

bool FontCache::CanOpen(const FontFace& face)
{
    if (!EnsureTtf())
        return false;
    TTF_Font* font = TTF_OpenFontIndex(face.Path.c_str(), 8, face.Index);
    if (font)
        TTF_CloseFont(font);
    return font != nullptr;
}

std::vector<char32_t> FontCache::MissingGlyphs(TTF_Font* font, std::string_view utf8)
{
    std::vector<char32_t> missing;
    auto s = reinterpret_cast<const uint8_t*>(utf8.data());
    size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        ucs4_t cp = 0;
        int len = u8_mbtouc(&cp, s + i, n - i);
        i += size_t(len > 0 ? len : 1);
        // Spaces, controls and joiners are not drawn as glyphs; fonts often leave them out.
        if (cp <= 0x20 || cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E)
            continue;
        if ((!font || !TTF_GlyphIsProvided32(font, cp)) && std::find(missing.begin(), missing.end(), cp) == missing.end())
            missing.push_back(cp);
    }
    return missing;
}

}
