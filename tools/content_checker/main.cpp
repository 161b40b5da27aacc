// content_checker: checks the game's content before it is packed, and fails on any problem.
//   content_checker --bundles DIR... --resources DIR... [--stamp FILE]
// Bundle folders hold one sub-folder per bundle (hand-written and generated sources); resource folders
// are the app's resource roots, searched in order. Each problem is printed as
// "file: where: member: message"; the exit code is 1 when there is any. With --stamp, a clean run
// touches FILE, so the build runs the checker again only when the content changed.
#include "ArtChecks.h"
#include "Content.h"
#include "MusicCheck.h"
#include "ScriptChecks.h"
#include "StoryGraphCheck.h"
#include "TableChecks.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

int main(int argc, char** argv)
{
    checker::ContentFolders folders;
    std::vector<std::filesystem::path>* list = nullptr;
    std::filesystem::path stamp;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--bundles"))
            list = &folders.BundleRoots;
        else if (!std::strcmp(argv[i], "--resources"))
            list = &folders.ResourceRoots;
        else if (!std::strcmp(argv[i], "--stamp") && i + 1 < argc)
            stamp = argv[++i];
        else if (list)
            list->emplace_back(argv[i]);
        else {
            std::fprintf(stderr, "usage: content_checker --bundles DIR... --resources DIR... [--stamp FILE]\n");
            return 2;
        }
    }
    // The readers log their own errors as they read; each also comes back as a problem below.
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || !engine::AudioSystem::Open()) {
        std::fprintf(stderr, "content_checker: no audio device to decode music with: %s\n", SDL_GetError());
        return 2;
    }

    checker::Problems problems;
    {
        checker::Content content = checker::Content::Load(folders, problems);
        checker::CheckScripts(content, problems);
        checker::CheckChoiceTable(content, problems);
        checker::CheckTables(content, problems);
        checker::CheckTexts(content, problems);
        checker::CheckStoryGraph(content, problems);
        checker::CheckCharacterFrames(content, problems);
        checker::CheckParticleTemplates(content, problems);
        checker::CheckLookBackgrounds(content, problems);
        checker::CheckMusic(content, problems);
    }
    engine::AudioSystem::Close();
    SDL_Quit();

    if (!problems.Empty()) {
        problems.Print(stderr);
        std::fprintf(stderr, "content_checker: %zu problems in the content\n", problems.List().size());
        return 1;
    }
    if (!stamp.empty())
        std::ofstream(stamp) << "checked\n";
    return 0;
}
