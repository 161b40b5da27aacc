/*
 * Plays a single episode script from the command line through the regular StoryManager. Start
 * checks the step number first, then points the resource folder at the content sources, switches
 * the story code to reading from there, loads texts and local user data, and opens the story
 * layers before entering the preview. The order matters, as each stage reads what the one before
 * has set. The new roots and the resource mode stay in force afterwards.
 */
#include "story/StoryPreview.h"
#include "data/DataManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "story/StoryManager.h"
#include "text/TextManager.h"
#include <charconv>
#include <filesystem>

namespace game {

void StoryPreview::RegisterOptions()
{
    engine::AppOptions::RegisterOption(kOPTION_EPISODE, true, "play one episode script (its file name under Scripts/Story/) from the content sources");
    engine::AppOptions::RegisterOption(kOPTION_FROM_STEP, true, "with --preview-episode: start at this step, the scene before it rebuilt");
}

bool StoryPreview::IsRequested(const engine::AppOptions& options) { return options.Extra.contains(kOPTION_EPISODE); }

bool StoryPreview::Start(const engine::AppOptions& options)
{
    const std::string file = options.ExtraOr(kOPTION_EPISODE);
    const std::string from = options.ExtraOr(kOPTION_FROM_STEP, "1");
    int fromStep = 0;
    auto [end, error] = std::from_chars(from.data(), from.data() + from.size(), fromStep);
    // The whole value must be a number: "5" passes, while "5x" stops early, an empty value does
    // not parse and "0" is below the first step. Nothing has been changed yet when this fails.
    if (error != std::errc() || end != from.data() + from.size() || fromStep < 1) {
        engine::Log::Error("StoryPreview::Start - --from-step wants a step number from 1, not \"{}\"", from);
        return false;
    }
    // The content sources come before the app's own folder: a writer's script wins. Each bundle's folder
    // (hand-written and generated) is a root of its own, as its paths start inside it.
    std::vector<std::filesystem::path> roots = { std::filesystem::path(QUILLORY_BUILD_DIR) / "bundles" };
    for (const auto& base : { std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets" / "bundles",
             std::filesystem::path(QUILLORY_BUILD_DIR) / "bundles" }) {
        std::error_code error;
        // With the error code, a folder that cannot be opened gives an empty loop instead of an
        // exception, so either of the two may be absent.
        for (const auto& entry : std::filesystem::directory_iterator(base, error))
            if (entry.is_directory())
                roots.push_back(entry.path());
    }
    // The roots in use until now are added at the end, so they stay available behind the content
    // sources.
    for (const auto& root : engine::ResourceFolder::Roots())
        roots.push_back(root);
    engine::ResourceFolder::SetRoots(std::move(roots));
    VNTools::ResourcePath = VNTools::kRESOURCE_PATH::ResourcesFolder;

    // The content's own texts (speaker names, episode titles), as the bundle text table would bring them.
    if (auto texts = engine::ResourceFolder::ReadText(kCONTENT_TEXTS, false))
        TextManager::Instance().LoadBundleTextFile(*texts);
    auto* data = DataManager::Instance();
    // Set before entering, because GetStoryData looks at the server data when it reads from the
    // resource folder.
    data->SetServerData();
    data->SetUserDataLocal();
    auto* story = StoryManager::Instance();
    story->LoadDefaultResources();
    story->UpdateVibrate();
    if (!story->EnterPreview(file, fromStep)) {
        engine::Log::Error("StoryPreview::Start - cannot play the episode {}", file);
        return false;
    }
    return true;
}

}
