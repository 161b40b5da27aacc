// The illustrations: full scenes of the story's big moments (720 × 1280), drawn over the places of
// the backgrounds with the characters as figures, and the small inserts of objects (480 × 360).
#include "Artwork.h"
#include "Figures.h"
#include "Places.h"
#include <cmath>

namespace scene_art {

using namespace palette;

namespace {

void Arrival(cairo_t* cr, double w, double h)
{
    double horizon = h * 0.42;
    // The sky extends 10 below the horizon, and the town and sea are painted over that overlap, so
    // no gap shows at the seam.
    Sky(cr, w, horizon + 10, Mood::Rain);
    Clouds(cr, w, h * 0.1, 1.1, WithAlpha(Mix(kDusk, kCream, 0.5), 0.9), 101);
    Town(cr, w, horizon + 4, h * 0.2, Mood::Rain, 102);
    // The café's lamp glowing at the foot of the stairs.
    Glow(cr, w * 0.72, horizon - 20, 60, WithAlpha(kAmber, 0.7));
    Sea(cr, w, horizon, h * 0.6, Mood::Day, w * 0.5);
    VerticalGradient(cr, 0, h * 0.6, w, h * 0.4, { { 0, Mix(kAmber, kDusk, 0.55) }, { 1, Mix(kAmber, kInk, 0.45) } });
    // The step grows with t, so the boards widen towards the viewer: at a height of 1280 the first
    // gaps are about 27, 30 and 33, and the dark lines thicken too.
    for (double t = 0.03; t < 1; t += 0.05 + t * 0.1)
        FillRect(cr, 0, h * 0.6 + h * 0.4 * t, w, 3 + 5 * t, WithAlpha(kInk, 0.3));
    FillEllipse(cr, w * 0.55, h * 0.8, 150, 20, WithAlpha(Mix(kTeal, kCream, 0.5), 0.7));
    // Umbrellas first: the figures stand under them, the handles hidden behind their backs.
    Umbrella(cr, w * 0.34, h * 0.43, 380, Mix(kPink, kCream, 0.15));
    Umbrella(cr, w * 0.72, h * 0.5, 300, Mix(kAmber, kCream, 0.2));
    // The base lies below the picture (1382 of 1280), cutting the figure off at the legs. Its head
    // centre lands near y = 630, under the umbrella rim at 550, and the handle ends near 797,
    // behind the back.
    Person(cr, w * 0.3, h * 1.08, 820, PlayerLook(), Facing::Back, 0.05);
    Person(cr, w * 0.74, h * 0.98, 640, DasomLook(), Facing::Front, -0.08);
    // Painted last so that the rain also falls in front of the figures.
    RainStreaks(cr, w, h, 260, 70, kCream, 103);
}

void LampRepair(cairo_t* cr, double w, double h)
{
    // The place covers the whole picture, so it has to come before everything else.
    Cafe(cr, w, h, Mood::Night);
    Person(cr, w * 0.6, h * 1.05, 900, JihoLook(true), Facing::Front, 0.1);
    // The mended lamp in his hands, lit again.
    double lx = w * 0.6, ly = h * 0.62;
    // The light goes down before the lamp, so it brightens the figure behind while the lamp keeps
    // its own colours. Person cannot pose its arms; the lamp is simply placed at y = 794, between
    // shoulders (about 620) and hips (about 944).
    AddLight(cr, lx, ly, 260, 220, WithAlpha(kAmber, 0.8));
    FillEllipse(cr, lx, ly, 60, 44, Mix(kAmber, kCream, 0.6));
    FillEllipse(cr, lx, ly - 40, 40, 16, Mix(kTeal, kDusk, 0.3));
    Cat(cr, w * 0.18, h * 0.68, 220, false);
}

void Festival(cairo_t* cr, double w, double h)
{
    Pier(cr, w, h, Mood::Night);
    Random random(111);
    for (int i = 0; i < 9; ++i) {
        double size = random.Range(18, 34), y = random.Range(0.05, 0.35) * h, x = random.Range(0.1, 0.9) * w;
        Lantern(cr, x, y, size, kAmber);
    }
    Person(cr, w * 0.38, h * 1.1, 760, PlayerLook(), Facing::Back, -0.12);
    Person(cr, w * 0.64, h * 1.12, 820, JihoLook(), Facing::Back, -0.15);
}

void JihoBaking(cairo_t* cr, double w, double h)
{
    Cafe(cr, w, h, Mood::Night);
    // The oven's warm light from the left, and flour in the air.
    AddLight(cr, 0, h * 0.6, w * 0.7, h * 0.35, WithAlpha(kAmber, 0.6));
    Person(cr, w * 0.5, h * 1.06, 920, JihoLook(true), Facing::Front, -0.06);
    // The table top at about 922 is level with the hands of the figure, which hang near 932, so
    // base, height and ty belong together.
    double ty = h * 0.72;
    FillRoundRect(cr, w * 0.22, ty, w * 0.56, 30, 10, Mix(kCream, kDusk, 0.35));
    // Centres run from 216 to 497 in steps of 94, inside the table's 158 to 562; i % 2 alternates
    // two shades.
    for (int i = 0; i < 4; ++i)
        FillEllipse(cr, w * (0.3 + i * 0.13), ty - 10, 34, 24, Mix(kAmber, kInk, 0.2 + 0.05 * (i % 2)));
    // The flour is SnowFlakes again, passed 3 where IanSnow passes 12 for its big flakes.
    SnowFlakes(cr, w, h * 0.8, 70, 3, 121);
    // This smudge is placed by hand on the head, whose centre is near (360, 512) with a radius of
    // 72, so it must move whenever the figure does.
    FillEllipse(cr, w * 0.44, h * 0.36, 18, 8, WithAlpha(kCream, 0.8));
}

void JihoStorm(cairo_t* cr, double w, double h)
{
    Seaside(cr, w, h, Mood::Storm);
    // Lightning over the sea.
    cairo_move_to(cr, w * 0.2, 0);
    // The bolt steps back to the left once before running on, which gives the jagged shape; the
    // light added after it spreads a glow around the stroke.
    cairo_line_to(cr, w * 0.26, h * 0.12);
    cairo_line_to(cr, w * 0.22, h * 0.13);
    cairo_line_to(cr, w * 0.3, h * 0.3);
    cairo_set_line_width(cr, 7);
    SetColour(cr, kCream);
    cairo_stroke(cr);
    AddLight(cr, w * 0.25, h * 0.15, 200, 260, WithAlpha(kCream, 0.35));
    Person(cr, w * 0.36, h * 1.08, 800, PlayerLook(), Facing::Back, 0.08);
    Person(cr, w * 0.64, h * 1.06, 880, JihoLook(), Facing::Front, -0.14);
    // His jacket held over both heads.
    cairo_move_to(cr, w * 0.12, h * 0.44);
    // The upper edge runs left to right and the lower one returns beneath it. Midway they lie near
    // y = 336 and 464, just above the taller head, whose top is at about 480. Painting it after
    // both figures lets it cover them.
    cairo_curve_to(cr, w * 0.3, h * 0.22, w * 0.7, h * 0.2, w * 0.92, h * 0.4);
    cairo_line_to(cr, w * 0.84, h * 0.44);
    cairo_curve_to(cr, w * 0.65, h * 0.32, w * 0.35, h * 0.34, w * 0.18, h * 0.48);
    cairo_close_path(cr);
    FillOutlined(cr, Mix(kDusk, kTeal, 0.3), Mix(kInk, kDusk, 0.2), 3);
}

void JihoEnding(cairo_t* cr, double w, double h)
{
    Cafe(cr, w, h, Mood::Dawn);
    // Added before the figures, so the pink light touches only the room.
    AddLight(cr, w * 0.25, h * 0.3, w * 0.6, h * 0.4, WithAlpha(kPink, 0.5));
    Person(cr, w * 0.66, h * 1.04, 900, JihoLook(true), Facing::Front, -0.1);
    // The nearer figure comes last and stands lower (base 1.14 h), which puts it in front.
    Person(cr, w * 0.24, h * 1.14, 820, PlayerLook(), Facing::Back, 0.1);
    Heart(cr, w * 0.5, h * 0.2, 40, WithAlpha(kPink, 0.8));
}

void IanRooftop(cairo_t* cr, double w, double h)
{
    Rooftop(cr, w, h, Mood::Dusk);
    Person(cr, w * 0.58, h * 1.06, 900, IanLook(), Facing::Front, 0.05);
    // The camera held at his chest, its lens catching the sun.
    double cx = w * 0.58, cy = h * 0.56;
    FillRoundRect(cr, cx - 80, cy - 45, 160, 90, 16, Mix(kInk, kDusk, 0.3));
    FillRoundRect(cr, cx - 60, cy - 62, 50, 20, 6, Mix(kInk, kDusk, 0.3));
    FillEllipse(cr, cx, cy, 34, 34, Mix(kDusk, kCream, 0.3));
    FillEllipse(cr, cx, cy, 22, 22, Mix(kTeal, kInk, 0.4));
    Glow(cr, cx - 8, cy - 8, 20, WithAlpha(kAmber, 0.9));
}

void IanSnow(cairo_t* cr, double w, double h)
{
    Station(cr, w, h, Mood::Snow);
    // The scarf below repeats this base and height (h * 1.05 and 920) to find the neck: its top is
    // at 594, just above the shoulders at 603. Changing one call means changing the other.
    Person(cr, w * 0.42, h * 1.05, 920, IanLook(), Facing::Front, 0.08);
    // A scarf, and the big soft flakes close to the eye.
    RoundRectPath(cr, w * 0.42 - 70, h * 1.05 - 920 + 170, 140, 40, 20);
    FillOutlined(cr, Mix(kPink, kAmber, 0.3), Mix(kInk, kDusk, 0.2), 3);
    SnowFlakes(cr, w, h, 40, 12, 131);
}

void IanEnding(cairo_t* cr, double w, double h)
{
    Seaside(cr, w, h, Mood::Sunset);
    // The left figure's positive lean and the right one's negative lean tilt the two heads towards
    // each other.
    Person(cr, w * 0.38, h * 1.08, 780, PlayerLook(), Facing::Back, 0.12);
    Person(cr, w * 0.62, h * 1.06, 840, IanLook(), Facing::Back, -0.12);
}

void ReiPier(cairo_t* cr, double w, double h)
{
    Pier(cr, w, h, Mood::Night);
    // The wash precedes the light, so the amber glow lies over it rather than under it.
    NightWash(cr, w, h, 0.25);
    AddLight(cr, w * 0.5, h * 0.55, w * 0.5, h * 0.4, WithAlpha(kAmber, 0.45));
    Person(cr, w * 0.5, h * 1.04, 920, ReiLook(), Facing::Front, 0.1);
    // The guitar across his body.
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.68);
    // A negative angle turns counter-clockwise on screen, so the neck, along positive x, points up
    // to the right. The two body ellipses then cover its lower end, and the sound hole goes on
    // top.
    cairo_rotate(cr, -0.5);
    FillRoundRect(cr, 40, -14, 230, 28, 8, Mix(kAmber, kInk, 0.55));
    FillEllipse(cr, -40, 0, 90, 70, Mix(kAmber, kInk, 0.25));
    FillEllipse(cr, 40, 0, 70, 56, Mix(kAmber, kInk, 0.25));
    FillEllipse(cr, 10, 0, 20, 20, Mix(kInk, kDusk, 0.3));
    cairo_restore(cr);
}

// ---- inserts ------------------------------------------------------------------------------------

void Table(cairo_t* cr, double w, double h, Colour c)
{
    VerticalGradient(cr, 0, 0, w, h, { { 0, Mix(c, kCream, 0.15) }, { 1, Mix(c, kInk, 0.25) } });
    for (int i = 1; i < 5; ++i)
        FillRect(cr, 0, h * i / 5.0, w, 3, WithAlpha(kInk, 0.15));
    AddLight(cr, w * 0.35, h * 0.3, w * 0.6, h * 0.6, WithAlpha(kCream, 0.3));
}

void Letter(cairo_t* cr, double w, double h)
{
    Table(cr, w, h, Mix(kAmber, kInk, 0.35));
    cairo_save(cr);
    // With the origin at the centre, the letter's coordinates are symmetric and the rotation turns
    // it in place.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.08);
    Shadow(cr, 10, 20, 190, 130);
    FillRoundRect(cr, -160, -100, 320, 200, 10, kCream);
    // The flap is only a stroked V from the upper corners to (0, 20); the seal is centred on that
    // point and hides the tip.
    cairo_move_to(cr, -160, -100);
    cairo_line_to(cr, 0, 20);
    cairo_line_to(cr, 160, -100);
    cairo_set_line_width(cr, 4);
    SetColour(cr, Mix(kCream, kDusk, 0.3));
    cairo_stroke(cr);
    FillEllipse(cr, 0, 20, 30, 30, Mix(kPink, kInk, 0.3));
    Heart(cr, 0, 20, 26, Mix(kPink, kCream, 0.4));
    cairo_restore(cr);
}

void Photo(cairo_t* cr, double w, double h)
{
    Table(cr, w, h, kTeal);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, 0.06);
    Shadow(cr, 8, 18, 150, 160);
    FillRoundRect(cr, -130, -150, 260, 300, 6, kCream);
    // A small print of the seaside at sunset inside the frame.
    cairo_rectangle(cr, -112, -132, 224, 224);
    // The clip keeps the scene inside the print, and only the restore at the end lifts it.
    cairo_clip(cr);
    cairo_translate(cr, -112, -132);
    // Scales 720 scene units to the 224 of the print. The next translate is therefore in scene
    // units: moving up by 380 shows rows 380 to 1100 of the 1400 drawn.
    cairo_scale(cr, 224 / 720.0, 224 / 720.0);
    cairo_translate(cr, 0, -380);
    Seaside(cr, 720, 1400, Mood::Sunset);
    cairo_restore(cr);
}

