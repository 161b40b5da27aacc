#pragma once
// GameAssembly: the game put together in one place. It says which screen answers each call the lower
// folders make through their interfaces (ScreenAnswers, StoryAnswers) and which part serves each
// platform-side call (PlatformAnswers), and installs them while it lives: made = installed, gone =
// uninstalled. The start scene's Initialization builds one and runs the start-up through it (Start);
// its restart (ReStart, the GameRestart of the screens) closes every layer, disposes the run's
// managers and starts again. A test builds one to play the game's real connections and throws it
// away; an assembly that started the game disposes the run's managers when it goes.
#include "app/PlatformAnswers.h"
#include "app/ScreenAnswers.h"
#include "app/StoryAnswers.h"
#include "screens/GameRestart.h"
#include "shell/Installed.h"
#include <memory>

namespace game {

class GameAssembly : public GameRestart {
public:
    /// The layout the start-up sets the layer stack to: 720 × 1280 portrait.
    static constexpr int kWIDTH = 720;
    static constexpr int kHEIGHT = 1280;

    GameAssembly();
    ~GameAssembly() override;
    GameAssembly(const GameAssembly&) = delete;
    GameAssembly& operator=(const GameAssembly&) = delete;

    /// The start-up: the layer stack, the pools, the attribution bridge, the texts and settings, the
    /// sound sources, the network overlay and the title (none of the last for a writer's preview).
    void Start();
    /// Closes every layer, disposes the run's managers, clears the pools and runs the start-up's set-up
    /// and the start of the game again (once the layers are closed).
    void ReStart() override;
    /// Disposes the managers whose state belongs to one run: the sound manager, the bundle manager, the
    /// player-data owner, the story manager, the advertising bridge, the sign-in bridge and the
    /// reminders. Each is made anew on its next access.
    static void DisposeRunManagers();

private:
    void DefaultInit();
    void StartGame();

    LobbyAnswers m_Lobby;
    TitleAnswers m_Title;
    MailAnswers m_Mail;
    MissionAnswers m_Mission;
    MetaAnswers m_Meta;
    ShortageAnswer m_Shortage;
    StoryAnswers m_Story;
    PrivacyPopupAnswer m_PolicyPopup;
    SoundManagerSounds m_Sounds;
    PacketNoticeImages m_NoticeImages;

    Installed<LobbyLinks>::Scope m_LobbyInstalled { m_Lobby };
    Installed<TitleLinks>::Scope m_TitleInstalled { m_Title };
    Installed<MailLinks>::Scope m_MailInstalled { m_Mail };
    Installed<MissionLinks>::Scope m_MissionInstalled { m_Mission };
    Installed<MetaLinks>::Scope m_MetaInstalled { m_Meta };
    Installed<ShortageShop>::Scope m_ShortageInstalled { m_Shortage };
    Installed<StoryLinks>::Scope m_StoryInstalled { m_Story };
    Installed<PolicyPopup>::Scope m_PolicyPopupInstalled { m_PolicyPopup };
    Installed<InterfaceSounds>::Scope m_SoundsInstalled { m_Sounds };
    Installed<NoticeImages>::Scope m_NoticeImagesInstalled { m_NoticeImages };
    Installed<GameRestart>::Scope m_RestartInstalled { *this };

    /// Whether Start ran (the run's managers are then this assembly's to dispose).
    bool m_Started { false };
    /// Held while the assembly lives; a restart waiting for the layers to close checks it.
    std::shared_ptr<bool> m_Alive { std::make_shared<bool>(true) };
};

}
