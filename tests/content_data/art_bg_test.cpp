// The scene art as the game receives it: every background, illustration and screen overlay of the
// catalogue read from the packaged bundles and decoded with the engine's decoder, at its size, in the
// right PNG format (overlays with real transparency, everything else opaque), and drawn (not a flat
// or empty picture); the lantern clip decoded by the engine's video player at its size and length.
#include "engine/assets/BundleArchive.h"
#include "engine/assets/TempFolder.h"
#include "engine/device/Device.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/video/VideoPlayer.h"
#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

// Checks the packaged art and the one video clip by reading them out of the bundle archives, so a
// picture that was never packed fails as surely as a badly painted one. Each row of the art table
// becomes one test case: its bytes are fetched, the PNG header is checked from the raw bytes, then
// the decoded pixels are counted and judged by the row's kind. The clip is instead written to a
// temporary file and stepped through a scene at a fixed frame time until it ends. Entry names
// inside a bundle start with this prefix.
constexpr const char* kPrefix = "Assets/Editor Default Resources/BundleResources/";

// Selects both the PNG colour type expected in the header and the set of pixel checks after
// decoding.
enum class Kind { Scene, Flat, Overlay };

// The path has neither prefix nor extension, since the test adds both. Its last component becomes
// the test's name, so it must be unique across the table.
struct Art {
    const char* m_Bundle;
    const char* m_Path;
    int m_Width;
    int m_Height;
    Kind m_Kind;
};

void PrintTo(const Art& c, std::ostream* os) { *os << c.m_Bundle << " " << c.m_Path; }

// The catalogue of the story bible.
const Art kArt[] = {
    { "bg", "Textures/BG/room_day", 720, 1560, Kind::Scene },
    { "bg", "Textures/BG/room_night", 720, 1560, Kind::Scene },
    { "bg", "Textures/BG/cafe_day", 720, 1560, Kind::Scene },
    { "bg", "Textures/BG/cafe_night", 720, 1560, Kind::Scene },
    { "bg", "Textures/BG/street_day", 1440, 1560, Kind::Scene },   // looked around in: twice the width
    { "bg", "Textures/BG/street_night", 720, 1560, Kind::Scene },
    { "bg", "Textures/BG/rooftop_dusk", 720, 1560, Kind::Scene },
    { "bg", "Textures/BG/campus", 720, 1560, Kind::Scene },
    { "bg", "Textures/BG/library", 720, 1560, Kind::Scene },
    { "bg", "Textures/BG/park_rain", 720, 1560, Kind::Scene },
    { "bg", "Textures/BG/seaside_sunset", 720, 1560, Kind::Scene },
    { "bg", "Textures/BG/station_snow", 720, 1560, Kind::Scene },
    { "bg", "Textures/BG/festival_night", 1440, 1560, Kind::Scene },
    { "bg", "Textures/BG/black", 720, 1560, Kind::Flat },
    { "bg", "Textures/BG/white", 720, 1560, Kind::Flat },
    { "illust", "Textures/Illust/cg_arrival", 720, 1280, Kind::Scene },
    { "illust", "Textures/Illust/cg_lamp_repair", 720, 1280, Kind::Scene },
    { "illust", "Textures/Illust/cg_festival", 720, 1280, Kind::Scene },
    { "illust", "Textures/Illust/cg_jiho_baking", 720, 1280, Kind::Scene },
    { "illust", "Textures/Illust/cg_jiho_storm", 720, 1280, Kind::Scene },
    { "illust", "Textures/Illust/cg_jiho_ending", 720, 1280, Kind::Scene },
    { "illust", "Textures/Illust/cg_ian_rooftop", 720, 1280, Kind::Scene },
    { "illust", "Textures/Illust/cg_ian_snow", 720, 1280, Kind::Scene },
    { "illust", "Textures/Illust/cg_ian_ending", 720, 1280, Kind::Scene },
    { "illust", "Textures/Illust/cg_rei_pier", 720, 1280, Kind::Scene },
    { "illust", "Textures/Illust/item_letter", 480, 360, Kind::Scene },
    { "illust", "Textures/Illust/item_photo", 480, 360, Kind::Scene },
    { "illust", "Textures/Illust/item_key", 480, 360, Kind::Scene },
    { "illust", "Textures/Illust/item_phone", 480, 360, Kind::Scene },
    { "illust", "Textures/Illust/item_latte", 480, 360, Kind::Scene },
    { "screeneffect", "Textures/ScreenEffect/fx_vignette", 720, 1560, Kind::Overlay },
    { "screeneffect", "Textures/ScreenEffect/fx_rain_glass", 720, 1560, Kind::Overlay },
    { "screeneffect", "Textures/ScreenEffect/fx_memory", 720, 1560, Kind::Overlay },
    { "screeneffect", "Textures/ScreenEffect/fx_heart_glow", 720, 1560, Kind::Overlay },
    { "screeneffect", "Textures/ScreenEffect/fx_snow_frame", 720, 1560, Kind::Overlay },
};

