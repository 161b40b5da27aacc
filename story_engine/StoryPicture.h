#pragma once
// StoryPicture: one picture a story layer shows in a Texture widget, with readable pixels. It comes
// from the resource folder (through the renderer's TextureCache, which owns it), from a content bundle
// (decoded here and owned by this object) or from code (a composed character). Move-only; the owner
// keeps it alive while a widget shows it and clears the widget before dropping it.
#include "engine/handles/SdlHandles.h"
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

namespace game {

class StoryPicture {
public:
    StoryPicture() = default;
    ~StoryPicture();
    StoryPicture(StoryPicture&& other) noexcept;
    StoryPicture& operator=(StoryPicture&& other) noexcept;
    StoryPicture(const StoryPicture&) = delete;
    StoryPicture& operator=(const StoryPicture&) = delete;

    /// The picture `path` + ".png" from the resource folder (VNTools::ResourcesFolder mode) or from
    /// bundle `bundleName`; an empty picture when it is missing or there is no renderer to show it.
    static StoryPicture Load(std::string_view bundleName, const std::string& path);
    /// Whether Load would find `path` + ".png" in the same place, without logging its absence (for
    /// content that may leave out an optional picture).
    static bool Exists(std::string_view bundleName, const std::string& path);
    /// The pixels (ARGB8888) of `path` + ".png" in content bundle `bundleName`; null with `error`
    /// saying why (not in the bundle, or not a picture). Every story layer that reads pictures from
    /// bundles goes through here.
    static engine::SurfacePtr DecodeFromBundle(std::string_view bundleName, const std::string& path, std::string& error);
    /// A picture made in code from `surface` (ARGB8888), with its texture, filtered bilinearly, on the
    /// current renderer. `name` may be empty (a composed picture has no name).
    static StoryPicture FromSurface(std::string name, engine::SurfacePtr surface);

    explicit operator bool() const { return m_Pixels != nullptr; }
    /// The resource path without extension, or the name given to FromSurface.
    const std::string& Name() const { return m_Name; }
    /// The readable pixels; valid as long as this object.
    SDL_Surface* Pixels() const { return m_Pixels; }
    int Width() const;
    int Height() const;

    /// Shows the picture in `widget` at its pixel size, enabled and at alpha 1; an empty picture clears
    /// the widget and disables it.
    void ShowIn(engine::Texture& widget) const;
    /// `pattern` with every "{0}" replaced by `value` (the folders of the story layers' templates).
    static std::string FormatPath(std::string_view pattern, std::string_view value);
    /// Removes whatever picture `widget` shows.
    static void Clear(engine::Texture& widget);

private:
    void Release();

    std::string m_Name;
    std::string m_CachePath;            ///< resource-folder pictures: the cache's path, shown by path
    engine::SurfacePtr m_OwnedPixels;   ///< the pixels unless they came from the cache
    SDL_Surface* m_Pixels { nullptr };  ///< the readable pixels: m_OwnedPixels or the cache's
    engine::TexturePtr m_Texture;       ///< null for resource-folder pictures
};

}
