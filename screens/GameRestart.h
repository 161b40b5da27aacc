#pragma once
// GameRestart: how a screen starts the game again (after a language change, a sign-out, an account
// deletion or restore): every layer closes, the stateful managers go and the start-up runs again. The
// game's assembly, built by the start scene, installs the one that does it (Installed<GameRestart>).
namespace game {

class GameRestart {
public:
    virtual ~GameRestart() = default;

    /// Closes everything and runs the start-up again.
    virtual void ReStart() = 0;

    /// ReStart of the installed one; an error when none is (no start scene runs).
    static void ReStartGame();
};

}
