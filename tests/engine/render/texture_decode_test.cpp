/*
 * Checks that TextureCache::Decode turns picture bytes in memory into an ARGB8888 surface, or
 * returns null with a reason. The PNG files are made on the spot by WritePng from a table of raw
 * pixels and expected words, so no picture files are needed. The parameterised test runs the table
 * through a whole file and then one cut in half; a last test feeds in plain text.
 */
#include "engine/render/TextureCache.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {

// A 3 × 2 picture written in one PNG colour type, and the ARGB words it must decode to.
struct PngCase {
    const char* Name;
    png_uint_32 Format;
    std::vector<uint8_t> Pixels;
    std::vector<uint32_t> Expected;
};

// The pixel 0, 255, 0, 128 becomes 0x8000ff00: alpha moves to the top byte and colour is not
// multiplied by it. Without alpha the top byte is ff, and grey 64 (0x40) fills three channels as
// 0xff404040.
const PngCase kCases[] = {
    { "Rgba", PNG_FORMAT_RGBA,
        { 255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 255, 255, 255, 255, 0, 0, 0, 255 },
        { 0xffff0000, 0x8000ff00, 0x000000ff, 0x280a141e, 0xffffffff, 0xff000000 } },
    { "Rgb", PNG_FORMAT_RGB, { 255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 255, 255, 255, 0, 0, 0 },
        { 0xffff0000, 0xff00ff00, 0xff0000ff, 0xff0a141e, 0xffffffff, 0xff000000 } },
    { "Grey", PNG_FORMAT_GRAY, { 0, 64, 128, 192, 255, 1 },
        { 0xff000000, 0xff404040, 0xff808080, 0xffc0c0c0, 0xffffffff, 0xff010101 } },
};

std::vector<uint8_t> WritePng(const PngCase& c)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = c.Format;
    png_alloc_size_t size = 0;
    // With a null buffer libpng just reports the size needed; the second call writes the bytes and
    // sets size to the length used. The row stride of 0 means tightly packed rows.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, c.Pixels.data(), 0, nullptr));
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, c.Pixels.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

class TextureDecodeTest : public testing::TestWithParam<PngCase> { };

TEST_P(TextureDecodeTest, PngDecodesToArgbWordsOfTheSamePixels)
{
    std::vector<uint8_t> png = WritePng(GetParam());
    std::string error;
    SDL_Surface* s = engine::TextureCache::Decode({ reinterpret_cast<const char*>(png.data()), png.size() }, error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(s->w, 3);
    ASSERT_EQ(s->h, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x], GetParam().Expected[size_t(y * 3 + x)])
                << "at " << x << "," << y;
    SDL_FreeSurface(s);

    // A file cut short is refused with a reason, not half-drawn.
    std::string cut(reinterpret_cast<const char*>(png.data()), png.size() / 2);
    // Emptied so that the check below sees a reason given for the cut file and not a leftover.
    error.clear();
    EXPECT_EQ(engine::TextureCache::Decode(cut, error), nullptr);
    EXPECT_FALSE(error.empty());
}

// The name given by the lambda becomes part of the test's name, so GoogleTest needs it unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ColourTypes, TextureDecodeTest, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<PngCase>& info) { return std::string(info.param.Name); });

TEST(TextureDecode, BytesOfNoPictureFormatAreRefusedWithAReason)
{
    std::string error;
    EXPECT_EQ(engine::TextureCache::Decode("certainly not a picture", error), nullptr);
    EXPECT_FALSE(error.empty());
}

}
