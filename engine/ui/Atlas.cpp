/*
 * Turns JSON sprite tables into atlases and keeps them in one process-wide cache keyed by name. A
 * load goes from cache lookup to file read to parsing, and whatever comes out, even null, stays in
 * the cache under that name. Atlases built in code enter the same cache and may replace an entry.
 * Replacing or clearing raises a shared generation number, which holders compare with the one they
 * saw to know that their pointers must be fetched again.
 */
#include "engine/ui/Atlas.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<Atlas>, std::less<>>& AtlasCache()
{
    // The map owns each atlas through a unique_ptr, so an atlas keeps its address while other
    // entries are inserted.
    static std::map<std::string, std::unique_ptr<Atlas>, std::less<>> cache;
    return cache;
}

std::string BaseName(std::string_view name)
{
    // Both spellings of a name must give one cache key: "Atlases/Demo.json" becomes
    // "Atlases/Demo". A bare ".json" is left whole, so stripping never produces an empty key.
    constexpr std::string_view kExt = ".json";
    if (name.size() > kExt.size() && name.substr(name.size() - kExt.size()) == kExt)
        name.remove_suffix(kExt.size());
    return std::string(name);
}
}

std::unique_ptr<Atlas> Atlas::Parse(std::string_view name, std::string_view text, std::string& error)
{
    auto json = ParseJson(text, &error);
    if (!json)
        return nullptr;
    if (!json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_object()) {
        error = "expected an object with a \"sprites\" object";
        return nullptr;
    }
    auto atlas = std::make_unique<Atlas>();
    atlas->m_Name = BaseName(name);
    atlas->m_Sheet = atlas->m_Name + ".png";
    if (auto it = json->find("sheet"); it != json->end()) {
        if (!it->is_string()) {
            error = "\"sheet\" must be a resource path";
            return nullptr;
        }
        atlas->m_Sheet = it->get<std::string>();
    }
    for (auto& [sprite, value] : (*json)["sprites"].items()) {
        // Only 4 or 8 numbers pass; the loop stops at the first non-number, so the float
        // conversions below see checked values. One bad sprite rejects the whole atlas.
        bool numbers = value.is_array() && (value.size() == 4 || value.size() == 8);
        for (size_t i = 0; numbers && i < value.size(); ++i)
            numbers = value[i].is_number();
        if (!numbers) {
            error = "sprite \"" + sprite + "\": expected [x, y, w, h] or [x, y, w, h, left, top, right, bottom]";
            return nullptr;
        }
        AtlasSprite s;
        s.Frame = { value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>() };
        if (value.size() == 8) {
            s.Left = value[4].get<float>();
            s.Top = value[5].get<float>();
            s.Right = value[6].get<float>();
            s.Bottom = value[7].get<float>();
        }
        atlas->m_Sprites.emplace(sprite, s);
    }
    return atlas;
}

const Atlas* Atlas::Load(std::string_view name)
{
    std::string key = BaseName(name);
    auto& cache = AtlasCache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second.get();
    // A failure is cached as null too: it is reported once, not every frame a sprite asks again.
    auto& slot = cache[key];
    auto text = ResourceFolder::ReadText(key + ".json", false);
    if (!text) {
        Log::Error("Atlas \"{}\" not found (looked for {}.json in the resource folder)", key, key);
        return nullptr;
    }
    std::string error;
    slot = Parse(key, *text, error);
    if (!slot)
        Log::Error("Atlas \"{}\" ({}.json) cannot be read: {}", key, key, error);
    return slot.get();
}

namespace {
uint32_t s_Generation = 1;
}

const Atlas* Atlas::Add(std::unique_ptr<Atlas> atlas)
{
    if (!atlas)
        return nullptr;
    // The name must be read before the move empties the pointer. Assigning to the slot destroys
    // the atlas held there, or fills a slot left null by a failed load.
    auto& slot = AtlasCache()[atlas->m_Name];
    slot = std::move(atlas);
    // A sprite may hold the atlas this one replaced: make every holder look again.
    ++s_Generation;
    return slot.get();
}

const Atlas* Atlas::Held(std::string_view name)
{
    // Null covers both a name never requested and one whose load failed.
    auto it = AtlasCache().find(BaseName(name));
    return it == AtlasCache().end() ? nullptr : it->second.get();
}

void Atlas::ClearCache()
{
    AtlasCache().clear();
    // The clear destroys the atlases and also drops cached failures, so the next Load reads the
    // file again.
    ++s_Generation;
}

uint32_t Atlas::Generation() { return s_Generation; }

const AtlasSprite* Atlas::Find(std::string_view sprite) const
{
    auto it = m_Sprites.find(sprite);
    return it == m_Sprites.end() ? nullptr : &it->second;
}

}
