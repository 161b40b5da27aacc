// Quillory: parses the command line, opens the run and plays the start scene (or the engine demo).
#include "engine/core/Log.h"
#include "engine/demo/EngineDemo.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLoader.h"
#include <cstdio>

int main(int argc, char** argv)
{
    std::string error;
    auto options = engine::ParseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quillory: %s\n%s", error.c_str(), engine::CommandLineUsage());
        return 1;
    }
    engine::App app(*options);
    if (!app.Init())
        return 1;
    // FIXME: the game's start scene arrives with the shell; until then every run opens the demo.
    if (!engine::TemplateLoader::InstantiateWith<engine::EngineDemo>(engine::EngineDemo::kTemplate, &app.GetScene().Root()))
        return 1;
    return app.Run();
}
