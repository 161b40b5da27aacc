#include "engine/platform/App.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Widget.h"
#include <SDL.h>
#include <algorithm>
#include <filesystem>
#include <thread>

namespace engine {

namespace {
App* g_App = nullptr;
constexpr double kFrameSeconds = 1.0 / 60.0;
}

App::App(AppOptions options)
    : m_Options(std::move(options))
{
    g_App = this;
}

App::~App()
{
    // The scene goes first: its components may still hold textures of the renderer and sounds.
    m_Scene.reset();
    m_Renderer.reset();
    AudioSystem::Close();
    PreferenceStore::SetDefault(nullptr);
    m_Window.reset();
    if (m_SdlStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (g_App == this)
        g_App = nullptr;
}

App* App::Current() { return g_App; }

bool App::Init()
{
    AppOptions::SetCurrent(m_Options);
    Time::Reset();
    if (m_Options.FixedDt > 0)
        Time::SetFixedDeltaTime(std::min(m_Options.FixedDt, Time::FixedDeltaTime()));
    if (m_Options.Seed)
        Random::Seed(*m_Options.Seed);
    if (m_Options.NowMs)
        Clock::Pin(*m_Options.NowMs);
    if (!m_Options.DataDir.empty())
        Device::SetDataFolder(m_Options.DataDir);
    OpenPreferences();

    if (!m_Options.InputScript.empty()) {
        auto text = ReadWholeFile(m_Options.InputScript);
        if (!text) {
            Log::Error("App::Init - cannot read input script {}", m_Options.InputScript);
            return false;
        }
        std::string error;
        auto commands = ParseInputScript(*text, m_Options.InputScript, error);
        if (!commands) {
            Log::Error("App::Init - {}", error);
            return false;
        }
        m_Script = std::make_unique<InputScriptPlayer>(
            std::move(*commands), [this](const std::string& path) { return LocateNode(path); },
            [this](const std::string& file) { return TakeScreenshot(file); });
    }

    if (m_Options.Headless) {
        // Off-screen runs need no video driver: the software renderer draws into memory.
        m_Renderer = Renderer::CreateOffscreen(m_Options.ScreenWidth, m_Options.ScreenHeight);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error("App::Init - cannot start SDL video: {}", SDL_GetError());
            return false;
        }
        m_SdlStarted = true;
        if (!CreateWindow())
            return false;
        m_Renderer = Renderer::CreateForWindow(m_Window.get(), m_Options.ScreenWidth, m_Options.ScreenHeight);
        SDL_StartTextInput();
    }
    if (!m_Renderer) {
        Log::Error("App::Init - no renderer for a {}x{} screen", m_Options.ScreenWidth, m_Options.ScreenHeight);
        return false;
    }
    // A headless run has no one to listen: it mixes into SDL's dummy device instead of failing to
    // find a real one. That device's thread sleeps a whole buffer at a time and closing waits for the
    // sleep to end, so short buffers keep the exit of a headless run from stalling tens of milliseconds.
    AudioSettings audio;
    if (m_Options.Headless) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio.BufferFrames = 256;
    }
    AudioSystem::Open(audio);
    m_Scene = std::make_unique<Scene>();
    Scene::SetCurrent(m_Scene.get());
    return true;
}

void App::OpenPreferences()
{
    // The player's record lives here. The store is always there to play on: a damaged file is moved
    // aside and a fresh one made from what could be read, and a file that cannot be written keeps
    // the saves in memory until it can (the game tells the player which, from HowOpened()).
    PreferenceStore::SetDefault(PreferenceStore::OpenOrRecover(std::filesystem::path(Device::DataFolder()) / kPreferenceFile));
}

bool App::CreateWindow()
{
    // Portrait phone screens are taller than most desktop displays: scale the window down to fit the
    // usable area, keeping the aspect; the renderer keeps drawing at the device's pixel size.
    int w = m_Options.ScreenWidth, h = m_Options.ScreenHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        double scale = std::min({ 1.0, 0.95 * usable.h / h, 0.95 * usable.w / w });
        w = std::max(1, int(w * scale));
        h = std::max(1, int(h * scale));
    }
    m_Window.reset(SDL_CreateWindow("Quillory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!m_Window) {
        Log::Error("App::CreateWindow - {}", SDL_GetError());
        return false;
    }
    return true;
}

