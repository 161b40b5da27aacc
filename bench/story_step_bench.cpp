#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/UIRoot.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "story_engine/UIBaseBackground.h"
#include "story_engine/UIBaseCharacter.h"
#include "story_engine/UIBaseIllust.h"
#include "story_engine/UIBaseScreenEffect.h"
#include "engine/storage/PreferenceStore.h"
#include "story/UIScript.h"
#include "story_engine/VNTools.h"
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

// Frames of a whole story step on a 720 × 1280 phone screen drawn by SDL's software renderer: the
// background with its snow, a character, two illustrations, a screen-effect overlay and the dialogue,
// every layer opened from the game's own template through the GameManager and fed its part of the
// step as the script player does. Pictures of the sizes the content uses are generated into a
// temporary resource folder at start.

namespace {

/// The game's dialogue screen, with the line of the current language as it stands (no player's name
/// to put in, so no record is needed).
class StoryBenchScript : public game::UIScript {
    QUILL_CLASS(StoryBenchScript, game::UIScript)
public:
    std::string GetText() override { return m_Data.Script(); }
};
QUILL_REGISTER_COMPONENT(StoryBenchScript)

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kBackground = "bg_street_winter_night";   // the background with the snow particles
constexpr const char* kLookBackground = "bg_street_look";
constexpr int kCharacter = 7;

/// An ARGB8888 picture whose pixel (x, y) (origin top-left) is `paint(x, y)`, written as a PNG at
/// `resourcePath` under `root`.
void WritePicture(const std::filesystem::path& root, const std::string& resourcePath, int w, int h,
    const std::function<uint32_t(int, int)>& paint)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = paint(x, y);
    }
    auto file = root / resourcePath;
    std::filesystem::create_directories(file.parent_path());
    if (IMG_SavePNG(s, file.string().c_str()) != 0)
        engine::Log::Error("story step bench - cannot write {}: {}", file.string(), IMG_GetError());
    SDL_FreeSurface(s);
}

uint32_t Argb(int a, int r, int g, int b)
{
    auto c = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

/// A little grain, so that no picture is one flat colour.
int Grain(int x, int y) { return int((uint32_t(x * 73856093) ^ uint32_t(y * 19349663)) % 17) - 8; }

/// The step's pictures at the sizes the content uses, plus the dialogue box's atlas.
void WriteStoryPictures(const std::filesystem::path& root)
{
    // Night street: opaque, 720 × 1560 (the layer's minimum size), sky to pavement.
    WritePicture(root, std::string("Textures/BG/") + kBackground + ".png", 720, 1560, [](int x, int y) {
        const int t = y * 255 / 1559;
        return Argb(255, 20 + t / 4 + Grain(x, y), 30 + t / 5 + Grain(x, y), 70 + t / 3 + Grain(x, y));
    });
    // The street looked along: twice the screen's width, as the pictures of the looks are made.
    WritePicture(root, std::string("Textures/BG/") + kLookBackground + ".png", 1440, 1560, [](int x, int y) {
        const int t = y * 255 / 1559;
        return Argb(255, 40 + x / 12 + Grain(x, y), 60 + t / 5 + Grain(x, y), 90 + t / 4 + Grain(x, y));
    });
    // Body 720 × 1280: a silhouette (head and shoulders widening downwards) on a transparent sheet.
    const std::string folder = "Textures/Character/Char_" + std::to_string(kCharacter) + "/";
    WritePicture(root, folder + "body_1.png", 720, 1280, [](int x, int y) {
        const int dx = x - 360;
        const bool head = dx * dx + (y - 260) * (y - 260) < 190 * 190;
        const bool torso = y > 420 && std::abs(dx) < 140 + (y - 420) / 3;
        return head || torso ? Argb(255, 60 + Grain(x, y), 90, 160 + y / 20) : 0u;
    });
    // Face 320 × 320: an opaque disc with a soft edge.
    WritePicture(root, folder + "face_1.png", 320, 320, [](int x, int y) {
        const float d = std::hypot(float(x - 160), float(y - 160));
        const int a = d < 140 ? 255 : d < 156 ? int((156 - d) * 16) : 0;
        return Argb(a, 240, 200 + Grain(x, y), 160);
    });
    for (int k = 1; k <= 3; ++k) {
        WritePicture(root, folder + "eyes_" + std::to_string(k) + ".png", 200, 60, [k](int x, int y) {
            const bool open = std::abs(y - 30) < 30 / k && (x < 80 || x > 120);
            return open ? Argb(255, 30, 30, 40) : 0u;
        });
        WritePicture(root, folder + "mouth_" + std::to_string(k) + ".png", 80, 40, [k](int x, int y) {
            return std::abs(y - 20) < 4 * k && std::abs(x - 40) < 30 ? Argb(255, 190, 50, 70) : 0u;
        });
    }
    // Two opaque 600 × 400 illustrations.
    for (int k = 1; k <= 2; ++k)
        WritePicture(root, "Textures/Illust/illust_" + std::to_string(k) + ".png", 600, 400, [k](int x, int y) {
            return Argb(255, 80 * k + x / 8 + Grain(x, y), 120 + y / 4, 200 - x / 6);
        });
    // Full-screen haze: translucent everywhere, darker towards the edges.
    WritePicture(root, "Textures/ScreenEffect/winter_haze.png", 720, 1280, [](int x, int y) {
        const float d = std::hypot((x - 360) / 360.f, (y - 640) / 640.f);
        return Argb(40 + int(d * 120), 200, 220, 255);
    });
    // The dialogue layer's box and name plate (nine-sliced sprites of the "Atlases/Story" sheet).
    WritePicture(root, "Atlases/Story.png", 128, 64, [](int x, int y) {
        const int inset = std::min({ x % 64, 63 - x % 64, y, 63 - y });
        return inset < 4 ? Argb(255, 90, 70, 120) : Argb(235, 250, 246, 255);
    });
    std::ofstream(root / "Atlases/Story.json") << R"({ "sprites": { "talkbox": [0, 0, 64, 64, 20, 20, 20, 20],
        "nameplate": [64, 0, 64, 64, 16, 16, 16, 16] } })";
}

