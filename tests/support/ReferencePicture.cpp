/*
 * Judges a picture against a stored PNG, pixel by pixel, and turns the result into a gtest
 * assertion. Both pictures are first converted to ARGB8888, so that the same shift means the same
 * channel in each. The checks run from cheap to costly: picture present, reference present, equal
 * size, then the pixels. From the second check on, a failure saves the picture taken, and a pixel
 * mismatch also saves a marked copy.
 */
#include "support/ReferencePicture.h"
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <memory>

namespace testsupport {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Makes a new surface and leaves `s` with its owner. Null in gives null out, so a failed load
// needs no check before this call.
SurfacePtr AsArgb(SDL_Surface* s) { return SurfacePtr(s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr, SDL_FreeSurface); }

// Rows are `pitch` bytes apart, which may be more than width × 4, so the row is found in bytes
// before the cast to pixels. Works for 32-bit surfaces.
uint32_t& Pixel(SDL_Surface* s, int x, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch)[x]; }

int Channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

/// Saves `s` as a PNG at `file`, making its folder; whether it was written.
bool Save(SDL_Surface* s, const std::filesystem::path& file)
{
    // With an error code the call does not throw; a folder that cannot be made shows up as a
    // failed save instead.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return IMG_SavePNG(s, file.string().c_str()) == 0;
}

}

std::filesystem::path ReferencePicturePath(const std::string& area, const std::string& name)
{
    return std::filesystem::path(QUILLORY_SOURCE_DIR) / "tests/reference" / area / (name + ".png");
}

std::filesystem::path ActualPicturePath(const std::string& area, const std::string& name)
{
    return std::filesystem::path(QUILLORY_BUILD_DIR) / "reference-actual" / area / (name + ".png");
}

testing::AssertionResult MatchesReference(SDL_Surface* picture, const std::string& area, const std::string& name, PictureTolerance tolerance)
{
    SurfacePtr actual = AsArgb(picture);
    if (!actual)
        return testing::AssertionFailure() << "no picture was taken for " << name;
    const auto actualFile = ActualPicturePath(area, name);
    const auto referenceFile = ReferencePicturePath(area, name);
    const std::string accept = fmt::format("look at it, then run scripts/accept_reference_pictures.sh {} {}", area, name);
    // The inner pointer frees the loaded picture at the end of this statement, after AsArgb has
    // made its own copy.
    SurfacePtr reference = AsArgb(SurfacePtr(IMG_Load(referenceFile.string().c_str()), SDL_FreeSurface).get());
    if (!reference) {
        Save(actual.get(), actualFile);
        return testing::AssertionFailure() << "no reference picture " << referenceFile << "; the picture taken is " << actualFile << "; " << accept;
    }
    // Must come before the pixel loop, which reads both pictures at the same coordinates.
    if (reference->w != actual->w || reference->h != actual->h) {
        Save(actual.get(), actualFile);
        return testing::AssertionFailure() << "the picture taken is " << actual->w << " × " << actual->h << ", its reference "
                                           << reference->w << " × " << reference->h << "; see " << actualFile;
    }
    // A second copy to paint on, so that the picture saved as the actual one stays as it was
    // taken.
    SurfacePtr marked(SDL_ConvertSurfaceFormat(actual.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    int64_t matching = 0;
    int worst = 0;
    for (int y = 0; y < actual->h; ++y)
        for (int x = 0; x < actual->w; ++x) {
            const uint32_t a = Pixel(actual.get(), x, y), r = Pixel(reference.get(), x, y);
            int difference = 0;
            // The largest channel difference decides, not the sum: with a limit of 8, a pixel off
            // by 8 in all four channels still matches, while one off by 9 in a single channel does
            // not. Alpha counts like the colours.
            for (int shift : { 0, 8, 16, 24 })
                difference = std::max(difference, std::abs(Channel(a, shift) - Channel(r, shift)));
            worst = std::max(worst, difference);
            if (difference <= tolerance.MaxChannelDifference) {
                ++matching;
                // Matching pixels dimmed, so the differing ones stand out in the marked copy.
                Pixel(marked.get(), x, y) = 0xFF000000 | ((Channel(a, 16) / 3) << 16) | ((Channel(a, 8) / 3) << 8) | (Channel(a, 0) / 3);
            } else
                Pixel(marked.get(), x, y) = 0xFFFF2020;
        }
    // The product is formed in double, so it cannot overflow an int. On a 720 × 1280 picture with
    // a share of 0.995, up to 4608 of the 921600 pixels may differ.
    const double share = double(matching) / (double(actual->w) * actual->h);
    if (share >= tolerance.MinMatchingShare)
        return testing::AssertionSuccess();
    Save(actual.get(), actualFile);
    auto diffFile = actualFile;
    // Changes a copy of the path, so both files lie side by side: menu.png and menu.diff.png for
    // the name "menu".
    diffFile.replace_filename(name + ".diff.png");
    Save(marked.get(), diffFile);
    return testing::AssertionFailure() << fmt::format("{:.3f} % of the pixels match {} within {} per channel (at least {:.1f} % must; the "
                                                      "largest difference is {}); the picture taken is {}, the differing pixels are red in {}; {}",
               share * 100, referenceFile.string(), tolerance.MaxChannelDifference, tolerance.MinMatchingShare * 100, worst,
               actualFile.string(), diffFile.string(), accept);
}

}