void Key(cairo_t* cr, double w, double h)
{
    Table(cr, w, h, kDusk);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.35);
    Shadow(cr, 10, 16, 180, 60);
    Colour brass = kAmber, dark = Mix(kAmber, kInk, 0.35);
    cairo_arc(cr, -100, 0, 56, 0, 2 * M_PI);
    // The inner circle runs the opposite way to the outer one, so under cairo's default winding
    // rule the two cancel and the ring keeps its hole.
    cairo_arc_negative(cr, -100, 0, 26, 2 * M_PI, 0);
    SetColour(cr, brass);
    cairo_fill(cr);
    // The shank starts at -50, inside the ring's band (-74 to -44), so it joins the ring without
    // entering the hole.
    FillRoundRect(cr, -50, -12, 210, 24, 8, brass);
    FillRect(cr, 110, 10, 18, 34, brass);
    FillRect(cr, 140, 10, 14, 24, brass);
    FillRoundRect(cr, -50, 4, 210, 8, 4, dark);
    cairo_arc(cr, -100, 0, 50, M_PI * 1.1, M_PI * 1.5);
    cairo_set_line_width(cr, 6);
    SetColour(cr, WithAlpha(kCream, 0.6));
    cairo_stroke(cr);
    // A pink ribbon tied through the bow.
    FillEllipse(cr, -160, -20, 30, 14, kPink);
    FillEllipse(cr, -165, 16, 30, 14, kPink);
    cairo_restore(cr);
}

