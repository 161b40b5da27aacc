#include "support/KeptProcessState.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/text/FontCache.h"
#include "services/AdvertisingSettings.h"
#include "story_engine/VNScriptData.h"
#include "text/LocalizationFontSettings.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"
#include <cstdlib>
#include <ctime>

extern char** environ;

namespace testsupport {

std::map<std::string, std::string> KeptProcessState::Environment()
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string text = *entry;
        auto eq = text.find('=');
        variables[text.substr(0, eq)] = eq == std::string::npos ? "" : text.substr(eq + 1);
    }
    return variables;
}

KeptProcessState::KeptProcessState()
    : m_Environment(Environment())
    , m_Options(engine::AppOptions::Current())
    , m_Roots(engine::ResourceFolder::Roots())
    , m_PackagedFolder(engine::Device::PackagedContentFolder())
    , m_ClockPinned(engine::Clock::IsPinned())
    , m_ScriptLanguage(game::VNScriptData::CurrentScriptLanguage())
    , m_RandomSeed(engine::Random::CurrentSeed())
    , m_Random(engine::Random::Engine())
    , m_FallbackFaces(engine::FontCache::Shared().FallbackFaces())
{
}

KeptProcessState::~KeptProcessState()
{
    for (auto& [name, value] : Environment())
        if (!m_Environment.count(name))
            unsetenv(name.c_str());
    for (auto& [name, value] : m_Environment)
        setenv(name.c_str(), value.c_str(), 1);
    tzset();
    engine::AppOptions::SetCurrent(m_Options);
    if (engine::ResourceFolder::Roots() != m_Roots)
        engine::ResourceFolder::SetRoots(m_Roots);
    engine::Device::SetPackagedContentFolder(m_PackagedFolder);
    if (!m_ClockPinned)
        engine::Clock::Unpin();
    game::VNScriptData::SetScriptLanguage(m_ScriptLanguage);
    engine::Random::Seed(m_RandomSeed);
    engine::Random::Engine() = m_Random;
    engine::FontCache::Shared().SetFallbackFaces(m_FallbackFaces);

    engine::TemplateLoader::ClearCache();
    engine::Atlas::ClearCache();
    game::LocalizationSettings::SetInstance(std::nullopt);
    game::LocalizationFontSettings::SetInstance(std::nullopt);
    game::SettingsInstance<game::AppLovinSetting>::Set(std::nullopt);
    game::SettingsInstance<game::OfferwallSetting>::Set(std::nullopt);
    game::SettingsInstance<game::TapjoySetting>::Set(std::nullopt);
    game::TextManager::DisposeObject();
}

}
