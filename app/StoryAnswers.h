#pragma once
// StoryAnswers: which screen answers each call an episode's flow makes outside the story — the name
// popup, the gained-items popup, the ending illustration, the store review, the lobby, the diary after
// a replay, the top bar, the room and the character popup's hint offer (the game's StoryLinks).
// GameAssembly holds and installs it.
#include "story/StoryLinks.h"

namespace game {

class StoryAnswers : public StoryLinks {
public:
    void ShowInputName(Done closed) override;
    void ShowItemPopup(std::queue<ItemQtyData> items, Done closed) override;
    void ShowEndingIllust(int32_t characterCode) override;
    void RequestReview(Done reported) override;
    void ShowLobby() override;
    void ShowReplayScreens() override;
    void ShowTopBarMenu() override;
    void ShowTopBarSetting() override;
    void UpdateRoomThumbnail() override;
    /// The character popup's hint offer.
    void OfferHints() override;
    /// While the character popup is open (its hint offer, and its shop).
    bool IsChoiceHeld() override;
};

}
