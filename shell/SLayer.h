#pragma once
// SLayer: base of every screen, overlay and popup that GameManager opens from a template and addresses
// by its class. Layers talk through notification codes (a value of any enumeration, carried by member
// name): a receiving layer converts one with `code.As<kNOTIFY>()`, and a name its enumeration lacks
// gives none, so the layer does nothing with it.
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/ui/Panel.h"
#include "shell/SObject.h"
#include <cstdint>
#include <functional>

namespace game {

class SLayer : public SObject {
    QUILL_CLASS(SLayer, SObject)
public:
    /// The panel on the layer's own node (found by UpdateDepth); may be absent.
    engine::Ref<engine::Panel> m_Panel;
    /// Run once by DisposeObject, then cleared; may be empty.
    std::function<void()> m_ActionOfDispose;
    /// Drawing depth of the layer's panel; decides which open layer is the top one.
    int32_t Depth { 0 };
    /// The back key is delivered to this layer.
    bool IsEscapeEvent { false };
    /// The layer may be the top layer.
    bool IsTopCheckable { false };

    /// The back key reached this layer.
    virtual void OnEscapeEvent() { }
    /// A notification from another part of the game.
    virtual void Notify(const engine::EnumCode& code) { }
    /// A yes/no question about the layer's state.
    virtual bool CheckResult(const engine::EnumCode& code) { return false; }
    /// An object handed over by another part of the game (GameManager::SendObject).
    virtual void ReceiveObject(const engine::EnumCode& code, SObject* obj) { }
    /// Set-up after the layer was opened: both flags on, depth from the panel. Layers that must not be
    /// the top layer or take the back key call this and then clear the flag.
    virtual void Initialization();
    virtual void SetDisposeCallback(std::function<void()> callback);

    /// Runs the dispose callback once, if there is one.
    void DisposeObject() override;
    /// As SObject, then GameManager re-checks which layer is on top.
    void Show() override;
    void Hide() override;

    /// Finds the panel on the layer's node and copies its depth into Depth.
    void UpdateDepth();
};

}
