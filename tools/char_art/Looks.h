#pragma once
// The looks of the demo cast (codes 2-6 of the character table) and where the parts of each figure lie
// on its body picture. The painter draws from the looks; the cropping and the slot template's positions
// come from the layout, so the face, eye and mouth pictures land exactly where the body expects them.
#include <cstdint>

namespace chars {

/// A colour as 0xRRGGBB.
using Hex = uint32_t;

/// A rectangle on a body picture: pixels, origin top-left, y down. Sizes are even so that centres
/// fall on whole pixels in the slot's top-centre coordinates.
struct PixelRect {
    int X, Y, W, H;
    int CenterX() const { return X + W / 2; }
    int CenterY() const { return Y + H / 2; }
};

/// Where a figure's parts lie on its body picture.
struct FigureLayout {
    int BodyW, BodyH;
    PixelRect Face;    ///< brows, eyes, nose, cheeks and mouth: the part painted into the body
    PixelRect Eyes;    ///< both eyes: the blink frames
    PixelRect Mouth;   ///< the talking frames; covers the mouth of every expression
    int BodyOffsetY;   ///< the body widget's offset below the slot (0 for people; the cat sits lower)
};

enum class HairStyle { Wavy, Straight, Bob, TiedBack };

struct Outfit {
    Hex Main, Shade, Accent, Extra;
};

/// One character's palette and style.
struct Look {
    int Code;
    bool IsCat;
    Hex Skin, SkinShade;
    Hex Hair, HairShade, HairLight;
    Hex Iris, IrisDark;
    HairStyle Hair_;
    bool Glasses;
    bool Freckles;
    Outfit Outfits[2];
    double EyeHeight { 1.0 };   ///< the eyes' height against the common shape: narrow and calm, or round and bright
};

constexpr int kFirstCode = 2;
constexpr int kLastCode = 6;

const Look& LookOf(int code);
const FigureLayout& LayoutOf(int code);

// The shared palette of the demo content.
constexpr Hex kDuskBlue = 0x2E3A59;
constexpr Hex kAmber = 0xF2A541;
constexpr Hex kTeal = 0x3C8D93;
constexpr Hex kPetal = 0xF4B6C2;
constexpr Hex kCream = 0xFFF4E0;
constexpr Hex kInk = 0x1D1F2B;

}
