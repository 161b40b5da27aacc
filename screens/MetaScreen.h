#pragma once
// Small helpers the meta screens share: pools made on first use, sprites
// that fall back to a frame when the atlas lacks the named one, and texts by code.
#include "engine/ui/Sprite.h"
#include "shell/PoolManager.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace game::meta {

/// The bundle text of a code ("" when unknown).
std::string BundleText(int32_t code);

/// Sets `sprite` to `name` of `atlas`; when the atlas has no such sprite, logs `who` and the name and
/// shows `fallback` instead. Returns whether the named sprite was found.
bool SetSpriteOr(engine::Sprite& sprite, std::string_view atlas, const std::string& name, const std::string& fallback,
    std::string_view who);

/// Makes the pool of T from its template once (with one object made ahead).
template<class T> void EnsurePool(std::string_view path)
{
    if (auto* pools = PoolManager::Instance(); pools && !pools->HasKey<T>())
        pools->Create<T>(path, 1);
}

}
