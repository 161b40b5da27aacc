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
    // Codes are kept by name and in order of arrival; the first one to arrive also ends the frame
    // loop of the test below.
    void Notify(const engine::EnumCode& code) override { m_Codes.emplace_back(code.Name()); }
};
// Registration lets the template loader find the class by the name written in Recorder.json.
QUILL_REGISTER_COMPONENT(NotificationRecorder)

/// The first open popup with `buttons` buttons, or null.
game::UIPopUp* OpenPopup(engine::Node& node, std::size_t buttons)
{
    if (auto* popup = node.GetComponent<game::UIPopUp>(); popup && node.ActiveInHierarchy() && popup->m_ButtonList.size() == buttons)
        return popup;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (auto* found = OpenPopup(*node.Child(i), buttons))
            return found;
    return nullptr;
}
game::UIPopUp* OpenYesNoPopup(engine::Node& node) { return OpenPopup(node, 2); }

SDL_Color PixelAt(SDL_Surface* s, int x, int y)
{
    // The pitch is in bytes, so dividing by 4 gives the pixels per row, padding included: 2880
    // bytes make 720 pixels. This holds for 32-bit surfaces only, and x and y must lie inside the
    // image.
    SDL_Color c;
    SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Sums the red, green and blue differences and ignores alpha, so the range is 0 to 765. For
// example (10, 20, 30) against (40, 20, 0) gives 30 + 0 + 30 = 60, which a "greater than 60" check
// still rejects.
int Distance(SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

namespace fs = std::filesystem;

/// The download screen's run from the start scene, in English, over a packaged set of four bundles of
/// similar size, with a data folder, a store and resources of its own, and a layer standing in for the
/// title screen.
class BundleScreenRun : public testing::Test {
protected:
    void SetUp() override
    {
        std::string name = "bundle-screen-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + std::to_string(getpid());
        std::replace(name.begin(), name.end(), '/', '_');
        m_Dir = fs::path(testing::TempDir()) / name;
        fs::remove_all(m_Dir);
        // Four bundles of similar size, so the bar passes through the middle between two of them.
        for (const char* source : { "bg/Textures/BG/Room.png", "sfx/Sounds/Tap.ogg", "etc/Etc/Blob.bytes", "character/Textures/Character/Body.png" }) {
            std::string bytes(300000, '\0');
            for (std::size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 2654435761u) >> 13);
            bundletest::WriteFile(m_Dir / "sources" / source, bytes);
        }
        ASSERT_EQ(bundletest::Pack(m_Dir / "sources", Android()), 0);
        bundletest::WriteFile(m_Dir / "resources" / "Test" / "Recorder.json",
            R"({ "name": "Recorder", "components": [ { "class": "NotificationRecorder" } ] })");

        m_OldRoots = engine::ResourceFolder::Roots();
        auto roots = m_OldRoots;
        roots.push_back(m_Dir / "resources");
        engine::ResourceFolder::SetRoots(roots);
        m_OldData = engine::Device::DataFolder();
        m_OldPackaged = engine::Device::PackagedContentFolder();
        engine::Device::SetDataFolder((m_Dir / "data").string());
        engine::Device::SetPackagedContentFolder((m_Dir / "packaged").string());
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Dir / "preferences.db"));
        engine::Time::Reset();
        m_Renderer = engine::Renderer::CreateOffscreen(720, 1280);
        engine::Scene::SetCurrent(&m_Scene);
        ASSERT_NE(engine::TemplateLoader::Instantiate("Scenes/Start", &m_Scene.Root()), nullptr);
        bundletest::Frame(m_Scene);
        m_Recorder = game::GameManager::Instance()->Push<NotificationRecorder>("Test/Recorder");
        ASSERT_NE(m_Recorder, nullptr);
        // The start-up opens the download screen over the title.
        m_Screen = engine::Ref<game::UIBundle>(game::GameManager::Instance()->GetObject<game::UIBundle>());
        ASSERT_TRUE(m_Screen);
    }
    void TearDown() override
    {
        if (m_Scene.Root().ChildCount() > 0)
            m_Scene.DestroyImmediate(m_Scene.Root().Child(0));
        engine::Scene::SetCurrent(nullptr);
        m_Renderer.reset();
        engine::PreferenceStore::SetDefault(nullptr);
        engine::Device::SetDataFolder(m_OldData);
        engine::Device::SetPackagedContentFolder(m_OldPackaged);
        engine::ResourceFolder::SetRoots(m_OldRoots);
        if (!HasFailure())
            fs::remove_all(m_Dir);
    }

    fs::path Android() const { return m_Dir / "packaged" / "Android"; }
    bool Completed() const { return std::count(m_Recorder->m_Codes.begin(), m_Recorder->m_Codes.end(), "CompleteBundle") > 0; }
    /// Runs frames until `until` holds or `frames` have passed, answering the download question yes
    /// each time it is asked (and counting it).
    template<class Until> void Run(int frames, Until until)
    {
        for (int frame = 0; frame < frames && !until(); ++frame) {
            bundletest::Frame(m_Scene);
            if (auto* popup = OpenYesNoPopup(m_Scene.Root())) {
                ++m_Questions;
                popup->m_ButtonList[1]->OnTouchButton();   // the right button downloads
            }
        }
    }

    /// Declared first, so that it puts the process back after everything else has gone.
    testsupport::KeptProcessState m_Kept;
    fs::path m_Dir;
    std::vector<fs::path> m_OldRoots;
    std::string m_OldData, m_OldPackaged;
    std::unique_ptr<engine::Renderer> m_Renderer;
    engine::Scene m_Scene;
    NotificationRecorder* m_Recorder { nullptr };
    engine::Ref<game::UIBundle> m_Screen;
    int m_Questions { 0 };
};

}

