#include "support/ProcessStateCheck.h"
#include "support/KeptProcessState.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppOptions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/text/FontCache.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "shell/Installed.h"
#include "story_engine/VNScriptData.h"
#include <SDL.h>
#include <clocale>
#include <filesystem>
#include <fmt/format.h>
#include <locale>
#include <sstream>

namespace testsupport {

namespace {

std::string Describe(const engine::AppOptions& o)
{
    std::ostringstream out;
    out << "headless " << o.Headless << ", frames " << o.Frames << ", input '" << o.InputScript << "', screenshot '"
        << o.Screenshot << "', data-dir '" << o.DataDir << "', language '" << o.Language << "', screen " << o.ScreenWidth
        << "x" << o.ScreenHeight << ", fixed-dt " << o.FixedDt << ", seed " << (o.Seed ? std::to_string(*o.Seed) : "-")
        << ", now " << (o.NowMs ? std::to_string(*o.NowMs) : "-") << ", server '" << o.Server << "', demo " << o.Demo
        << ", positional " << o.Positional.size();
    for (auto& [name, value] : o.Extra)
        out << ", --" << name << " " << value;
    return out.str();
}

}

std::map<std::string, std::string> ProcessStateCheck::Snapshot()
{
    std::map<std::string, std::string> state;
    for (auto& [name, value] : KeptProcessState::Environment())
        state["environment " + name] = value;
    state["C locale"] = std::setlocale(LC_ALL, nullptr);
    state["C++ global locale"] = std::locale().name();
    std::error_code ec;
    state["working folder"] = std::filesystem::current_path(ec).string();
    state["packaged content folder"] = engine::Device::PackagedContentFolder();
    state["API level"] = std::to_string(engine::Device::ApiLevel());
    state["quit request"] = engine::Device::QuitRequested() ? "asked" : "none";
    state["default preference store"] = fmt::format("{}", static_cast<const void*>(engine::PreferenceStore::Default()));
    state["current scene"] = fmt::format("{}", static_cast<const void*>(engine::Scene::Current()));
    std::string roots;
    for (auto& root : engine::ResourceFolder::Roots())
        roots += root.string() + ";";
    state["resource folder roots"] = roots;
    state["clock"] = engine::Clock::IsPinned() ? "pinned" : "free";
    state["command line"] = Describe(engine::AppOptions::Current());
    state["time scale and fixed step"] = fmt::format("{} {}", engine::Time::TimeScale(), engine::Time::FixedDeltaTime());
    auto& http = engine::HttpClient::Settings();
    state["HTTP limits"] = fmt::format("{} {} {} {}", http.ConnectSeconds, http.StallSeconds, http.MaxBodyBytes, http.MaxRedirects);
    std::ostringstream random;
    random << engine::Random::Engine();
    state["random generator"] = fmt::format("seed {}, state {:x}", engine::Random::CurrentSeed(), std::hash<std::string> {}(random.str()));
    state["script language"] = std::string(game::VNScriptData::CurrentScriptLanguage());
    std::string fallbacks;
    for (const engine::FallbackFace& face : engine::FontCache::Shared().FallbackFaces())
        fallbacks += fmt::format("{}#{};", face.Regular.Path, face.Regular.Index);
    state["font fallback chain"] = fallbacks;
    state["SDL subsystems"] = fmt::format("{:#x}", SDL_WasInit(0));
    // An assembly, or a test's own implementation of a folder's interface, goes with its test.
    state["installed interface implementations"] = std::to_string(game::InstalledCount());
    return state;
}

void ProcessStateCheck::OnTestStart(const testing::TestInfo&) { m_Before = Snapshot(); }

void ProcessStateCheck::OnTestEnd(const testing::TestInfo&)
{
    // GoogleTest calls the end of a test on the listeners in reverse order, so this runs before the
    // printer reports the result, and the failure below belongs to the test that just ran.
    auto after = Snapshot();
    for (auto& [name, value] : m_Before) {
        auto it = after.find(name);
        if (it == after.end())
            ADD_FAILURE() << "the test left the process changed: " << name << " was '" << value << "', now it is gone";
        else if (it->second != value)
            ADD_FAILURE() << "the test left the process changed: " << name << " was '" << value << "', now '" << it->second << "'";
    }
    for (auto& [name, value] : after)
        if (!m_Before.count(name))
            ADD_FAILURE() << "the test left the process changed: " << name << " was unset, now '" << value << "'";
}

}
