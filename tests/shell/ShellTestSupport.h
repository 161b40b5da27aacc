#pragma once
// A scene with a tagged UI root, a temporary resource folder for templates, and small layer and pooled
// classes for the shell tests. Each test gets a fresh scene, so every singleton starts anew.
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateTestSupport.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

QUILL_ENUM(kOTHER_NOTIFY, UpdateCash, Unknown)

/// Everything the test layers were told, in order ("LayerA:Notify:UpdateCash").
inline std::vector<std::string> g_Calls;

/// A layer recording what reaches it.
class LayerA : public game::SLayer {
    QUILL_CLASS(LayerA, game::SLayer)
public:
    QUILL_NESTED_ENUM(kNOTIFY, Refresh, UpdateCash)

    int m_Escapes { 0 };
    int m_Disposes { 0 };
    std::vector<kNOTIFY> m_Notified;
    game::SObject* m_Received { nullptr };

    void OnEscapeEvent() override;
    void Notify(const engine::EnumCode& code) override;
    bool CheckResult(const engine::EnumCode& code) override { return code.As<kNOTIFY>() == kNOTIFY::Refresh; }
    void ReceiveObject(const engine::EnumCode& code, game::SObject* obj) override { m_Received = obj; }
    void DisposeObject() override;
};
class LayerB : public LayerA {
    QUILL_CLASS(LayerB, LayerA)
};
class LayerC : public LayerA {
    QUILL_CLASS(LayerC, LayerA)
};
class LayerD : public LayerA {
    QUILL_CLASS(LayerD, LayerA)
};
/// A layer that is never the top layer and never takes the back key (like a top bar).
class BarLayer : public LayerA {
    QUILL_CLASS(BarLayer, LayerA)
public:
    void Initialization() override;
};

/// A pooled object that returns itself to its pool when disposed.
class PooledSlot : public game::SObject {
    QUILL_CLASS(PooledSlot, game::SObject)
public:
    void DisposeObject() override;
};

class ShellTest : public tpltest::TemplateTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A layer template: a root with a panel of `depth` and a component of `className`.
    void WriteLayer(const std::string& path, const std::string& className, int depth);
    /// One frame: new input (fed by `feed`), the clocks advanced by `dt`, the scene's hooks.
    void Step(float dt = 1.f / 60.f, const std::function<void()>& feed = {});
    game::GameManager& GM() { return *game::GameManager::Instance(); }
    /// Fits the 720 × 1280 reference layout to a w × h device screen (the options and the screen fit).
    void FitScreen(int w, int h, game::GameManager::kORIENTATION orientation = game::GameManager::kORIENTATION::Portrait);
    /// A device screen of w × h pixels: the options and the screen fit, a current offscreen renderer of
    /// that size, the engine's UIRoot fit on the UI root and the UI camera (size 1) under it.
    void UseScreen(int w, int h);
    /// Adds the resource folder of the game's own templates behind the test's temporary folder.
    void UseGameResources();

    std::unique_ptr<engine::Renderer> m_Renderer;
    std::unique_ptr<engine::Scene> m_Scene;
    engine::Node* m_UIRoot { nullptr };
    engine::LogCapture m_Log;
};

}