void Phone(cairo_t* cr, double w, double h)
{
    Table(cr, w, h, Mix(kPink, kAmber, 0.3));
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, 0.12);
    Shadow(cr, 10, 16, 110, 170);
    FillRoundRect(cr, -90, -160, 180, 320, 26, kInk);
    FillRoundRect(cr, -80, -148, 160, 296, 18, Mix(kDusk, kTeal, 0.2));
    // A conversation: bubbles left and right, no words (the text tables own words).
    for (int i = 0; i < 4; ++i) {
        // Odd bubbles keep their right edge at 70 and even ones their left edge at -70. For i = 1
        // the width is 110, so it spans -40 to 70.
        bool mine = i % 2;
        double bw = 90 + 20 * (i % 3);
        FillRoundRect(cr, mine ? 70 - bw : -70, -120 + i * 62, bw, 44, 18, mine ? kPink : kCream);
    }
    Heart(cr, 40, 130, 24, kPink);
    cairo_restore(cr);
    // Outside the restored state, hence upright and in picture coordinates; coming last, it
    // brightens the phone and the table alike.
    AddLight(cr, w / 2, h / 2, 160, 200, WithAlpha(Mix(kTeal, kCream, 0.5), 0.3));
}

void Latte(cairo_t* cr, double w, double h)
{
    Table(cr, w, h, Mix(kAmber, kInk, 0.3));
    double cx = w / 2, cy = h / 2;
    Shadow(cr, cx + 12, cy + 16, 170, 150);
    // Saucer, cup and coffee are nested ellipses, each smaller than the one before, so they must
    // be painted from the outside in.
    FillEllipse(cr, cx, cy, 160, 140, kCream);
    FillEllipse(cr, cx, cy, 140, 122, Mix(kCream, kDusk, 0.12));
    cairo_set_line_width(cr, 26);
    SetColour(cr, kTeal);
    cairo_arc(cr, cx + 150, cy, 30, -M_PI / 2, M_PI / 2);
    cairo_stroke(cr);
    FillEllipse(cr, cx, cy, 110, 100, kTeal);
    FillEllipse(cr, cx, cy, 94, 86, Mix(kAmber, kInk, 0.35));
    FillEllipse(cr, cx, cy, 80, 72, Mix(kAmber, kInk, 0.2));
    // Three shrinking hearts in alternating colours leave rings of pattern; each sits slightly
    // lower than the last.
    Heart(cr, cx, cy + 4, 90, kCream);
    Heart(cr, cx, cy + 8, 50, Mix(kAmber, kCream, 0.5));
    Heart(cr, cx, cy + 10, 24, kCream);
    FillEllipse(cr, cx - 50, cy - 50, 20, 10, WithAlpha(kCream, 0.5));
}

