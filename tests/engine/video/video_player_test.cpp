#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/render/RendererGeneration.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/video/VideoPlayer.h"
#include "StepClip.h"
#include <SDL.h>
#include <cmath>
#include <fstream>
#include <random>
#include <unistd.h>

using namespace video_test;
using engine::VideoPlayer;

namespace {

class VideoPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Engine time is static and would carry over from the test before, so it is reset before
        // the scene is built.
        engine::Time::Reset();
        m_Node = m_Scene.CreateRoot("Illustration");
        m_Player = m_Node->AddComponent<VideoPlayer>();
        // Counts the end events, so a test can tell a missing end from a doubled one.
        m_Player->OnEnd = [this] { ++m_Ends; };
    }

    void Step(double dt)
    {
        // The time step is set before the scene runs, so the components see this step's time in
        // the same frame.
        engine::Time::BeginFrame(float(dt));
        m_Scene.Frame();
    }

    /// Whether the player shows the frame rendered for its play time (only asked away from frame
    /// boundaries, where "due" is unambiguous).
    testing::AssertionResult ShowsFrameDue() const
    {
        SDL_Surface* frame = m_Player->Frame();
        if (!frame)
            return testing::AssertionFailure() << "no picture";
        // The frame due is the number of whole frame intervals played: at 0.55 s and 10 frames a
        // second, floor(5.5) gives frame 5.
        int index = int(std::floor(m_Player->PlayTime() * kFrameRate));
        return IsStepFrame(frame->pixels, frame->pitch, index) << " at play time " << m_Player->PlayTime();
    }

    // Tells whether a time lies well inside a frame, where rounding of the float time steps cannot
    // change the frame due. At 10 frames a second 0.55 s has phase 0.5 and is checked, while 0.50
    // s has a phase near 0 or 1 and is skipped.
    static bool MidFrame(double t)
    {
        double phase = t * kFrameRate - std::floor(t * kFrameRate);
        return phase > 0.2 && phase < 0.8;
    }

    engine::Scene m_Scene;
    engine::Node* m_Node { nullptr };
    VideoPlayer* m_Player { nullptr };
    int m_Ends { 0 };
};

// Frame steps shorter than, close to and longer than the clip's frame interval (0.1 s).
class VideoPlayerStepTest : public VideoPlayerTest, public testing::WithParamInterface<double> { };

TEST_P(VideoPlayerStepTest, ShowsTheFrameDueAtEachTimeAndEndsOnceAfterTheLastFrame)
{
    double dt = GetParam();
    // The clip is set while the node is hidden, so it is the activation that starts it; Play is
    // not called in this test.
    m_Node->SetActive(false);
    m_Player->SetClip(ClipFile("frames.mp4").string());
    m_Node->SetActive(true);
    ASSERT_TRUE(m_Player->IsPlaying());
    EXPECT_TRUE(IsStepFrame(m_Player->Frame()->pixels, m_Player->Frame()->pitch, 0));

    double clipLength = kFrames / kFrameRate;
    // Stays -1 until the step in which the end event arrives.
    double timeAtEnd = -1;
    // The cap of 200 steps stops the loop if the end never comes; at the shortest step, 1/40 s,
    // that is 5 s of play.
    for (int step = 0; step < 200 && m_Ends == 0; ++step) {
        // The version is taken before the step. The difference is unsigned, so a version that went
        // backwards would also fail the check below.
        uint64_t version = m_Player->FrameVersion();
        Step(dt);
        // Late frames are dropped unconverted: at most one new picture per frame.
        EXPECT_LE(m_Player->FrameVersion() - version, 1u);
        if (m_Ends) {
            timeAtEnd = m_Player->PlayTime();
        } else if (MidFrame(m_Player->PlayTime())) {
            EXPECT_TRUE(ShowsFrameDue());
        }
    }
    ASSERT_EQ(m_Ends, 1);
    // The end must come in the first step that reaches the clip's length: not before it, apart
    // from rounding, and less than one step after it.
    EXPECT_GE(timeAtEnd, clipLength - 1e-6);
    EXPECT_LT(timeAtEnd, clipLength + dt);
    EXPECT_FALSE(m_Player->IsPlaying());
    // The last picture stays up after the end instead of being cleared.
    EXPECT_TRUE(IsStepFrame(m_Player->Frame()->pixels, m_Player->Frame()->pitch, kFrames - 1));

    // Steps after the end must not raise the event again.
    for (int i = 0; i < 5; ++i)
        Step(dt);
    EXPECT_EQ(m_Ends, 1);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, VideoPlayerStepTest, testing::Values(1.0 / 40, 1.0 / 30, 0.25),
    [](const testing::TestParamInfo<double>& info) { return "Every" + std::to_string(std::lround(info.param * 1000)) + "ms"; });

