#pragma once
// The story's links of a test, installed while it lives over whatever answered before (the game's own
// when the test built a GameAssembly). A call whose function the test set goes there; any other goes
// to the links it covers, or, with none, answers at once (a popup or review "closes" at once, the
// lobby and bars are not told, no hint is offered, no screen holds a choice's countdown).
#include "shell/Installed.h"
#include "story/StoryLinks.h"
#include <functional>

namespace storytest {

class StoryTestLinks : public game::StoryLinks {
public:
    std::function<void(Done closed)> m_ShowInputName;
    std::function<void(std::queue<game::ItemQtyData> items, Done closed)> m_ShowItemPopup;
    std::function<void(int32_t characterCode)> m_ShowEndingIllust;
    std::function<void(Done reported)> m_RequestReview;
    std::function<void()> m_ShowLobby;
    std::function<void()> m_ShowReplayScreens;
    std::function<void()> m_OfferHints;

    void ShowInputName(Done closed) override
    {
        if (m_ShowInputName)
            m_ShowInputName(std::move(closed));
        else if (m_Covered)
            m_Covered->ShowInputName(std::move(closed));
        else if (closed)
            closed();
    }
    void ShowItemPopup(std::queue<game::ItemQtyData> items, Done closed) override
    {
        if (m_ShowItemPopup)
            m_ShowItemPopup(std::move(items), std::move(closed));
        else if (m_Covered)
            m_Covered->ShowItemPopup(std::move(items), std::move(closed));
        else if (closed)
            closed();
    }
    void ShowEndingIllust(int32_t characterCode) override
    {
        if (m_ShowEndingIllust)
            m_ShowEndingIllust(characterCode);
        else if (m_Covered)
            m_Covered->ShowEndingIllust(characterCode);
    }
    void RequestReview(Done reported) override
    {
        if (m_RequestReview)
            m_RequestReview(std::move(reported));
        else if (m_Covered)
            m_Covered->RequestReview(std::move(reported));
        else if (reported)
            reported();
    }
    void ShowLobby() override { Either(m_ShowLobby, &StoryLinks::ShowLobby); }
    void ShowReplayScreens() override { Either(m_ShowReplayScreens, &StoryLinks::ShowReplayScreens); }
    void ShowTopBarMenu() override { Either({}, &StoryLinks::ShowTopBarMenu); }
    void ShowTopBarSetting() override { Either({}, &StoryLinks::ShowTopBarSetting); }
    void UpdateRoomThumbnail() override { Either({}, &StoryLinks::UpdateRoomThumbnail); }
    void OfferHints() override { Either(m_OfferHints, &StoryLinks::OfferHints); }
    bool IsChoiceHeld() override { return m_Covered && m_Covered->IsChoiceHeld(); }

private:
    void Either(const std::function<void()>& own, void (StoryLinks::*covered)())
    {
        if (own)
            own();
        else if (m_Covered)
            (m_Covered->*covered)();
    }

    game::StoryLinks* m_Covered { game::Installed<game::StoryLinks>::Get() };
    game::Installed<game::StoryLinks>::Scope m_Installed { *this };
};

}