constexpr int kW = 720, kH = 1280, kInsertW = 480, kInsertH = 360;

// Positions are mostly fractions of w and h, but figure heights and many offsets are fixed pixels,
// so changing a size here does not rescale the drawing.
constexpr Artwork kIllustrations[] = {
    { "cg_arrival", kW, kH, false, Arrival },
    { "cg_lamp_repair", kW, kH, false, LampRepair },
    { "cg_festival", kW, kH, false, Festival },
    { "cg_jiho_baking", kW, kH, false, JihoBaking },
    { "cg_jiho_storm", kW, kH, false, JihoStorm },
    { "cg_jiho_ending", kW, kH, false, JihoEnding },
    { "cg_ian_rooftop", kW, kH, false, IanRooftop },
    { "cg_ian_snow", kW, kH, false, IanSnow },
    { "cg_ian_ending", kW, kH, false, IanEnding },
    { "cg_rei_pier", kW, kH, false, ReiPier },
    { "item_letter", kInsertW, kInsertH, false, Letter },
    { "item_photo", kInsertW, kInsertH, false, Photo },
    { "item_key", kInsertW, kInsertH, false, Key },
    { "item_phone", kInsertW, kInsertH, false, Phone },
    { "item_latte", kInsertW, kInsertH, false, Latte },
};

}

// Views the static table without copying it, so callers own nothing.
std::span<const Artwork> Illustrations() { return kIllustrations; }

}
