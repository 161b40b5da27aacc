#pragma once
// The frame loop of a run: SDL set-up, the window (or the off-screen target of --headless), input from
// SDL events or an input script, one scene frame after another, drawing only what changed, and the
// screenshots a run was asked for.
#include "engine/handles/SdlHandles.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/InputScript.h"
#include <memory>
#include <optional>

namespace engine {

class Renderer;
class Scene;
class Node;

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The running app, or null.
    static App* Current();

    /// Opens SDL, the window or off-screen target, the renderer and the scene; loads the input
    /// script. False (with a logged error) when any of it fails.
    bool Init();
    /// Runs until quit, --frames, or the end of the input script. Returns the process exit status.
    int Run();
    void RequestQuit() { m_QuitRequested = true; }

    Scene& GetScene() { return *m_Scene; }
    Renderer& GetRenderer() { return *m_Renderer; }
    const AppOptions& Options() const { return m_Options; }
    /// Draws the current state now and writes it as PNG.
    bool TakeScreenshot(const std::string& file);
    /// Where a node is on screen: the centre of its collider or widget, through the camera that
    /// draws its layer. None if the node is missing, inactive or drawn by no camera.
    std::optional<Vec2> LocateNode(const std::string& path) const;
    /// The same for a node in hand (one a path cannot name apart from a namesake before it).
    std::optional<Vec2> LocateNode(const Node* node) const;
    /// The same for any scene drawn at width × height pixels (tests that tap nodes in-process).
    static std::optional<Vec2> LocateNode(const Scene& scene, const std::string& path, int width, int height);
    static std::optional<Vec2> LocateNode(const Scene& scene, const Node* node, int width, int height);

    /// The preference store's file in the data folder.
    static constexpr const char* kPreferenceFile = "preferences.db";
    /// While the window shows nothing new and nothing animates, the loop sleeps up to this long.
    static constexpr int kIdleWaitMs = 100;

private:
    bool CreateWindow();
    void OpenPreferences();
    void PumpEvents();
    bool IsIdle() const;

    AppOptions m_Options;
    WindowPtr m_Window;
    std::unique_ptr<Renderer> m_Renderer;
    std::unique_ptr<Scene> m_Scene;
    std::unique_ptr<InputScriptPlayer> m_Script;
    bool m_QuitRequested { false };
    bool m_SdlStarted { false };
};

}