TEST_F(VideoPlayerTest, LoopRestartsFromTheFirstFrameAndNeverEnds)
{
    m_Player->SetLoop(true);
    m_Player->Play(ClipFile("frames.mp4").string());
    double dt = 1.0 / 40;
    bool wrapped = false;
    for (int step = 1; step <= 130; ++step) {
        double before = m_Player->PlayTime();
        Step(dt);
        // Play time going down between two steps is the sign of a restart.
        wrapped = wrapped || m_Player->PlayTime() < before;
        if (MidFrame(m_Player->PlayTime())) {
            EXPECT_TRUE(ShowsFrameDue()) << "step " << step;
        }
    }
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(m_Player->IsPlaying());
    EXPECT_EQ(m_Ends, 0);
    // The 130 steps add up to 3.25 s. One clip length is subtracted, so the check holds for
    // exactly one wrap and also shows that the time past the end is carried into the next round,
    // not lost.
    EXPECT_NEAR(m_Player->PlayTime(), 130 * dt - kFrames / kFrameRate, 1e-4);
}

TEST_F(VideoPlayerTest, HidingStopsWithoutTheEndEventAndShowingPlaysFromTheStart)
{
    m_Player->Play(ClipFile("frames.mp4").string());
    // Eleven steps of 0.05 s make 0.55 s, the middle of frame 5, so the frame due is unambiguous.
    for (int i = 0; i < 11; ++i)
        Step(0.05);
    EXPECT_TRUE(ShowsFrameDue());
    m_Node->SetActive(false);
    EXPECT_FALSE(m_Player->IsPlaying());
    EXPECT_EQ(m_Ends, 0);

    m_Node->SetActive(true);
    EXPECT_TRUE(m_Player->IsPlaying());
    // Hiding drops the position: showing starts again at exactly 0, with the first picture there
    // before any step has run.
    EXPECT_EQ(m_Player->PlayTime(), 0);
    EXPECT_TRUE(IsStepFrame(m_Player->Frame()->pixels, m_Player->Frame()->pitch, 0));
}

TEST_F(VideoPlayerTest, TemplateConfiguredPlayerFindsItsClipInTheResourceFolder)
{
    // The roots are shared by the whole process, so the old ones are kept to be put back below.
    auto roots = engine::ResourceFolder::Roots();
    engine::ResourceFolder::SetRoots({ std::filesystem::path(QUILLORY_BUILD_DIR) / "test-data" });
    const auto* cls = engine::ComponentRegistry::Find("VideoPlayer");
    ASSERT_NE(cls, nullptr);
    auto component = cls->Create();
    engine::JsonReadContext ctx;
    std::vector<std::string> unknown;
    // The keys are the names of the fields. Keys that match no field are gathered in unknown, so
    // an empty list means both were taken.
    cls->ReadFields(*component, engine::Json { { "m_Clip", "video/frames.mp4" }, { "m_Loop", true } }, ctx, unknown);
    EXPECT_TRUE(ctx.Ok()) << ctx.Summary();
    EXPECT_TRUE(unknown.empty());

    engine::Node* node = m_Scene.CreateRoot("Configured");
    // The component is attached to a hidden node, so playing begins with the activation, while the
    // test's roots are still set. The relative clip path needs them, which is why they are
    // restored only afterwards.
    node->SetActive(false);
    auto* player = static_cast<VideoPlayer*>(node->AddComponent(std::move(component)));
    node->SetActive(true);
    engine::ResourceFolder::SetRoots(roots);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->Loop());
    EXPECT_EQ(player->Width(), kWidth);
    EXPECT_EQ(player->Height(), kHeight);
}

