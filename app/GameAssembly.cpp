#include "app/GameAssembly.h"
#include "content/BundleManager.h"
#include "content/UIAssetDirection.h"
#include "content/UIBundle.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "engine/platform/AppOptions.h"
#include "screens/UITitle.h"
#include "server/FirebaseManager.h"
#include "services/AdjustManager.h"
#include "services/AppLovinManager.h"
#include "services/PushManager.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "shell/UINetworkProgress.h"
#include "shell/UIPopUp.h"
#include "shell/UIToast.h"
#include "shell/UITouchEffect.h"
#include "sound/SoundManager.h"
#include "story/StoryManager.h"
#include "story/StoryPreview.h"
#include "story_engine/VNScriptData.h"
#include "text/LocalizationFontSettings.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"

namespace game {

namespace {
template<class T> void DisposeIfMade()
{
    if (T::HasInstance())
        T::Instance()->DisposeObject();
}
}

GameAssembly::GameAssembly() = default;

GameAssembly::~GameAssembly()
{
    if (m_Started)
        DisposeRunManagers();
}

void GameAssembly::Start()
{
    m_Started = true;
    GameManager::Instance()->Initialization(kTAG::UIRoot, kWIDTH, kHEIGHT, GameManager::kORIENTATION::Portrait);
    PoolManager::Instance()->Initialization(kTAG::UIRoot);
    AdjustManager::Instance()->Initialization();
    DefaultInit();
    StartGame();
}

void GameAssembly::DisposeRunManagers()
{
    DisposeIfMade<SoundManager>();
    DisposeIfMade<BundleManager>();
    DisposeIfMade<DataManager>();
    DisposeIfMade<StoryManager>();
    DisposeIfMade<AppLovinManager>();
    DisposeIfMade<FirebaseManager>();
    DisposeIfMade<PushManager>();
}

void GameAssembly::DefaultInit()
{
    TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true);
    // Story scripts carry every language: read the column of the language this run decided on.
    VNScriptData::SetScriptLanguage(LocalizationSettings::Instance().GetColumnKey());
    // Characters a label's face lacks (a Korean name in an English game) come from the other languages'
    // faces, this language's first.
    LocalizationFontSettings::Instance().ApplyFallbackChain();
    DataManager::Instance()->LoadSettingData();

    GameManager::Instance()->SetTouchEffectType(TypeKey::Of<UITouchEffect>());
    PoolManager* pools = PoolManager::Instance();
    pools->Create<UITouchEffect>(Constants::kPREFAB_UI_COMMON_TOUCH_EFFECT, 1);
    pools->Create<UIToast>(Constants::kPREFAB_UI_COMMON_TOAST, 1);
    pools->Create<UIPopUp>(Constants::kPREFAB_UI_POPUP, 1);

    PopupManager& popups = *PopupManager::Instance();
    popups.SetBtnSFX("CONFIRM", "CANCEL");
    popups.SetShowSFX("TOASTSTING");
}

void GameAssembly::StartGame()
{
    SoundManager* sound = SoundManager::Instance();
    sound->SetAudioSourceForBGMTag(kTAG::AudioSourceForBGM);
    sound->SetAudioSourceForEffectTag(kTAG::AudioSourceForEffect);
    sound->SetAudioSourceForStoryEffectTag(kTAG::AudioSourceForStoryEffect);
    sound->SetBGMRootPath(SoundManager::kBGM_ROOT_PATH);
    sound->SetEffectRootPath(SoundManager::kSFX_ROOT_PATH);
    const SettingData& settings = DataManager::Instance()->SettingData();
    sound->SetBGMVolume(settings.BGM_VOLUMN);
    sound->SetEffectVolume(settings.SFX_VOLUMN);
    // Music pauses while the app is in the background, as players expect of a phone game.
    sound->Initialization();
    PoolManager::Instance()->Create<UIAssetDirection>(Constants::kPREFAB_UI_COMMON_ASSET_DIRECTION, 1);
    // Listens for the app leaving the foreground from the start, to prepare the reminders then.
    PushManager::Instance();

    GameManager::Instance()->Push<UINetworkProgress>(Constants::kPREFAB_UI_COMMON_NETWORK_PROGRESS);
    // A writer's preview of one episode plays it without the title, the downloads or the lobby.
    if (StoryPreview::IsRequested(engine::AppOptions::Current()))
        return;
    // The download screen opens over the title once the title exists, and tells it when the bundles are in.
    GameManager::Instance()->Push<UITitle>(
        [](UITitle*) { GameManager::Instance()->Push<UIBundle>(Constants::kPREFAB_UI_BUNDLE); }, Constants::kPREFAB_UI_TITLE);
}

void GameAssembly::ReStart()
{
    std::weak_ptr<bool> alive = m_Alive;
    GameManager::Instance()->Clear([this, alive] {
        if (alive.expired())
            return;
        // The run's managers start again from nothing; the next access makes each anew.
        DisposeRunManagers();
        PoolManager::Instance()->Clear();
        DefaultInit();
        StartGame();
    });
}

}
