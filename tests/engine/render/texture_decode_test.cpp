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

void PrintTo(const PngCase& c, std::ostream* os) { *os << c.Name; }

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

// The smallest PNG claiming a size (a header, an empty data chunk, the end): what a decoder allocates from.
std::string PngHeaderClaiming(uint32_t width, uint32_t height)
{
    auto be32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += char((v >> shift) & 0xff);
    };
    auto crc32 = [](std::string_view bytes) {
        uint32_t crc = 0xffffffffu;
        for (unsigned char b : bytes) {
            crc ^= b;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    auto add = [&](std::string type, std::string_view data) {
        be32(png, uint32_t(data.size()));
        type += data;
        png += type;
        be32(png, crc32(type));
    };
    std::string header;
    be32(header, width);
    be32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    add("IHDR", header);
    add("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)); // an empty zlib stream
    add("IEND", "");
    return png;
}

TEST(TextureDecode, OnlyPngsOfAPictureSizeAreDecoded)
{
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Error;
    };
    // A 20-byte GIMP picture once asked a general decoder for 17 GB; a PNG header claiming
    // 30000 x 30000 for 3.45 GB. Neither may reach an allocation.
    const Case cases[] = {
        { "text", "certainly not a picture", "not a PNG picture" },
        { "gimp", std::string("gimp xcf v011\0\x00\x00\xff\xff\x00\x00", 20), "not a PNG picture" },
        { "huge png", PngHeaderClaiming(30000, 30000), "claims 30000 x 30000 pixels" },
        { "one side too long", PngHeaderClaiming(engine::TextureCache::kMaxPictureSide + 1, 1), "claims 16385 x 1 pixels, more than a picture may have" },
        { "too many pixels", PngHeaderClaiming(4097, 4096), "claims 4097 x 4096 pixels" },
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(engine::TextureCache::Decode(c.Bytes, error), nullptr) << c.Name;
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Name << ": " << error;
    }
}

}
