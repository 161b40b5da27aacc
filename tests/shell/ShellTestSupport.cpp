#include "ShellTestSupport.h"
#include "engine/input/Input.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"

namespace shelltest {

QUILL_REGISTER_COMPONENT(LayerA)
QUILL_REGISTER_COMPONENT(LayerB)
QUILL_REGISTER_COMPONENT(LayerC)
QUILL_REGISTER_COMPONENT(LayerD)
QUILL_REGISTER_COMPONENT(BarLayer)
QUILL_REGISTER_COMPONENT(PooledSlot)

void LayerA::OnEscapeEvent()
{
    ++m_Escapes;
    // ClassName() gives the run-time class, so a LayerD running this inherited body logs
    // "LayerD:Escape".
    g_Calls.push_back(std::string(ClassName()) + ":Escape");
}

void LayerA::Notify(const engine::EnumCode& code)
{
    // Empty when kNOTIFY has no member of that name, as with kOTHER_NOTIFY::Unknown; such a code
    // leaves no trace in either list.
    auto notify = code.As<kNOTIFY>();
    if (!notify)
        return;
    m_Notified.push_back(*notify);
    g_Calls.push_back(std::string(ClassName()) + ":Notify:" + std::string(engine::EnumName(*notify)));
}

void LayerA::DisposeObject()
{
    ++m_Disposes;
    g_Calls.push_back(std::string(ClassName()) + ":Dispose");
    SLayer::DisposeObject();
}

void BarLayer::Initialization()
{
    LayerA::Initialization();
    // Cleared after the base call, so that nothing set there overrides them.
    IsTopCheckable = false;
    IsEscapeEvent = false;
}

void PooledSlot::DisposeObject() { game::PoolManager::Instance()->Push<PooledSlot>(this); }

void ShellTest::SetUp()
{
    TemplateTest::SetUp();
    g_Calls.clear();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Input::FeedFocus(true);
    engine::AppOptions::SetCurrent({});
    m_Scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(m_Scene.get());
    m_UIRoot = m_Scene->CreateRoot("UI Root");
    m_UIRoot->SetTag("UIRoot");
    // The manager gets a tag, not a node, so the root must exist and carry the tag by now.
    GM().Initialization(game::kTAG::UIRoot, 720, 1280, game::GameManager::kORIENTATION::Portrait);
}

void ShellTest::TearDown()
{
    m_Scene.reset();
    m_Renderer.reset();
    engine::Input::Reset();
    TemplateTest::TearDown();
}

void ShellTest::FitScreen(int w, int h, game::GameManager::kORIENTATION orientation)
{
    engine::AppOptions options;
    options.ScreenWidth = w;
    options.ScreenHeight = h;
    engine::AppOptions::SetCurrent(options);
    // As at start-up: the fit leaves FixPixel alone on screens that do not grow the layout.
    GM().SetFixPixel({ 0, 0 });
    GM().InitDefaultScreenSize(720, 1280, orientation);
}

void ShellTest::UseScreen(int w, int h)
{
    FitScreen(w, h);
    m_Renderer = engine::Renderer::CreateOffscreen(w, h);
    ASSERT_TRUE(m_Renderer) << "an offscreen renderer of " << w << "x" << h;
    m_Renderer->MakeCurrent();
    if (!m_UIRoot->GetComponent<engine::UIRoot>())
        m_UIRoot->AddComponent<engine::UIRoot>();
    m_UIRoot->GetComponent<engine::UIRoot>()->Apply();
    if (!m_UIRoot->GetComponentInChildren<engine::Camera>())
        m_UIRoot->AddChild("UICamera")->AddComponent<engine::Camera>();
}

void ShellTest::UseGameResources()
{
    auto roots = engine::ResourceFolder::Roots();
    roots.push_back(std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/resources");
    engine::ResourceFolder::SetRoots(roots);
}

void ShellTest::WriteLayer(const std::string& path, const std::string& className, int depth)
{
    WriteFile(path + ".json", R"({ "name": ")" + className + R"(", "components": [ { "class": "Panel", "m_Depth": )"
        + std::to_string(depth) + R"( }, { "class": ")" + className + R"(" } ] })");
}

void ShellTest::Step(float dt, const std::function<void()>& feed)
{
    engine::Input::BeginFrame();
    if (feed)
        feed();
    // Input and clock move on before the scene's hooks run, so the hooks see this frame's keys and
    // time.
    engine::Time::BeginFrame(dt);
    m_Scene->Frame();
}

}
