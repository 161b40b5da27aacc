#pragma once
// TextureCache: the pictures of one renderer, loaded from the resource folder by path ("Atlases/Demo.png")
// on first use and kept until UnloadUnused drops those that were neither drawn nor asked for since the
// last frame drawn. A missing or undecodable picture is logged once with its path and drawn as nothing.
// Textures belong to the cache: a pointer it returned is valid until the next UnloadUnused or until
// the cache (its renderer) is destroyed, so widgets ask again every frame instead of keeping it.
#include "engine/handles/SdlHandles.h"
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The picture's texture, loaded on first use; null when it is missing or cannot be decoded.
    SDL_Texture* Get(std::string_view path);
    /// The decoded pixels (ARGB8888) of a readable picture, kept beside its texture from now on;
    /// null when missing. Owned by the cache, like the texture.
    SDL_Surface* GetSurface(std::string_view path);

    /// A picture made in code (a particle dot, a gradient), kept under a key of its own like any other;
    /// `make` returns a new surface that the cache frees. Keys start with '#' so they never meet a path.
    SDL_Texture* GetGenerated(std::string_view key, SDL_Surface* (*make)());
    /// Starts a drawn frame: what is used from now on counts as used by this frame.
    void BeginFrame() { ++m_Frame; }
    /// Drops the pictures not used since the last BeginFrame; returns how many were dropped.
    int UnloadUnused();
    /// Pictures held (loaded ones, not failures).
    size_t LoadedCount() const;

    /// Hands every cache the encoded bytes of a picture that is not in the resource folder (one read
    /// from a content bundle) under `path`; from then on Get(path) decodes these bytes instead of
    /// reading the folder. A cache that already decoded that path keeps its picture until it is dropped.
    static void AddPicture(std::string path, std::string bytes);
    static bool HasPicture(std::string_view path);

    /// Larger than any picture of the content (a panning background is twice the screen's width, a
    /// tall atlas 7000 pixels high): a picture that claims more is refused before any pixel memory is
    /// taken. 16 M pixels are 64 MB decoded.
    static constexpr uint32_t kMaxPictureSide = 16384;
    static constexpr uint64_t kMaxPicturePixels = uint64_t(4096) * 4096;
    /// Decodes PNG bytes to ARGB8888; null, with `error` set, on failure. PNG is the one format of the
    /// game's pictures, so nothing else is handed to a decoder: a few bytes of another format can ask
    /// a general decoder for gigabytes.
    static SDL_Surface* Decode(std::string_view bytes, std::string& error);

private:
    struct Entry {
        TexturePtr Texture;
        SurfacePtr Surface;
        uint64_t LastUsed { 0 };
        bool Failed { false };
    };
    Entry* Load(std::string_view path, bool keepSurface);

    SDL_Renderer* m_Renderer;
    std::map<std::string, Entry, std::less<>> m_Entries;
    uint64_t m_Frame { 1 };
};

}
