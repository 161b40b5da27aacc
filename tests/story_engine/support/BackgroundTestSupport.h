#pragma once
// A scene for the background layer's tests: the layer stack, a tagged main camera (story layers are
// drawn on render layer 8), small one-colour pictures written to the test's resource folder, the
// real background template and helpers to play a step frame by frame with a fixed step.
#include "engine/render/Camera.h"
#include "story_engine/UIBaseBackground.h"
#include "tests/shell/ShellTestSupport.h"
#include <string>

namespace bgtest {

class BackgroundTest : public shelltest::ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes a w × h PNG of one colour at Textures/BG/<name>.png.
    void WritePicture(const std::string& name, int w, int h, engine::Color color);
    /// Opens the layer from the game's template (its particle list cleared unless `withParticles`).
    void OpenLayer(bool withParticles = false);
    /// Starts a step's background; `m_Ended` turns true when the layer reports its end.
    void Play(const std::string& image, game::VNBackgroundData::kEFFECT effect, float duration = 0, float value = 0);
    /// Frames of `dt` until the end is reported; -1 when it is not reported within `limit` frames.
    int FramesToEnd(float dt, int limit = 400);

    engine::Node* Widget() const { return m_Layer->m_Texture->GetNode(); }
    engine::Texture* Texture() const { return m_Layer->m_Texture.Get(); }

    game::UIBaseBackground* m_Layer { nullptr };
    engine::Camera* m_MainCamera { nullptr };
    bool m_Ended { false };
    int m_EndCalls { 0 };
};

}