TEST_F(VideoPlayerTest, UploadKeepsOneStreamingTextureShowingTheCurrentFrame)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const uint64_t generation = engine::NewRendererGeneration();
    EXPECT_EQ(m_Player->UploadTo(renderer, generation), nullptr);

    m_Player->Play(ClipFile("frames.mp4").string());
    auto drawn = [&](int index) {
        SDL_Texture* texture = m_Player->UploadTo(renderer, generation);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        return IsStepFrame(target->pixels, target->pitch, index);
    };
    EXPECT_TRUE(drawn(0));
    SDL_Texture* first = m_Player->UploadTo(renderer, generation);
    for (int i = 0; i < 11; ++i)
        Step(0.05);
    EXPECT_TRUE(drawn(5));
    EXPECT_EQ(m_Player->UploadTo(renderer, generation), first);
    int access = -1;
    SDL_QueryTexture(first, nullptr, &access, nullptr, nullptr);
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STREAMING);

    m_Player->ReleaseTexture();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST_F(VideoPlayerTest, ClipCutShortPlaysWhatItHoldsThenEnds)
{
    // The process id keeps test runs side by side from writing the same file.
    auto file = std::filesystem::path(testing::TempDir()) / ("video_cut_" + std::to_string(getpid()) + ".mp4");
    std::string whole = *engine::ReadWholeFile(ClipFile("frames.mp4"));
    // Keeps the first two thirds of the bytes. The stream is a temporary and closes at the end of
    // the statement, so the file is complete on disk before Play opens it.
    std::ofstream(file, std::ios::binary) << whole.substr(0, whole.size() * 2 / 3);

    engine::LogCapture log;
    m_Player->Play(file.string());
    ASSERT_TRUE(m_Player->IsPlaying());
    for (int step = 0; step < 200 && m_Ends == 0; ++step) {
        Step(1.0 / 40);
        if (m_Ends == 0 && MidFrame(m_Player->PlayTime())) {
            EXPECT_TRUE(ShowsFrameDue());
        }
    }
    EXPECT_EQ(m_Ends, 1);
    // The end comes where the data stops, earlier than the full length of the clip, and is logged
    // as a warning, not an error.
    EXPECT_LT(m_Player->PlayTime(), kFrames / kFrameRate);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, file.filename().string()));
    std::filesystem::remove(file);
}

// Clips that cannot play: each ends inside Play, with an error naming the file, and only once.
struct BadClip {
    // Also used in the test's name and its folder's name, so it must be unique and hold only
    // letters and digits.
    const char* Name;
    /// Writes the file into `dir` and returns the path to play (absolute or a resource path).
    std::string (*Make)(const std::filesystem::path& dir);
    // The text that the logged error must contain.
    const char* Named;
};

// Found by GoogleTest through overload lookup, so a failure prints the case's name and not its raw
// bytes.
void PrintTo(const BadClip& clip, std::ostream* out) { *out << clip.Name; }

std::string WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

// Make is a plain function pointer, so these lambdas cannot capture; what they need comes through
// dir.
const BadClip kBadClips[] = {
    { "MissingFile", [](const std::filesystem::path& dir) { return (dir / "absent.mp4").string(); }, "absent.mp4" },
    { "MissingResource", [](const std::filesystem::path&) { return std::string("Video/absent_story.mp4"); },
        "Video/absent_story.mp4" },
    { "EmptyFile", [](const std::filesystem::path& dir) { return WriteBytes(dir / "empty.mp4", ""); }, "empty.mp4" },
    { "RandomBytes",
        [](const std::filesystem::path& dir) {
            // A fixed seed gives the same noise in every run, so a failure can be repeated.
            std::mt19937 random(7);
            std::string noise(64 * 1024, '\0');
            for (char& c : noise)
                c = char(random());
            return WriteBytes(dir / "noise.mp4", noise);
        },
        "noise.mp4" },
    { "IndexWithoutPictures",
        [](const std::filesystem::path& dir) {
            std::string whole = *engine::ReadWholeFile(ClipFile("frames.mp4"));
            // The position found is that of the tag itself, so 16 bytes keep its 4 letters and 12
            // bytes of media data: the index is there, the pictures are not.
            return WriteBytes(dir / "index_only.mp4", whole.substr(0, whole.find("mdat") + 16));
        },
        "index_only.mp4" },
    { "CutBeforeTheIndex",
        [](const std::filesystem::path& dir) {
            std::string whole = *engine::ReadWholeFile(ClipFile("frames.mp4"));
            // Keeps the tag and the 60 bytes after it, so the index breaks off near its beginning.
            return WriteBytes(dir / "cut.mp4", whole.substr(0, whole.find("moov") + 64));
        },
        "cut.mp4" },
    { "SoundOnly", [](const std::filesystem::path&) { return ClipFile("sound_only.mp4").string(); }, "sound_only.mp4" },
};

class VideoPlayerBadClipTest : public VideoPlayerTest, public testing::WithParamInterface<BadClip> { };

TEST_P(VideoPlayerBadClipTest, EndsAtOnceWithAnErrorNamingTheFile)
{
    auto dir = std::filesystem::path(testing::TempDir())
        / ("video_" + std::string(GetParam().Name) + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string clip = GetParam().Make(dir);

    engine::LogCapture log;
    m_Player->Play(clip);
    // No step has run yet, so the end event must have come from inside Play itself.
    EXPECT_EQ(m_Ends, 1);
    EXPECT_FALSE(m_Player->IsPlaying());
    EXPECT_EQ(m_Player->Frame(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().Named));
    // Later frames must neither try the clip again nor repeat the end event.
    for (int i = 0; i < 3; ++i)
        Step(0.1);
    EXPECT_EQ(m_Ends, 1);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Clips, VideoPlayerBadClipTest, testing::ValuesIn(kBadClips),
    [](const testing::TestParamInfo<BadClip>& info) { return std::string(info.param.Name); });

}
