#include "engine/ui/text/FontCache.h"
#include "engine/core/Log.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <unictype.h>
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

/// Faces are asked about code points at this size; what a face covers does not depend on the size.
constexpr int kCoverageProbeSize = 16;

}

std::vector<FallbackFace> fonts::DefaultFallbackChain()
{
    return {
        { { kNotoSansRegular, 0 }, { kNotoSansBold, 0 } },
        { { kNotoSansCjkRegular, kCjkKoreanIndex }, { kNotoSansCjkBold, kCjkKoreanIndex } },
        { { kNotoSansThaiRegular, 0 }, { kNotoSansThaiBold, 0 } },
        { { kNotoSansCjkRegular, kCjkSimplifiedChineseIndex }, { kNotoSansCjkBold, kCjkSimplifiedChineseIndex } },
    };
}

uint32_t FaceCoverage::Of(char32_t codePoint)
{
    auto it = m_Known.find(codePoint);
    if (it != m_Known.end())
        return it->second;
    uint32_t mask = 0;
    for (size_t i = 0; i < m_Fonts.size(); ++i)
        if (m_Fonts[i] && TTF_GlyphIsProvided32(m_Fonts[i], codePoint))
            mask |= uint32_t(1) << i;
    m_Known.emplace(codePoint, mask);
    return mask;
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
    m_Coverage.clear();
}

void FontCache::SetFallbackFaces(std::vector<FallbackFace> faces)
{
    if (faces == m_Fallbacks)
        return;
    m_Fallbacks = std::move(faces);
    m_Coverage.clear();
}

FaceCoverage& FontCache::CoverageOf(const FontFace& primary)
{
    auto it = m_Coverage.find(primary);
    if (it != m_Coverage.end())
        return *it->second;
    std::vector<TTF_Font*> fonts { Get(primary, kCoverageProbeSize) };
    for (const FallbackFace& f : m_Fallbacks) {
        if (fonts.size() == FaceCoverage::kMaxFaces)
            break;
        fonts.push_back(Get(f.Regular, kCoverageProbeSize));
    }
    return *m_Coverage.emplace(primary, std::make_unique<FaceCoverage>(std::move(fonts))).first->second;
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

bool FontCache::IsDrawnAsGlyph(char32_t cp)
{
    return cp > 0x20 && !(cp >= 0x7F && cp < 0xA0) && !uc_is_property_default_ignorable_code_point(ucs4_t(cp));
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
        if (!IsDrawnAsGlyph(char32_t(cp)))
            continue;
        if ((!font || !TTF_GlyphIsProvided32(font, cp)) && std::find(missing.begin(), missing.end(), cp) == missing.end())
            missing.push_back(cp);
    }
    return missing;
}

}
