#pragma once
// Puts back, when it goes, the process-wide settings that fixtures change most: the whole environment
// (LANG, LC_*, TZ, SDL_* and the game's own variables), the command line (AppOptions), the resource
// folder's roots, the packaged-content folder, the device clock, the random generator (its seed and
// where it stands), the script language and the fonts' fallback chain. It also
// forgets what was read from the resource folder and kept for the run (templates, atlases, the
// language, font and advertising settings, the text tables): read under a test's own roots or
// language, they would answer the next test. A fixture that holds one as a member leaves these as it
// found them, even when an assertion ends the test early.
#include "engine/platform/AppOptions.h"
#include "engine/ui/text/FontCache.h"
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

class KeptProcessState {
public:
    KeptProcessState();
    ~KeptProcessState();
    KeptProcessState(const KeptProcessState&) = delete;
    KeptProcessState& operator=(const KeptProcessState&) = delete;

    /// The environment as name -> value.
    static std::map<std::string, std::string> Environment();

private:
    std::map<std::string, std::string> m_Environment;
    engine::AppOptions m_Options;
    std::vector<std::filesystem::path> m_Roots;
    std::string m_PackagedFolder;
    bool m_ClockPinned;
    std::string m_ScriptLanguage;
    uint64_t m_RandomSeed;
    std::mt19937_64 m_Random;
    std::vector<engine::FallbackFace> m_FallbackFaces;
};

}
