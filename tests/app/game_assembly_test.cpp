// The game's assembly: made, it answers every interface of the lower folders; gone, it leaves none
// answered; a test's own links installed over it answer instead while they live.
#include "app/GameAssembly.h"
#include "screens/TutorialTargets.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

using game::Installed;

/// Whether each interface the assembly answers has an installed implementation.
std::vector<bool> AnsweredNow()
{
    return { Installed<game::LobbyLinks>::Get() != nullptr, Installed<game::TitleLinks>::Get() != nullptr,
        Installed<game::MailLinks>::Get() != nullptr, Installed<game::MissionLinks>::Get() != nullptr,
        Installed<game::MetaLinks>::Get() != nullptr, Installed<game::StoryLinks>::Get() != nullptr,
        Installed<game::PolicyPopup>::Get() != nullptr, Installed<game::InterfaceSounds>::Get() != nullptr,
        Installed<game::NoticeImages>::Get() != nullptr, Installed<game::GameRestart>::Get() != nullptr };
}

TEST(GameAssembly, AnswersEveryInterfaceWhileItLivesAndNoneAfter)
{
    const std::vector<bool> none(10, false), all(10, true);
    ASSERT_EQ(AnsweredNow(), none);
    const size_t before = game::InstalledCount();
    {
        game::GameAssembly assembly;
        EXPECT_EQ(AnsweredNow(), all);
        EXPECT_EQ(Installed<game::GameRestart>::Get(), &assembly);
        // The tutorial's targets are not found by the game yet: nothing lifts a widget.
        EXPECT_EQ(Installed<game::TutorialTargets>::Get(), nullptr);
    }
    EXPECT_EQ(AnsweredNow(), none);
    EXPECT_EQ(game::InstalledCount(), before);
}

TEST(GameAssembly, ATestsOwnLinksAnswerOverItAndItsOwnComeBack)
{
    struct QuietTitle : game::TitleLinks {
        void LoadStoryResources() override { }
        bool ShowOpenLobby() override { return true; }
        void PushLobby() override { }
        void AskGuest() override { }
    } quiet;
    std::optional<game::GameAssembly> assembly;
    assembly.emplace();
    game::TitleLinks* own = Installed<game::TitleLinks>::Get();
    {
        Installed<game::TitleLinks>::Scope over(quiet);
        EXPECT_EQ(Installed<game::TitleLinks>::Get(), &quiet);
    }
    EXPECT_EQ(Installed<game::TitleLinks>::Get(), own);
    // Thrown away first, the assembly leaves the test's links answering alone.
    Installed<game::TitleLinks>::Scope over(quiet);
    assembly.reset();
    EXPECT_EQ(Installed<game::TitleLinks>::Get(), &quiet);
    EXPECT_EQ(Installed<game::LobbyLinks>::Get(), nullptr);
}

}