fs::path PackagedFolder() { return fs::path(engine::Device::PackagedContentFolder()) / "Android"; }

// A bundle that cannot be opened gives nullopt, so callers report it with the same message as a
// missing entry.
std::optional<std::string> ReadEntry(const std::string& bundle, const std::string& path)
{
    auto archive = engine::BundleArchive::Open(PackagedFolder() / bundle);
    if (!archive)
        return std::nullopt;
    return archive->Read(kPrefix + path);
}

// Each byte goes through uint8_t first, because a signed char above 0x7F would otherwise smear
// ones over the higher bits. Bytes 00 00 02 D0 give 2 * 256 + 208 = 720. The caller must ensure
// that at + 3 lies inside the string.
uint32_t BigEndian(const std::string& bytes, std::size_t at)
{
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 | uint32_t(uint8_t(bytes[at + 2])) << 8
        | uint8_t(bytes[at + 3]);
}

class ArtTest : public testing::TestWithParam<Art> { };

TEST_P(ArtTest, IsPackedAtItsSizeInItsFormatAndDrawn)
{
    const Art& art = GetParam();
    auto bytes = ReadEntry(art.m_Bundle, std::string(art.m_Path) + ".png");
    ASSERT_TRUE(bytes) << art.m_Path << " is not in the packaged bundle " << art.m_Bundle;
    // The PNG header: 8-bit RGB (colour type 2) for opaque pictures, 8-bit RGBA (6) for overlays.
    ASSERT_GE(bytes->size(), 33u);
    // IHDR must be the first chunk, which fixes the offsets used below: 8 signature bytes, 4 of
    // length and 4 of type put the width at 16, the height at 20, the bit depth at 24 and the
    // colour type at 25. With 13 data bytes and a 4-byte checksum that makes the 33 bytes required
    // above.
    ASSERT_EQ(bytes->substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(*bytes, 16), uint32_t(art.m_Width));
    EXPECT_EQ(BigEndian(*bytes, 20), uint32_t(art.m_Height));
    EXPECT_EQ(int((*bytes)[24]), 8);
    EXPECT_EQ(int((*bytes)[25]), art.m_Kind == Kind::Overlay ? 6 : 2);

    std::string error;
    SDL_Surface* surface = engine::TextureCache::Decode(*bytes, error);
    ASSERT_NE(surface, nullptr) << error;
    ASSERT_EQ(surface->w, art.m_Width);
    ASSERT_EQ(surface->h, art.m_Height);
    std::unordered_set<uint32_t> colours;
    int clear = 0, solid = 0;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond its
        // width.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            uint32_t alpha = row[x] >> 24;
            // Alpha is masked off, so one colour at several transparencies counts once.
            colours.insert(row[x] & 0xFFFFFF);
            // Alpha from 64 to 160 counts as neither clear nor solid, so soft edges favour neither
            // total.
            clear += alpha < 64;
            solid += alpha > 160;
        }
    }
    // Dividing the pitch by 4 turns bytes into pixels. The value is copied here because the
    // surface is freed on the next line.
    uint32_t centre = static_cast<const uint32_t*>(surface->pixels)[(surface->h / 2) * (surface->pitch / 4) + surface->w / 2];
    SDL_FreeSurface(surface);
    int pixels = art.m_Width * art.m_Height;
    switch (art.m_Kind) {
    case Kind::Scene:
        EXPECT_EQ(solid, pixels) << "a scene is opaque everywhere";
        EXPECT_GE(colours.size(), 500u) << "a drawn scene, not a flat or nearly empty picture";
        break;
    case Kind::Flat:
        EXPECT_EQ(colours.size(), 1u) << "the cut-to colours are flat";
        EXPECT_EQ(solid, pixels);
        break;
    case Kind::Overlay:
        // The scene shows through the middle; the effect covers a real share of the screen.
        EXPECT_LT(centre >> 24, 64u) << "the middle of an overlay is see-through";
        // For a 720 by 1560 overlay of 1123200 pixels, more than 224640 must be clear and more
        // than 11232 solid.
        EXPECT_GT(clear, pixels / 5);
        EXPECT_GT(solid, pixels / 100) << "an overlay shows something somewhere";
        EXPECT_GE(colours.size(), 50u);
        break;
    }
}

