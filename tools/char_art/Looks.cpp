/*
 * Keeps the palette and style of each cast member in one constant table and answers lookups by
 * character code. LookOf scans that table, and LayoutOf goes through it to choose between the two
 * shared layouts by the cat flag, so an unknown code throws from either. Both return references to
 * constants, which callers may keep without owning.
 */
#include "Looks.h"
#include <stdexcept>
#include <string>

namespace chars {

namespace {

// People share one head geometry: the head is centred on x 270 of a 540 × 860 picture.
constexpr FigureLayout kPerson { 540, 860, { 175, 215, 190, 150 }, { 180, 250, 180, 56 }, { 240, 320, 60, 38 }, 0 };
// The cat sits on a smaller picture, placed lower so that it rests on the dialogue box.
constexpr FigureLayout kCat { 480, 540, { 140, 150, 200, 146 }, { 144, 180, 192, 70 }, { 210, 250, 60, 42 }, -300 };

// Rows fill Look by position, so moving a field in the struct shifts the values after it. The last
// row leaves out EyeHeight and gets the default 1.0.
const Look kLooks[] = {
    { 2, false, 0xFCE3D0, 0xF0C2A6, 0x8A5436, 0x5E3523, 0xC08256, 0xD08A2E, 0x7A4A14, HairStyle::Wavy, false, false,
        { { 0xF3E6CF, 0xD9C6A5, 0xC9B28C, kCream }, { 0x2A2A33, 0x1A1A22, 0xFFFFFF, 0xDADDE6 } }, 1.0 },
    { 3, false, 0xFBE4D4, 0xEEC3AA, 0x262B3A, 0x161A26, 0x4A5470, 0x6F8FA8, 0x2F4A63, HairStyle::Straight, true, false,
        { { kDuskBlue, 0x1F2840, 0xFFFFFF, 0x8E99B5 }, { 0xFAFAF7, 0xD8DBE2, 0xA9B3C6, 0x6E7892 } }, 0.86 },
    { 4, false, 0xFDE6D2, 0xF2C4A4, 0xF08A5D, 0xC9603A, 0xFFB58A, 0x4FA36B, 0x21603A, HairStyle::Bob, false, true,
        { { 0xF6C744, 0xD9A62A, kCream, 0x8C6A1E }, { kPetal, 0xE391A3, 0xFFFFFF, kAmber } }, 1.05 },
    { 5, false, 0xF8E6DC, 0xE8C6B8, 0xDCDDEA, 0xA7A6C4, 0xFFFFFF, 0x8A6BC9, 0x4A2F82, HairStyle::TiedBack, false, false,
        { { 0x2B2B35, 0x17171E, 0x8D8FA3, 0x6E6E80 }, { 0x3B2F4F, 0x261D36, kTeal, 0x2A6469 } }, 0.9 },
    { 6, true, 0x9BA0AC, 0x767B88, 0x5E6270, 0x4A4E5B, 0xC3C7D0, 0xE0B03A, 0x8A6414, HairStyle::Straight, false, false,
        { { 0xC8343B, 0x8E2228, 0xD9A441, 0x9A6E1E }, { kTeal, 0x2A6469, kAmber, kCream } } },
};

}

const Look& LookOf(int code)
{
    // Codes start at 2, so they are matched row by row and not used as an index.
    for (const Look& look : kLooks)
        if (look.Code == code)
            return look;
    throw std::out_of_range("no look for character code " + std::to_string(code));
}

const FigureLayout& LayoutOf(int code) { return LookOf(code).IsCat ? kCat : kPerson; }

}
