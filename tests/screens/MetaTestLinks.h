#pragma once
// The diary, ending, room and special-selector screens' links of a test, installed while it lives over
// whatever answered before (the game's own when the test built a GameAssembly). A call whose function
// the test set goes there; any other goes to the links it covers, or, with none, does nothing (an
// entry starts nothing, a gift story is refused, the favour effect closes at once).
#include "screens/MetaLinks.h"
#include "shell/Installed.h"
#include <functional>

namespace metatest {

class MetaTestLinks : public game::MetaLinks {
public:
    std::function<void(int32_t directionIndex, Started started)> m_EnterReplay;
    std::function<void(Started started, const game::DirectionData& data)> m_EnterEnding;
    std::function<bool(const game::DirectionData& data)> m_EnterGiftStory;
    std::function<void(int32_t index, Started started)> m_EnterStory;
    std::function<void(int32_t character, int32_t favor, Started disposed)> m_ShowFavorEffect;
    std::function<void()> m_ReturnToTitle;

    void EnterReplay(int32_t directionIndex, Started started) override
    {
        if (m_EnterReplay)
            m_EnterReplay(directionIndex, std::move(started));
        else if (m_Covered)
            m_Covered->EnterReplay(directionIndex, std::move(started));
    }
    void EnterEnding(Started started, const game::DirectionData& data) override
    {
        if (m_EnterEnding)
            m_EnterEnding(std::move(started), data);
        else if (m_Covered)
            m_Covered->EnterEnding(std::move(started), data);
    }
    bool EnterGiftStory(const game::DirectionData& data) override
    {
        if (m_EnterGiftStory)
            return m_EnterGiftStory(data);
        return m_Covered && m_Covered->EnterGiftStory(data);
    }
    void EnterStory(int32_t index, Started started) override
    {
        if (m_EnterStory)
            m_EnterStory(index, std::move(started));
        else if (m_Covered)
            m_Covered->EnterStory(index, std::move(started));
    }
    void ShowFavorEffect(int32_t character, int32_t favor, Started disposed) override
    {
        if (m_ShowFavorEffect)
            m_ShowFavorEffect(character, favor, std::move(disposed));
        else if (m_Covered)
            m_Covered->ShowFavorEffect(character, favor, std::move(disposed));
        else if (disposed)
            disposed();
    }
    void HideLobby() override
    {
        if (m_Covered)
            m_Covered->HideLobby();
    }
    void ReturnToTitle() override
    {
        if (m_ReturnToTitle)
            m_ReturnToTitle();
        else if (m_Covered)
            m_Covered->ReturnToTitle();
    }

private:
    game::MetaLinks* m_Covered { game::Installed<game::MetaLinks>::Get() };
    game::Installed<game::MetaLinks>::Scope m_Installed { *this };
};

}
