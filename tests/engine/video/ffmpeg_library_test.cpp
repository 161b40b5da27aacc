#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/video/FfmpegLibrary.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "StepClip.h"
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace video_test;
using engine::FfmpegLibrary;

namespace {

// The major version comes from the FFmpeg headers this is compiled against; a major of 58 would
// give libavutil.so.58.
const std::string kAvutil = fmt::format("libavutil.so.{}", LIBAVUTIL_VERSION_MAJOR);
const std::string kAvformat = fmt::format("libavformat.so.{}", LIBAVFORMAT_VERSION_MAJOR);

/// The system's copy of an FFmpeg library, to put into a test folder.
std::filesystem::path SystemLibrary(const std::string& file)
{
    // The first folder that has the file wins, and an empty path means none of them does.
    for (const char* folder : { "/usr/lib/x86_64-linux-gnu", "/usr/lib64", "/usr/lib" })
        if (std::filesystem::exists(std::filesystem::path(folder) / file))
            return std::filesystem::path(folder) / file;
    return {};
}

// A search folder the libraries cannot be loaded from, and the library the error must name.
struct BadFolder {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Fill;
    std::string Named;
};

void PrintTo(const BadFolder& c, std::ostream* os) { *os << c.Name; }

// Named is the library at which loading fails. With nothing usable in the folder that is
// libavutil; once libavutil, libswscale and libavcodec are linked in, it is libavformat.
const BadFolder kBadFolders[] = {
    { "Empty", [](const std::filesystem::path&) {}, kAvutil },
    { "NotALibrary",
        [](const std::filesystem::path& dir) { std::ofstream(dir / kAvutil) << "not a shared library"; },
        kAvutil },
    { "FormatLibraryMissing",
        [](const std::filesystem::path& dir) {
            for (std::string file : { kAvutil, fmt::format("libswscale.so.{}", LIBSWSCALE_VERSION_MAJOR),
                     fmt::format("libavcodec.so.{}", LIBAVCODEC_VERSION_MAJOR) })
                std::filesystem::create_symlink(SystemLibrary(file), dir / file);
        },
        kAvformat },
};

class FfmpegLibraryBadFolderTest : public testing::TestWithParam<BadFolder> {
protected:
    void SetUp() override
    {
        engine::Time::Reset();
        // The case name and process id keep parallel runs out of each other's folders.
        m_Dir = std::filesystem::path(testing::TempDir())
            / fmt::format("ffmpeg_{}_{}", GetParam().Name, getpid());
        std::filesystem::create_directories(m_Dir);
        GetParam().Fill(m_Dir);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion, so later tests do not inherit the bad
        // folder. The remove_all below deletes the symlinks themselves and not the system
        // libraries they point to.
        FfmpegLibrary::SetSearchFolder({});
        std::filesystem::remove_all(m_Dir);
    }
    std::filesystem::path m_Dir;
};

TEST_P(FfmpegLibraryBadFolderTest, ClipEndsAtOnceWithAnErrorNamingTheLibraryAndTheFile)
{
    // A decoder opened before the folder changed keeps its libraries.
    engine::VideoDecoder earlier;
    ASSERT_TRUE(earlier.Open(ClipFile("frames.mp4")));

    FfmpegLibrary::SetSearchFolder(m_Dir);
    engine::Scene scene;
    auto* player = scene.CreateRoot("Illustration")->AddComponent<engine::VideoPlayer>();
    int ends = 0;
    player->OnEnd = [&] { ++ends; };
    engine::LogCapture log;
    // The count must be 1 after the first Play and 2 after the second, so a repeated failure calls
    // OnEnd once each time. Nothing updates the scene in between, so the end has to come from
    // within Play.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        player->Play(ClipFile("frames.mp4").string());
        EXPECT_EQ(ends, attempt);
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(player->Frame(), nullptr);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().Named)) << "the library is named";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "frames.mp4")) << "the clip is named";
    EXPECT_NE(FfmpegLibrary::LoadError().find(GetParam().Named), std::string::npos);

    EXPECT_TRUE(earlier.Advance());
    FfmpegLibrary::SetSearchFolder({});
    player->Play(ClipFile("frames.mp4").string());
    EXPECT_TRUE(player->IsPlaying()) << "the default libraries still play";
    // The error is gone once the libraries load, so it tells of the present state and not of past
    // failures.
    EXPECT_TRUE(FfmpegLibrary::LoadError().empty());
}

INSTANTIATE_TEST_SUITE_P(Folders, FfmpegLibraryBadFolderTest, testing::ValuesIn(kBadFolders),
    [](const testing::TestParamInfo<BadFolder>& info) { return std::string(info.param.Name); });

}