/// The game's dialogue template with the bench's dialogue class, at "Prefabs/Bench/UIScript".
void WriteDialogueTemplate(const std::filesystem::path& root, const std::filesystem::path& gameRoot)
{
    std::stringstream text;
    text << std::ifstream(gameRoot / "Prefabs/UI/Story/UIScript.json").rdbuf();
    std::string json = text.str();
    const std::string from = R"("class": "UIScript")";
    if (auto at = json.find(from); at != std::string::npos)
        json.replace(at, from.size(), R"("class": "StoryBenchScript")");
    else
        engine::Log::Error("story step bench - no UIScript in {}", (gameRoot / "Prefabs/UI/Story/UIScript.json").string());
    std::filesystem::create_directories(root / "Prefabs/Bench");
    std::ofstream(root / "Prefabs/Bench/UIScript.json") << json;
}

/// A story screen with every story layer open, fed one step; the layers' step work is watched so
/// that a benchmark knows when the step's effects are over. One at a time (it owns the current scene).
class StoryStepScene {
public:
    StoryStepScene()
    {
        m_Root = std::filesystem::temp_directory_path() / ("quillory_storybench_" + std::to_string(getpid()));
        const auto gameRoot = std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/resources";
        WriteStoryPictures(m_Root);
        WriteDialogueTemplate(m_Root, gameRoot);
        // The dialogue reads the saved language from the preference store.
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Root / "prefs.db"));
        m_OldRoots = engine::ResourceFolder::Roots();
        engine::ResourceFolder::SetRoots({ m_Root, gameRoot });
        game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;

        engine::Time::Reset();
        engine::AppOptions options;
        options.ScreenWidth = 720;
        options.ScreenHeight = 1280;
        engine::AppOptions::SetCurrent(options);
        m_Scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(m_Scene.get());
        engine::Node* uiRoot = m_Scene->CreateRoot("UI Root");
        uiRoot->SetTag("UIRoot");
        // The UI layer, which the dialogue's template inherits from the root (the story layers name
        // their own render layer 8).
        uiRoot->SetLayer(5);
        auto& gm = *game::GameManager::Instance();
        gm.Initialization(game::kTAG::UIRoot, 720, 1280, game::GameManager::kORIENTATION::Portrait);
        gm.InitDefaultScreenSize(720, 1280, game::GameManager::kORIENTATION::Portrait);
        m_Renderer = engine::Renderer::CreateOffscreen(720, 1280);
        m_Renderer->MakeCurrent();
        uiRoot->AddComponent<engine::UIRoot>()->Apply();
        // The UI camera draws the UI layer over the story camera's picture (render layer 8).
        auto* ui = uiRoot->AddChild("UICamera")->AddComponent<engine::Camera>();
        ui->SetCullingMask(1u << 5);
        ui->SetDepth(1);
        ui->SetClear(false);
        engine::Node* main = uiRoot->AddChild("Main Camera");
        main->SetTag("MainCamera");
        main->SetLayer(8);
        auto* story = main->AddComponent<engine::Camera>();
        story->SetCullingMask(1u << 8);
        story->SetDepth(0);
        story->SetClear(true, { 0, 0, 0, 1 });
        game::PoolManager::Instance()->Initialization(game::kTAG::UIRoot);

        m_BackgroundLayer = gm.Push<game::UIBaseBackground>("Prefabs/UI/Story/UIBackground");
        m_CharacterLayer = gm.Push<game::UIBaseCharacter>("Prefabs/UI/Story/UICharacter");
        m_IllustLayer = gm.Push<game::UIBaseIllust>("Prefabs/UI/Story/UIIllust");
        m_ScreenLayer = gm.Push<game::UIBaseScreenEffect>("Prefabs/UI/Story/UIScreenEffect");
        m_ScriptLayer = gm.Push<StoryBenchScript>("Prefabs/Bench/UIScript");
        for (game::UIBaseVNLayer* layer : Layers())
            if (layer)
                layer->Hide();

        m_BackgroundStep.IMAGE_NAME = kBackground;
        m_BackgroundStep.EFFECT = game::VNBackgroundData::kEFFECT::FadeIn;
        m_BackgroundStep.DURATION = 1;
        game::VNCharacterData character;
        character.CODE = kCharacter;
        character.BODY = 1;
        character.FACE = 1;
        character.EFFECT = game::VNCharacterData::kEFFECT::FadeIn;
        character.DURATION = 1;
        m_CharacterStep = { character };
        for (int k = 1; k <= 2; ++k) {
            game::VNIllustData illust;
            illust.IMAGE_NAME = "illust_" + std::to_string(k);
            illust.EFFECT = game::VNIllustData::kEFFECT::FadeIn;
            illust.DURATION = 1;
            illust.POS_Y = k == 1 ? 330 : -150;
            m_IllustStep.push_back(illust);
        }
        m_ScreenStep.IMAGE_NAME = "winter_haze";
        m_ScreenStep.EFFECT = game::VNScreenData::kEFFECT::FadeIn;
        m_ScreenStep.DURATION = 1;
        m_Line.TYPE = game::VNScriptData::kTYPE::BottomTalkBox;
        m_Line.ENGLISH = "The snow had not stopped since noon. [FFD080]Mira[-] pulled her scarf tighter and read the "
                         "letter again under the street lamp, as if the words might have changed since the station.";
    }

    ~StoryStepScene()
    {
        m_Scene.reset();
        m_Renderer.reset();
        engine::PreferenceStore::SetDefault(nullptr);
        game::VNTools::Initialization();
        engine::ResourceFolder::SetRoots(m_OldRoots);
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }

    bool Ready() const
    {
        for (game::UIBaseVNLayer* layer : Layers())
            if (!layer)
                return false;
        return m_Renderer != nullptr;
    }

    /// Lets the snow fall for `seconds` without drawing, so that the sky holds as many flakes as it
    /// does in play (they live 7-10 s).
    void SettleParticles(float seconds)
    {
        m_BackgroundLayer->UpdateUI(m_BackgroundStep, [] { });
        for (float t = 0; t < seconds; t += kFrame) {
            engine::Time::BeginFrame(kFrame);
            m_Scene->Frame();
        }
    }

    /// Feeds every layer its part of the step, as the player does at the start of a step (the layers
    /// that show pictures are hidden first, so their fade-in plays again).
    void StartStep()
    {
        m_CharacterLayer->Hide();
        m_IllustLayer->Hide();
        m_ScreenLayer->Hide();
        m_PictureLayersDone = 0;
        m_BackgroundLayer->UpdateUI(m_BackgroundStep, [this] { ++m_PictureLayersDone; });
        m_CharacterLayer->UpdateUI(m_CharacterStep, 0, [this] { ++m_PictureLayersDone; });
        m_IllustLayer->UpdateUI(m_IllustStep, [this] { ++m_PictureLayersDone; });
        m_ScreenLayer->UpdateUI(m_ScreenStep);
        StartLine();
    }

    /// From now on the step's background looks to the left along the wide street over its one second
    /// instead of fading in.
    void LookAlongTheStreet()
    {
        m_BackgroundStep.IMAGE_NAME = kLookBackground;
        m_BackgroundStep.EFFECT = game::VNBackgroundData::kEFFECT::LookLeft;
    }

    /// Types the step's line from its start.
    void StartLine()
    {
        m_LineDone = false;
        m_ScriptLayer->UpdateUI(m_Line, false, [this] { m_LineDone = true; });
    }

    /// One frame of the game loop: the clocks, the scene's hooks, the drawing.
    void Frame()
    {
        engine::Time::BeginFrame(kFrame);
        m_Scene->Frame();
        m_Renderer->DrawScene(*m_Scene);
    }

    /// Background, character, illustrations and overlay have finished their effects.
    bool PicturesSettled() const { return m_PictureLayersDone == 3 && !m_ScreenLayer->IsEnableDirection(); }
    bool LineDone() const { return m_LineDone; }
    const engine::RenderStats& Stats() const { return m_Renderer->LastFrameStats(); }

