#pragma once
// The people and the cat of the illustrations, as simple rounded figures in the characters' colours
// (hair, skin, outfit from the story bible), with the thin dark outline the art direction keeps for
// characters. Faces are a few strokes (closed happy eyes, blush), so they read at phone size.
#include "Paint.h"

namespace scene_art {

enum class Hair { Wavy, Straight, Bob, TiedBack, Short };
enum class Facing { Front, Back };

/// How one character looks in an illustration.
struct Look {
    Colour m_Hair;
    Colour m_Top;
    Colour m_Legs;
    Hair m_Style { Hair::Short };
    bool m_Glasses { false };
    /// A second colour on the top (an apron, a scarf), none when its alpha is 0.
    Colour m_Accent { 0, 0, 0, 0 };
};

Look JihoLook(bool apron = false);
Look IanLook();
Look DasomLook();
Look ReiLook();
/// The player: neutral short dark hair, a petal-pink coat.
Look PlayerLook();

/// A standing figure whose feet are on `base`, `height` tall, centred on x; `lean` tilts the head
/// (radians) towards the other figure.
void Person(cairo_t* cr, double x, double base, double height, const Look& look, Facing facing, double lean = 0);
/// Moru: the round grey tabby, sitting, its bottom on `base`, `size` tall.
void Cat(cairo_t* cr, double x, double base, double size, bool scarf);
/// An umbrella held above (x, y), `size` wide.
void Umbrella(cairo_t* cr, double x, double y, double size, Colour canopy);

}
