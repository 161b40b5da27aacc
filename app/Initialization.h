#pragma once
// Initialization: the start-up component of the start scene (the node tagged Initialization). When the
// scene creates it, it builds the game's assembly (GameAssembly) and runs the start-up through it;
// the assembly lives as long as this component, and goes with it.
#include "app/GameAssembly.h"
#include "shell/SObject.h"
#include <memory>

namespace game {

class Initialization : public SObject {
    QUILL_CLASS(Initialization, SObject)
public:
    /// Closes every layer, disposes the run's managers and runs the start-up again (the assembly's).
    void ReStart();
    /// The assembly this component built; null before Awake and after its destruction.
    GameAssembly* Assembly() const { return m_Assembly.get(); }
    void DisposeObject() override { }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<GameAssembly> m_Assembly;
};

}