private:
    std::array<game::UIBaseVNLayer*, 5> Layers() const
    {
        return { m_BackgroundLayer, m_CharacterLayer, m_IllustLayer, m_ScreenLayer, m_ScriptLayer };
    }

    std::filesystem::path m_Root;
    std::vector<std::filesystem::path> m_OldRoots;
    std::unique_ptr<engine::Renderer> m_Renderer;
    std::unique_ptr<engine::Scene> m_Scene;
    game::UIBaseBackground* m_BackgroundLayer { nullptr };
    game::UIBaseCharacter* m_CharacterLayer { nullptr };
    game::UIBaseIllust* m_IllustLayer { nullptr };
    game::UIBaseScreenEffect* m_ScreenLayer { nullptr };
    StoryBenchScript* m_ScriptLayer { nullptr };
    game::VNBackgroundData m_BackgroundStep;
    game::VNCharacterList m_CharacterStep;
    game::VNIllustList m_IllustStep;
    game::VNScreenData m_ScreenStep;
    game::VNScriptData m_Line;
    int m_PictureLayersDone { 0 };
    bool m_LineDone { false };
};

constexpr float kParticleSettle = 10.f;
constexpr int kStepFrames = 60;   // the step's one-second fade-ins

/// Lets the snow settle and starts the step; false (the benchmark skipped) when the screen is broken.
bool BeginStep(StoryStepScene& story, benchmark::State& state)
{
    if (!story.Ready()) {
        state.SkipWithError("the story layers or the renderer could not be made");
        return false;
    }
    story.SettleParticles(kParticleSettle);
    story.StartStep();
    return true;
}

