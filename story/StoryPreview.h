#pragma once
// StoryPreview: `quillory --preview-episode FILE [--from-step N]` — one episode played straight from
// the content sources (the resource-folder content mode, with the script sources and the generated
// bundle sources as resource roots), without title or lobby, so that a writer sees a change at once.
// With --headless --frames N --screenshot PNG it takes pictures of content for tests.
#include "engine/platform/AppOptions.h"

namespace game {

class StoryPreview {
public:
    static constexpr const char* kOPTION_EPISODE = "preview-episode";
    static constexpr const char* kOPTION_FROM_STEP = "from-step";
    /// The content's text table among the script sources.
    static constexpr const char* kCONTENT_TEXTS = "Scripts/STRING_SERVER.json";

    /// Lets the command line accept the two options (before it is parsed).
    static void RegisterOptions();
    /// Whether the run is a preview.
    static bool IsRequested(const engine::AppOptions& options);
    /// After the start scene is set up: content from the sources, the story layers, the episode
    /// started. False (logged) when the episode cannot be read or the step number is not a number.
    static bool Start(const engine::AppOptions& options);
};

}
