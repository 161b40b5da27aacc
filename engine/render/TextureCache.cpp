#include "engine/render/TextureCache.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <fmt/format.h>
#include <png.h>

namespace engine {

namespace {
/// Pictures handed over in memory (AddPicture), shared by every renderer's cache.
std::map<std::string, std::string, std::less<>>& Pictures()
{
    static std::map<std::string, std::string, std::less<>> pictures;
    return pictures;
}

bool IsOpaque(SDL_Surface* s)
{
    // Decode() made it ARGB8888: alpha is the top byte of each pixel.
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff)
                return false;
    }
    return true;
}

bool IsPng(std::string_view bytes) { return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0; }

// PNG straight into ARGB8888 with libpng's simplified reader: one pass and one picture in memory,
// where SDL_image would decode to RGBA and a conversion would copy every pixel again (pictures are
// decoded while the first frame waits for them).
SDL_Surface* DecodePng(std::string_view bytes, std::string& error)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return nullptr;
    }
    if (image.width > TextureCache::kMaxPictureSide || image.height > TextureCache::kMaxPictureSide
        || uint64_t(image.width) * image.height > TextureCache::kMaxPicturePixels) {
        error = fmt::format("the picture claims {} x {} pixels, more than a picture may have ({} a side, {} in all)", image.width,
            image.height, TextureCache::kMaxPictureSide, TextureCache::kMaxPicturePixels);
        png_image_free(&image);
        return nullptr;
    }
    // The 32-bit word 0xAARRGGBB is stored B, G, R, A on little-endian machines.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        png_image_free(&image);
        error = SDL_GetError();
        return nullptr;
    }
    // With one-byte components the row stride in components is the pitch in bytes.
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return nullptr;
    }
    return surface.release();
}
}

TextureCache::TextureCache(SDL_Renderer* renderer)
    : m_Renderer(renderer) { }

void TextureCache::AddPicture(std::string path, std::string bytes)
{
    Pictures()[std::move(path)] = std::move(bytes);
}

bool TextureCache::HasPicture(std::string_view path) { return Pictures().count(path) != 0; }

TextureCache::~TextureCache() = default;

SDL_Surface* TextureCache::Decode(std::string_view bytes, std::string& error)
{
    if (!IsPng(bytes)) {
        error = "not a PNG picture";
        return nullptr;
    }
    return DecodePng(bytes, error);
}

TextureCache::Entry* TextureCache::Load(std::string_view path, bool keepSurface)
{
    auto it = m_Entries.find(path);
    if (it == m_Entries.end())
        it = m_Entries.emplace(std::string(path), Entry {}).first;
    Entry& e = it->second;
    if (e.Failed)
        return &e;
    bool needTexture = !e.Texture, needSurface = keepSurface && !e.Surface;
    if (!needTexture && !needSurface)
        return &e;

    auto fail = [&](std::string_view why) {
        Log::Error("Picture \"{}\" cannot be drawn: {}", path, why);
        e.Failed = true;
        return &e;
    };
    std::optional<std::string> bytes;
    if (auto given = Pictures().find(path); given != Pictures().end())
        bytes = given->second;
    else
        bytes = ResourceFolder::ReadText(path, false);
    if (!bytes)
        return fail("no such file in the resource folder");
    std::string error;
    SurfacePtr surface(Decode(*bytes, error));
    if (!surface)
        return fail(error);
    if (needTexture && m_Renderer) {
        // An opaque picture (a background, a body) is kept without an alpha channel and copied without
        // blending: several times cheaper in software. When a tint makes it translucent, SDL's
        // per-surface alpha path for alpha-less pictures blends it far faster than per-pixel alpha.
        bool opaque = IsOpaque(surface.get());
        SurfacePtr upload(opaque ? SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB888, 0) : nullptr);
        e.Texture.reset(SDL_CreateTextureFromSurface(m_Renderer, upload ? upload.get() : surface.get()));
        if (!e.Texture)
            return fail(SDL_GetError());
        SDL_SetTextureBlendMode(e.Texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (keepSurface && !e.Surface)
        e.Surface = std::move(surface);
    return &e;
}

SDL_Texture* TextureCache::Get(std::string_view path)
{
    if (path.empty())
        return nullptr;
    auto it = m_Entries.find(path);
    Entry* e = it != m_Entries.end() && (it->second.Texture || it->second.Failed) ? &it->second : Load(path, false);
    e->LastUsed = m_Frame;
    return e->Texture.get();
}

SDL_Surface* TextureCache::GetSurface(std::string_view path)
{
    if (path.empty())
        return nullptr;
    Entry* e = Load(path, true);
    e->LastUsed = m_Frame;
    return e->Surface.get();
}

SDL_Texture* TextureCache::GetGenerated(std::string_view key, SDL_Surface* (*make)())
{
    auto it = m_Entries.find(key);
    if (it == m_Entries.end()) {
        Entry e;
        if (SurfacePtr surface { make() }) {
            e.Texture.reset(m_Renderer ? SDL_CreateTextureFromSurface(m_Renderer, surface.get()) : nullptr);
            if (e.Texture)
                SDL_SetTextureBlendMode(e.Texture.get(), SDL_BLENDMODE_BLEND);
        }
        e.Failed = !e.Texture;
        if (e.Failed)
            Log::Error("Picture \"{}\" could not be made", key);
        it = m_Entries.emplace(std::string(key), std::move(e)).first;
    }
    it->second.LastUsed = m_Frame;
    return it->second.Texture.get();
}

int TextureCache::UnloadUnused()
{
    int dropped = 0;
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        Entry& e = it->second;
        // Failures stay, so a missing picture is reported once and not searched for every frame.
        if (!e.Failed && e.LastUsed < m_Frame) {
            it = m_Entries.erase(it);
            ++dropped;
        } else
            ++it;
    }
    return dropped;
}

size_t TextureCache::LoadedCount() const
{
    size_t n = 0;
    for (auto& [path, e] : m_Entries)
        n += e.Failed ? 0 : 1;
    return n;
}

}
