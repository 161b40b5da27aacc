#pragma once
// The engine demo scene's behaviour (template "Prefabs/Demo/EngineDemo"): a button that counts taps,
// an input field shown through a label, and two cards turning about Z and Y. It shows what the engine
// draws and how it reacts, without any of the game.
#include "engine/scene/Component.h"
#include "engine/templates/RefCodec.h"

namespace engine {

class Label;
class InputField;

class EngineDemo : public Component {
    QUILL_CLASS(EngineDemo, Component)
    QUILL_FIELDS(m_Counter, m_Field, m_FieldText, m_SpinZ, m_SpinY, m_Animate)
    QUILL_METHODS(OnTouchButton)
public:
    static constexpr const char* kTemplate = "Prefabs/Demo/EngineDemo";

    void OnTouchButton();
    int Taps() const { return m_Taps; }
    /// Whether the cards turn (benchmarks of an unchanged frame switch it off).
    void SetAnimate(bool animate) { m_Animate = animate; }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Label> m_Counter;
    Ref<InputField> m_Field;
    Ref<Label> m_FieldText;
    Ref<Node> m_SpinZ;
    Ref<Node> m_SpinY;
    bool m_Animate { true };
    int m_Taps { 0 };
};

}
