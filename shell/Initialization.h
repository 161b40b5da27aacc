#pragma once
// Initialization: the start-up component of the start scene (the node tagged Initialization). When the
// scene creates it, it sets up the layer stack for a 720 × 1280 portrait layout, the pools, the texts
// and settings, the sound sources and the first screens; ReStart closes everything and runs the set-up
// again (after a language change, a sign-out, an account deletion or restore).
#include "shell/SObject.h"

namespace game {

class Initialization : public SObject {
    QUILL_CLASS(Initialization, SObject)
public:
    static constexpr int kWIDTH = 720;
    static constexpr int kHEIGHT = 1280;

    /// Closes every layer, disposes the stateful singletons and runs the default set-up and the start
    /// of the game again.
    void ReStart();
    /// ReStart of the start-up component of the current scene (the node tagged Initialization); an
    /// error when the scene has none.
    static void ReStartGame();
    void DisposeObject() override { }

protected:
    void Awake() override;

private:
    void DefaultInit();
    void StartGame();
};

}