/// The budget and the number of quads of the last frame drawn.
void Report(benchmark::State& state, const StoryStepScene& story, double budgetMs)
{
    state.counters["quads"] = double(story.Stats().Copies + story.Stats().Geometry);
    state.counters["budget_ms"] = budgetMs;
}

/// Frames of the whole step, started again (untimed) after its one-second effects.
void PlaySteps(StoryStepScene& story, benchmark::State& state)
{
    int frame = 0;
    for (auto _ : state) {
        if (frame == kStepFrames) {
            state.PauseTiming();
            story.StartStep();
            frame = 0;
            state.ResumeTiming();
        }
        story.Frame();
        ++frame;
    }
}

}

// A frame while the whole step plays: the background fading in over its previous copy with the snow
// falling, the character, both illustrations and the overlay fading in, the line typing. Median
// budget 8 ms.
static void BM_StoryStepFullFrame720x1280(benchmark::State& state)
{
    StoryStepScene story;
    if (!BeginStep(story, state))
        return;
    PlaySteps(story, state);
    Report(state, story, 8);
}
BENCHMARK(BM_StoryStepFullFrame720x1280)->Name("BM_StoryStepFullFrame720x1280/median budget 8 ms")->Unit(benchmark::kMillisecond);

// A frame of the same step once its pictures have settled: only the line types (and the snow keeps
// falling). The line is typed again (untimed) when it ends. Median budget 3 ms.
static void BM_StoryStepTypingFrame720x1280(benchmark::State& state)
{
    StoryStepScene story;
    if (!BeginStep(story, state))
        return;
    for (int frame = 0; frame < 600 && !story.PicturesSettled(); ++frame)
        story.Frame();
    if (!story.PicturesSettled()) {
        state.SkipWithError("the step's pictures did not settle within 10 s");
        return;
    }
    for (auto _ : state) {
        if (story.LineDone()) {
            state.PauseTiming();
            story.StartLine();
            state.ResumeTiming();
        }
        story.Frame();
    }
    Report(state, story, 3);
}
BENCHMARK(BM_StoryStepTypingFrame720x1280)->Name("BM_StoryStepTypingFrame720x1280/median budget 3 ms")->Unit(benchmark::kMillisecond);

// A frame of the same step with the background looking to the left along a street twice the screen's
// width (the picture moving under the other layers) instead of fading in. Within the full step's
// median budget of 8 ms.
static void BM_StoryStepLookFrame720x1280(benchmark::State& state)
{
    StoryStepScene story;
    story.LookAlongTheStreet();
    if (!BeginStep(story, state))
        return;
    PlaySteps(story, state);
    Report(state, story, 8);
}
BENCHMARK(BM_StoryStepLookFrame720x1280)->Name("BM_StoryStepLookFrame720x1280/median budget 8 ms")->Unit(benchmark::kMillisecond);
