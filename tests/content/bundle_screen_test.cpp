// The download screen's template: it builds with every reference bound, and its bar and percentage
// line show what the load phase reports.
#include "content/UIBundle.h"
#include "data/Constants.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateLoader.h"
#include <gtest/gtest.h>

TEST(BundleScreen, TemplateBindsTheBarTheLinesAndHidesNothingItNeeds)
{
    engine::LogCapture log;
    auto root = engine::TemplateLoader::Instantiate(game::Constants::kPREFAB_UI_BUNDLE);
    ASSERT_NE(root, nullptr);
    auto* screen = root->GetComponent<game::UIBundle>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->m_ProgressGroup);
    ASSERT_TRUE(screen->m_SpriteFill);
    ASSERT_TRUE(screen->m_LabelProgress);
    ASSERT_TRUE(screen->m_LabelSentence);
    EXPECT_EQ(screen->m_SpriteFill->AtlasName(), "Atlases/Bundle");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    screen->UpdateLoadProgress(0.5f);
    EXPECT_FLOAT_EQ(screen->m_SpriteFill->FillAmount(), 0.5f);
    EXPECT_EQ(screen->m_LabelProgress->Text(), "50% (0/0)");
    EXPECT_EQ(screen->State(), game::UIBundle::kSTATE::None);
}

// ---- the screen's own run, from the start scene ----------------------------------------------------
#include "BundleTestSupport.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "support/KeptProcessState.h"
#include "engine/storage/PreferenceStore.h"
#include "shell/GameManager.h"
#include "shell/UIPopUp.h"
#include "shell/UIPopUpButton.h"
#include <SDL.h>
#include <algorithm>
#include <unistd.h>