// Names each case after its picture, such as room_day, because googletest rejects slashes in test
// names.
INSTANTIATE_TEST_SUITE_P(Catalogue, ArtTest, testing::ValuesIn(kArt), [](const testing::TestParamInfo<Art>& info) {
    return std::string(fs::path(info.param.m_Path).filename().string());
});

// The video illustration, played the way the story layer plays it: a file the player opens.
class LanternClipTest : public TempFolderTest { };

TEST_F(LanternClipTest, PlaysAtItsSizeForAboutFourSecondsAndMoves)
{
    auto bytes = ReadEntry("illust", "Textures/Illust/clip_lanterns.mp4");
    ASSERT_TRUE(bytes) << "clip_lanterns.mp4 is not in the packaged bundle illust";
    fs::path clip = m_Folder / "clip_lanterns.mp4";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the player opens it.
    std::ofstream(clip, std::ios::binary) << *bytes;

    engine::Time::Reset();
    engine::Scene scene;
    engine::Node* node = scene.CreateRoot("Illustration");
    // The node stays inactive until the callback and clip are set; the checks after activation
    // expect playback and a first frame before any scene step.
    node->SetActive(false);
    auto* player = node->AddComponent<engine::VideoPlayer>();
    int ends = 0;
    player->OnEnd = [&] { ++ends; };
    player->SetClip(clip.string());
    node->SetActive(true);
    ASSERT_TRUE(player->IsPlaying());
    ASSERT_NE(player->Frame(), nullptr);
    EXPECT_EQ(player->Width(), 480);
    EXPECT_EQ(player->Height(), 360);
    // Copies the pixels, so the first picture stays comparable whatever the player later does with
    // its surface.
    auto pixels = [&] {
        SDL_Surface* frame = player->Frame();
        return std::string(static_cast<const char*>(frame->pixels), std::size_t(frame->pitch) * frame->h);
    };
    std::string first = pixels();

    double played = 0;
    int steps = 0;
    // The cap of 400 steps, about 13 seconds at 30 frames a second, keeps a clip that never ends
    // from hanging the test; ends then stays 0 and fails below.
    for (; steps < 400 && ends == 0; ++steps) {
        // Read before the step, so it keeps the last position from before the frame in which the
        // clip ended.
        played = player->PlayTime();
        engine::Time::BeginFrame(1.0f / 30);
        scene.Frame();
    }
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(played, 4.0, 0.3) << "about four seconds";
    EXPECT_NE(pixels(), first) << "the lanterns rise: the last frame is not the first";
}

}