TEST_F(BundleScreenRun, DownloadsFillsTheBarAndTellsTheTitleScreen)
{
    bool shot = false;
    Run(2000, [&] {
        if (!shot && m_Screen && m_Screen->State() == game::UIBundle::kSTATE::Download) {
            float fill = m_Screen->m_SpriteFill->FillAmount();
            if (fill > 0.2f && fill < 0.8f) {
                shot = true;
                EXPECT_TRUE(m_Renderer->DrawScene(m_Scene, true));
                m_Renderer->SaveScreenshot((m_Dir / "download.png").string());
                SDL_Surface* pixels = m_Renderer->ReadPixels();
                EXPECT_NE(pixels, nullptr);
                if (!pixels)
                    return true;
                EXPECT_EQ(m_Screen->m_LabelProgress->Text().rfind("Downloading ", 0), 0u) << m_Screen->m_LabelProgress->Text();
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
        return Completed();
    });
    EXPECT_EQ(m_Questions, 1) << "a first run asks before downloading";
    EXPECT_TRUE(shot) << "the bar passed through the middle";
    // The title hears it too and signs in at once, which every open layer is told as well.
    ASSERT_EQ(std::count(m_Recorder->m_Codes.begin(), m_Recorder->m_Codes.end(), "CompleteBundle"), 1);
    EXPECT_FALSE(m_Screen) << "the screen closed itself";
    EXPECT_EQ(game::BundleManager::Instance()->GetLoadPacketCount(), 0u);
}

// A bundle that matches its hash but is refused when opened (the packer's mistake, or a server's):
// the player is told what failed and when it is tried again, three times, then asked; the download
// question is asked once, the bundles already in the cache stay there, and once the content is mended
// the player's "try again" finishes the update.
class RefusedBundleRun : public BundleScreenRun, public testing::WithParamInterface<std::string> { };

TEST_P(RefusedBundleRun, SaysWhatFailedRetriesThreeTimesThenAsksAndNothingIsLost)
{
    const fs::path pristine = m_Dir / "pristine";
    fs::copy(Android(), pristine);
    bundletest::ServeAsListed(Android(), "etc", GetParam() == "EntryLeavingTheCache" ? bundletest::EscapingArchive()
        : bundletest::TruncatedArchive(Android() / "etc"));
    engine::LogCapture log;
    const std::string reason = "The game data (etc) could not be opened and has been removed.";

    // The first failed pass: the card in place of the bar, counting down to the first retry.
    Run(3000, [&] { return m_Screen->m_StatusGroup->ActiveInHierarchy(); });
    ASSERT_TRUE(m_Screen->m_StatusGroup->ActiveInHierarchy());
    EXPECT_EQ(m_Screen->m_LabelStatus->Text(), reason + "\nTrying again in 1 s (attempt 1 of 3).");
    EXPECT_FALSE(m_Screen->m_ProgressGroup->ActiveInHierarchy());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UIBundle - Refused (etc) failed; retry 1 of 3 in 1 s"));
    const engine::BundleCache cache(m_Dir / "data");
    const std::vector<std::string> kept = cache.Versions("bg");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(cache.Versions("etc").empty()) << "the refused bundle is removed";

    // The third retry counts down from 4 s, then the retries are spent and the player is asked.
    Run(3000, [&] { return m_Screen->m_LabelStatus->Text().ends_with("Trying again in 4 s (attempt 3 of 3)."); });
    EXPECT_EQ(m_Screen->m_LabelStatus->Text(), reason + "\nTrying again in 4 s (attempt 3 of 3).");
    game::UIPopUp* popup = nullptr;
    Run(3000, [&] { return (popup = OpenPopup(m_Scene.Root(), 1)) != nullptr; });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_LabelText->Text(), reason + "\nTap Confirm to try again.");
    EXPECT_EQ(m_Screen->FailedPasses(), 3);
    EXPECT_FALSE(m_Screen->m_StatusGroup->ActiveInHierarchy());
    EXPECT_FALSE(m_Screen->m_ProgressGroup->ActiveInHierarchy()) << "no figures of a pass that is over";
    // Nothing loops behind the popup: no pass runs until the player taps.
    const std::size_t logged = log.Count(engine::LogLevel::Warning);
    Run(600, [] { return false; });
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), logged);
    EXPECT_EQ(m_Questions, 1) << "a retry does not ask about the download again";
    EXPECT_EQ(cache.Versions("bg"), kept) << "the bundles already cached are kept";
    EXPECT_FALSE(fs::exists(m_Dir / "escape.txt"));
    EXPECT_FALSE(fs::exists(m_Dir / "data" / "escape.txt"));

    // The content is mended; the player's tap tries again and the update completes.
    fs::remove_all(Android());
    fs::copy(pristine, Android());
    popup->m_ButtonList[0]->OnTouchButton();
    Run(3000, [&] { return Completed(); });
    EXPECT_TRUE(Completed());
    EXPECT_EQ(m_Questions, 1);
    EXPECT_EQ(game::BundleManager::Instance()->LoadedCount(), 10u) << "every bundle of the set";
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedBundleRun, testing::Values("EntryLeavingTheCache", "TruncatedArchive"),
    [](const testing::TestParamInfo<std::string>& info) { return info.param; });