namespace {

/// A layer standing in for the title screen: it records what it is told.
class NotificationRecorder : public game::SLayer {
    QUILL_CLASS(NotificationRecorder, game::SLayer)
public:
    std::vector<std::string> m_Codes;
    void Notify(const engine::EnumCode& code) override { m_Codes.emplace_back(code.Name()); }
};
QUILL_REGISTER_COMPONENT(NotificationRecorder)

/// The first open popup with two buttons, or null.
game::UIPopUp* OpenYesNoPopup(engine::Node& node)
{
    if (auto* popup = node.GetComponent<game::UIPopUp>(); popup && node.ActiveInHierarchy() && popup->m_ButtonList.size() == 2)
        return popup;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (auto* found = OpenYesNoPopup(*node.Child(i)))
            return found;
    return nullptr;
}

SDL_Color PixelAt(SDL_Surface* s, int x, int y)
{
    SDL_Color c;
    SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

int Distance(SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}

TEST(BundleScreen, DownloadsFillsTheBarAndTellsTheTitleScreen)
{
    testsupport::KeptProcessState kept;
    namespace fs = std::filesystem;
    fs::path folder = fs::path(testing::TempDir()) / ("bundle-screen-" + std::to_string(getpid()));
    fs::remove_all(folder);
    // Four bundles of similar size, so the bar passes through the middle between two of them.
    for (const char* source : { "bg/Textures/BG/Room.png", "sfx/Sounds/Tap.ogg", "etc/Etc/Blob.bytes", "character/Textures/Character/Body.png" }) {
        std::string bytes(300000, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 2654435761u) >> 13);
        bundletest::WriteFile(folder / "sources" / source, bytes);
    }
    ASSERT_EQ(bundletest::Pack(folder / "sources", folder / "packaged" / "Android"), 0);
    bundletest::WriteFile(folder / "resources" / "Test" / "Recorder.json",
        R"({ "name": "Recorder", "components": [ { "class": "NotificationRecorder" } ] })");

    auto oldRoots = engine::ResourceFolder::Roots();
    auto roots = oldRoots;
    roots.push_back(folder / "resources");
    engine::ResourceFolder::SetRoots(roots);
    const std::string oldData = engine::Device::DataFolder(), oldPackaged = engine::Device::PackagedContentFolder();
    engine::Device::SetDataFolder((folder / "data").string());
    engine::Device::SetPackagedContentFolder((folder / "packaged").string());
    engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(folder / "preferences.db"));
    engine::Time::Reset();
    auto renderer = engine::Renderer::CreateOffscreen(720, 1280);
    {
        engine::Scene scene;
        engine::Scene::SetCurrent(&scene);
        ASSERT_NE(engine::TemplateLoader::Instantiate("Scenes/Start", &scene.Root()), nullptr);
        bundletest::Frame(scene);
        auto* recorder = game::GameManager::Instance()->Push<NotificationRecorder>("Test/Recorder");
        ASSERT_NE(recorder, nullptr);
        // The start-up opens the download screen over the title.
        engine::Ref<game::UIBundle> screen(game::GameManager::Instance()->GetObject<game::UIBundle>());
        ASSERT_TRUE(screen);

        bool answered = false, shot = false;
        for (int frame = 0; frame < 2000 && recorder->m_Codes.empty(); ++frame) {
            bundletest::Frame(scene);
            if (!answered) {
                if (auto* popup = OpenYesNoPopup(scene.Root())) {
                    popup->m_ButtonList[1]->OnTouchButton();   // the right button downloads
                    answered = true;
                }
            }
            if (!shot && screen && screen->State() == game::UIBundle::kSTATE::Download) {
                float fill = screen->m_SpriteFill->FillAmount();
                if (fill > 0.2f && fill < 0.8f) {
                    shot = true;
                    ASSERT_TRUE(renderer->DrawScene(scene, true));
                    renderer->SaveScreenshot((folder / "download.png").string());
                    SDL_Surface* pixels = renderer->ReadPixels();
                    ASSERT_NE(pixels, nullptr);
                    EXPECT_EQ(screen->m_LabelProgress->Text().rfind("Downloading ", 0), 0u) << screen->m_LabelProgress->Text();
                    // The bar sits 250 below the middle: filled on the left, only the track on the right.
                    const int barY = 640 + 250;
                    SDL_Color backdrop = PixelAt(pixels, 20, barY);
                    SDL_Color filled = PixelAt(pixels, 80, barY), track = PixelAt(pixels, 640, barY);
                    EXPECT_GT(Distance(filled, backdrop), 60) << "the fill is drawn";
                    EXPECT_GT(Distance(filled, track), 60) << "the right part is not filled yet";
                    // The percentage line below the bar: some pixels of its row differ from the backdrop.
                    int inked = 0;
                    for (int y = barY + 36; y < barY + 64; ++y)
                        for (int x = 160; x < 560; ++x)
                            inked += Distance(PixelAt(pixels, x, y), backdrop) > 150;
                    EXPECT_GT(inked, 100) << "the percentage line is drawn";
                    SDL_FreeSurface(pixels);
                }
            }
        }
        EXPECT_TRUE(answered) << "a first run asks before downloading";
        EXPECT_TRUE(shot) << "the bar passed through the middle";
        // The title hears it too and signs in at once, which every open layer is told as well.
        ASSERT_EQ(std::count(recorder->m_Codes.begin(), recorder->m_Codes.end(), "CompleteBundle"), 1);
        EXPECT_FALSE(screen) << "the screen closed itself";
        EXPECT_EQ(game::BundleManager::Instance()->GetLoadPacketCount(), 0u);
        scene.DestroyImmediate(scene.Root().Child(0));
        engine::Scene::SetCurrent(nullptr);
    }
    engine::PreferenceStore::SetDefault(nullptr);
    engine::Device::SetDataFolder(oldData);
    engine::Device::SetPackagedContentFolder(oldPackaged);
    engine::ResourceFolder::SetRoots(oldRoots);
    if (!HasFailure())
        fs::remove_all(folder);
}
