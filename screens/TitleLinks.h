#pragma once
// TitleLinks: what the title's touch-to-start and guest button need from screens and managers outside
// the title. The game's assembly installs the one that answers (Installed<TitleLinks>); while none is,
// touch-to-start only closes the title (logged) and the guest button signs in as a guest at once.
namespace game {

class TitleLinks {
public:
    virtual ~TitleLinks() = default;

    /// The story manager's default resources (StoryManager::LoadDefaultResources); the title sets its
    /// vibration flag itself.
    virtual void LoadStoryResources() = 0;
    /// Shows the lobby when one is open already (the return after an ending); false when none is.
    virtual bool ShowOpenLobby() = 0;
    /// Opens the lobby (called once the title is gone).
    virtual void PushLobby() = 0;
    /// Opens the character popup's guest question (the guest button).
    virtual void AskGuest() = 0;
};

}
