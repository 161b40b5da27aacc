#include "story_engine/StoryPicture.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Texture.h"
#include "shell/ResourceManager.h"
#include "story_engine/VNTools.h"
#include <SDL.h>
#include <utility>

namespace game {

StoryPicture::~StoryPicture() { Release(); }

StoryPicture::StoryPicture(StoryPicture&& other) noexcept { *this = std::move(other); }

StoryPicture& StoryPicture::operator=(StoryPicture&& other) noexcept
{
    if (this != &other) {
        Release();
        m_Name = std::move(other.m_Name);
        m_CachePath = std::move(other.m_CachePath);
        m_OwnedPixels = std::move(other.m_OwnedPixels);
        m_Pixels = std::exchange(other.m_Pixels, nullptr);
        m_Texture = std::move(other.m_Texture);
    }
    return *this;
}

void StoryPicture::Release()
{
    m_Texture.reset();
    // Pixels of the resource folder belong to the renderer's cache and are only let go of.
    m_OwnedPixels.reset();
    m_Pixels = nullptr;
    m_CachePath.clear();
    m_Name.clear();
}

StoryPicture StoryPicture::Load(std::string_view bundleName, const std::string& path)
{
    auto* renderer = engine::Renderer::Current();
    if (!renderer) {
        engine::Log::Error("StoryPicture::Load - no renderer to show {}", path);
        return {};
    }
    StoryPicture picture;
    if (VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder) {
        std::string file = path + ".png";
        if (!engine::ResourceFolder::Exists(file)) {
            engine::Log::Error("StoryPicture::Load - missing picture {}", file);
            return {};
        }
        picture.m_Pixels = renderer->Textures().GetSurface(file);
        if (!picture.m_Pixels)
            return {};   // the cache has logged why it cannot decode the file
        picture.m_CachePath = std::move(file);
        picture.m_Name = path;
        return picture;
    }
    std::string error;
    engine::SurfacePtr surface = DecodeFromBundle(bundleName, path, error);
    if (!surface) {
        engine::Log::Error("StoryPicture::Load - {}", error);
        return {};
    }
    return FromSurface(path, std::move(surface));
}

bool StoryPicture::Exists(std::string_view bundleName, const std::string& path)
{
    if (VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder)
        return engine::ResourceFolder::Exists(path + ".png");
    auto* resources = ResourceManager::Instance();
    // The bytes are loaded but not decoded, so a picture that cannot be decoded still counts as
    // existing.
    return resources && resources->LoadBundle(bundleName, path, ".png").has_value();
}

engine::SurfacePtr StoryPicture::DecodeFromBundle(std::string_view bundleName, const std::string& path, std::string& error)
{
    auto* resources = ResourceManager::Instance();
    auto bytes = resources ? resources->LoadBundle(bundleName, path, ".png") : std::nullopt;
    if (!bytes) {
        error = fmt::format("missing picture {}.png in bundle {}", path, bundleName);
        return nullptr;
    }
    std::string why;
    engine::SurfacePtr surface(engine::TextureCache::Decode(*bytes, why));
    if (!surface)
        error = fmt::format("{}.png in bundle {}: {}", path, bundleName, why);
    return surface;
}

StoryPicture StoryPicture::FromSurface(std::string name, engine::SurfacePtr surface)
{
    StoryPicture picture;
    if (!surface)
        return picture;
    picture.m_Name = std::move(name);
    picture.m_Pixels = surface.get();
    picture.m_OwnedPixels = std::move(surface);
    if (auto* renderer = engine::Renderer::Current()) {
        picture.m_Texture.reset(SDL_CreateTextureFromSurface(renderer->Native(), picture.m_Pixels));
        if (picture.m_Texture) {
            SDL_SetTextureBlendMode(picture.m_Texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(picture.m_Texture.get(), SDL_ScaleModeLinear);
        } else {
            engine::Log::Error("StoryPicture::FromSurface - {}: {}", picture.m_Name, SDL_GetError());
        }
    }
    return picture;
}

int StoryPicture::Width() const { return m_Pixels ? m_Pixels->w : 0; }

int StoryPicture::Height() const { return m_Pixels ? m_Pixels->h : 0; }

void StoryPicture::ShowIn(engine::Texture& widget) const
{
    if (!m_Pixels) {
        Clear(widget);
        widget.SetEnabled(false);
        return;
    }
    widget.SetTexture(m_Texture.get());
    widget.SetPath(m_CachePath);
    widget.SetEnabled(true);
    widget.SetAlpha(1);
    widget.SetSize(float(m_Pixels->w), float(m_Pixels->h));
}

std::string StoryPicture::FormatPath(std::string_view pattern, std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        // Each {0} is replaced: "a_{0}_{0}" with "7" gives "a_7_7". The value is appended without
        // being scanned, so a {0} inside it stays as text. Near the end substr returns fewer than
        // three characters, which cannot match.
        if (pattern.substr(i, 3) == "{0}") {
            out += value;
            i += 3;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

void StoryPicture::Clear(engine::Texture& widget)
{
    widget.SetTexture(nullptr);
    widget.SetPath({});
}

}
