// Quillory: parses the command line, opens the run and plays the start scene (or the engine demo).
#include "engine/demo/EngineDemo.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLoader.h"
#include "server/PlatformSignIn.h"
#include "services/PublisherSdk.h"
#include "story/StoryPreview.h"
#include <cstdio>
#include <string_view>

namespace {
// The tagged nodes (UI root with the UI camera, MainCamera, the three sound sources) and the node
// carrying the start-up component.
constexpr const char* kStartScene = "Scenes/Start";
}

int main(int argc, char** argv)
{
    // The game's own options (the stand-ins' choices of how the platform answers, the preview),
    // before the command line is read.
    game::PlatformSignIn::RegisterOption();
    game::PublisherSdk::RegisterOption();
    game::StoryPreview::RegisterOptions();
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(engine::CommandLineUsage(), stdout);
        return 0;
    }
    std::string error;
    auto options = engine::ParseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quillory: %s\n%s", error.c_str(), engine::CommandLineUsage());
        return 1;
    }
    engine::App app(*options);
    if (!app.Init())
        return 1;
    engine::Node* root = &app.GetScene().Root();
    bool opened = options->Demo ? engine::TemplateLoader::InstantiateWith<engine::EngineDemo>(engine::EngineDemo::kTemplate, root) != nullptr
                                : engine::TemplateLoader::Instantiate(kStartScene, root) != nullptr;
    if (!opened)
        return 1;
    if (game::StoryPreview::IsRequested(*options) && !game::StoryPreview::Start(*options))
        return 1;
    return app.Run();
}