void App::PumpEvents()
{
    if (!m_SdlStarted)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: m_QuitRequested = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::FeedPointerDown({ float(e.button.x), float(e.button.y) });
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::FeedPointerUp({ float(e.button.x), float(e.button.y) });
            break;
        case SDL_MOUSEMOTION: Input::FeedPointerMove({ float(e.motion.x), float(e.motion.y) }); break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                Input::FeedBackKey();
            else if (e.key.keysym.sym == SDLK_BACKSPACE)
                Input::FeedBackspace();
            else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                Input::FeedReturn();
            break;
        case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Input::FeedFocus(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Input::FeedFocus(false);
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                m_Scene->MarkRenderDirty();
            break;
        default: break;
        }
    }
}

bool App::IsIdle() const
{
    // Asked before drawing: drawing clears the scene's "changed" flag.
    return !m_Script && !m_Scene->IsRenderDirty() && m_Scene->Tasks().Count() == 0 && !Input::AnyActivity() && !Input::PointerHeld();
}

int App::Run()
{
    if (!m_Scene)
        return 1;
    const bool unpaced = m_Options.Headless && m_Options.FixedDt > 0;
    uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    int frames = 0;
    bool scriptEnded = false;
    while (!m_QuitRequested && !Device::QuitRequested()) {
        if (m_Options.Frames >= 0 && frames >= m_Options.Frames)
            break;
        uint64_t now = SDL_GetPerformanceCounter();
        float measured = float(double(now - last) / double(frequency));
        last = now;
        float dt = m_Options.FixedDt > 0 ? m_Options.FixedDt : (frames == 0 ? float(kFrameSeconds) : measured);

        Input::BeginFrame();
        PumpEvents();
        if (m_Script && !m_Script->Step(dt)) {
            scriptEnded = true;
            break;
        }
        Time::BeginFrame(dt);
        HttpClient::Poll();
        m_Scene->Frame();
        ++frames;

        // Unpaced headless runs draw only for screenshots; everything else draws what changed.
        bool idle = IsIdle();
        if (!unpaced && m_Renderer->DrawScene(*m_Scene))
            m_Renderer->Present();

        if (unpaced)
            continue;
        if (!m_Options.Headless && idle) {
            SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
            continue;
        }
        double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
        if (spent < kFrameSeconds)
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - spent));
    }
    (void)scriptEnded;
    int status = 0;
    if (!m_Options.Screenshot.empty() && !TakeScreenshot(m_Options.Screenshot))
        status = 1;
    if (m_Script && m_Script->Errors() > 0) {
        Log::Error("App::Run - the input script had {} error(s)", m_Script->Errors());
        status = 1;
    }
    Log::Info("App::Run - {} frames, {} errors logged", frames, Log::ErrorCount());
    return status;
}

bool App::TakeScreenshot(const std::string& file)
{
    m_Renderer->DrawScene(*m_Scene, true);
    return m_Renderer->SaveScreenshot(file);
}

std::optional<Vec2> App::LocateNode(const std::string& path) const { return LocateNode(m_Scene->FindNode(path)); }

std::optional<Vec2> App::LocateNode(const Node* node) const { return LocateNode(*m_Scene, node, m_Renderer->Width(), m_Renderer->Height()); }

std::optional<Vec2> App::LocateNode(const Scene& scene, const std::string& path, int width, int height)
{
    return LocateNode(scene, scene.FindNode(path), width, height);
}

std::optional<Vec2> App::LocateNode(const Scene& scene, const Node* node, int width, int height)
{
    if (!node || !node->ActiveInHierarchy())
        return std::nullopt;
    // The front-most camera that draws the node's layer is the one the player sees it through.
    Camera* best = nullptr;
    for (Camera* cam : scene.FindComponents<Camera>())
        if (cam->IsActiveAndEnabled() && cam->SeesLayer(node->Layer()) && (!best || cam->Depth() >= best->Depth()))
            best = cam;
    if (!best)
        return std::nullopt;
    Mat4 toScreen = best->WorldToScreen(width, height);
    Vec2 corners[4];
    if (auto* collider = node->GetComponent<BoxCollider>())
        collider->ScreenCorners(toScreen, corners);
    else if (auto* widget = node->GetComponent<Widget>()) {
        Vec3 world[4];
        widget->WorldCorners(world);
        for (int i = 0; i < 4; ++i) {
            Vec3 p = toScreen.TransformPoint(world[i]);
            corners[i] = { p.x, p.y };
        }
    } else {
        Vec3 p = toScreen.TransformPoint(node->WorldPosition());
        return Vec2 { p.x, p.y };
    }
    return Vec2 { (corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f };
}

}
