#include "ArtChecks.h"
#include "TemplateMembers.h"
#include "engine/core/Enum.h"
#include "shell/FixedOffset.h"
#include <SDL_image.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace checker {

namespace {

/// The pixels of a picture as RGBA rows, with its size; empty when it cannot be read.
struct Pixels {
    int Width { 0 };
    int Height { 0 };
    std::vector<uint8_t> Bytes;
};

Pixels ReadPixels(const std::filesystem::path& file)
{
    Pixels out;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded)
        return out;
    // One common format makes pictures with the same pixels compare equal even when their files
    // store colours differently, such as with a palette.
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
        out.Width = rgba->w;
        out.Height = rgba->h;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are copied one by one because the pitch may be larger than width times 4, and
            // padding bytes must not reach the comparison.
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            out.Bytes.insert(out.Bytes.end(), row, row + rgba->w * 4);
        }
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
    return out;
}

/// Pictures `prefix`1, `prefix`2, … of one character folder, while they exist.
void CheckFramesDiffer(const Content& content, const std::string& folder, const std::string& prefix, const char* what,
    Problems& problems)
{
    std::vector<std::pair<std::string, Pixels>> frames;
    for (int number = 1;; ++number) {
        const std::string name = prefix + std::to_string(number);
        auto file = content.Folders.BundleFile("character", folder + name + ".png");
        if (!file)
            break;
        Pixels pixels = ReadPixels(*file);
        if (pixels.Bytes.empty())
            problems.Add(ContentFolders::Shown(*file), "", "", "the picture cannot be read");
        // An unreadable picture is kept with no bytes; the comparison skips it, and the numbers
        // after it are still read.
        frames.emplace_back(name, std::move(pixels));
    }
    // Three frames give the pairs 1-2, 1-3 and 2-3. Sizes are compared as well, since a 2x8 and a
    // 4x4 picture have the same number of bytes.
    for (size_t a = 0; a < frames.size(); ++a)
        for (size_t b = a + 1; b < frames.size(); ++b)
            if (!frames[a].second.Bytes.empty() && frames[a].second.Width == frames[b].second.Width
                && frames[a].second.Height == frames[b].second.Height && frames[a].second.Bytes == frames[b].second.Bytes)
                problems.Add("bundle character: " + folder, frames[b].first, "",
                    fmt::format("the {} {} and {} are the same picture", what, frames[a].first, frames[b].first));
}

}

void CheckCharacterFrames(const Content& content, Problems& problems)
{
    for (const auto& character : content.Tables.Characters) {
        const std::string folder = fmt::format("Textures/Character/Char_{}/", character.INDEX);
        CheckFramesDiffer(content, folder, "face_", "faces", problems);
        CheckFramesDiffer(content, folder, "eyes_", "eye frames", problems);
        CheckFramesDiffer(content, folder, "mouth_", "mouth frames", problems);
    }
}

void CheckParticleTemplates(const Content& content, Problems& problems)
{
    const std::string path = "Prefabs/UI/Story/UIBackground.json";
    auto file = content.Folders.ResourceFile(path);
    if (!file) {
        problems.Add(path, "", "", "the background layer's template is missing");
        return;
    }
    const std::string shown = ContentFolders::Shown(*file);
    auto json = nlohmann::json::parse(ReadText(*file).value_or(""), nullptr, false);
    for (const auto* list : FindMembers(json, "m_Particles"))
        for (const auto& entry : *list) {
            const std::string image = entry.value("IMAGE_NAME", "");
            const std::string prefab = entry.value("PREFAB", "");
            const std::string where = "m_Particles " + image;
            if (!content.HasBundleFile("bg", "Textures/BG/" + image + ".png"))
                problems.Add(shown, where, "IMAGE_NAME", fmt::format("no background Textures/BG/{}.png", image));
            // The prefab is a path in the resource folders without its extension, while the image
            // belongs to the bg bundle.
            if (!content.Folders.ResourceFile(prefab + ".json"))
                problems.Add(shown, where, "PREFAB", fmt::format("no particle template {}.json", prefab));
        }
}

void CheckLookBackgrounds(const Content& content, Problems& problems)
{
    using kEFFECT = game::VNBackgroundData::kEFFECT;
    // A look moves the picture a quarter of its width to a side; its edge stays outside the screen
    // only when the picture is twice the screen's width (the layout's reference width).
    const int needed = 2 * int(game::FixedOffset::kBASIC_SCREEN_SIZE.x);
    for (const auto& [name, episode] : content.Episodes)
        for (const auto& step : episode.Steps) {
            const kEFFECT effect = step.BG.EFFECT;
            if (effect != kEFFECT::LookLeft && effect != kEFFECT::LookRight && effect != kEFFECT::LookAround)
                continue;
            const std::string path = "Textures/BG/" + step.BG.IMAGE_NAME + ".png";
            auto file = content.Folders.BundleFile("bg", path);
            if (!file)
                continue;   // the script checks report a missing picture
            SDL_Surface* picture = IMG_Load(file->string().c_str());
            if (!picture)
                continue;   // nor can the game show it; the picture's own problem, not the look's
            const int width = picture->w;
            SDL_FreeSurface(picture);
            if (width < needed)
                problems.Add(episode.File, "step " + std::to_string(step.INDEX), "BG.EFFECT",
                    fmt::format("{} pans over {}, {} px wide: a background for a look is at least {} px wide (twice the screen's width)",
                        engine::EnumName(effect), path, width, needed));
        }
}

}
