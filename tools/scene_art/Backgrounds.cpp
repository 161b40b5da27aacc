// The backgrounds of the story: one per place and time of day, plus the flat black and white that
// scripts cut to.
#include "Artwork.h"
#include "Places.h"

namespace scene_art {

namespace {

// The place and the mood are template arguments, so each instantiation is a plain function with
// the signature Artwork::m_Draw needs; a lambda capturing them could not convert to that pointer.
template <void (*Place)(cairo_t*, double, double, Mood), Mood kMood>
void Draw(cairo_t* cr, double w, double h) { Place(cr, w, h, kMood); }

// The colour is a template argument for the same reason: Flat<0x000000> is its own function and
// fits the table.
template <uint32_t kRgb>
void Flat(cairo_t* cr, double w, double h) { FillRect(cr, 0, 0, w, h, Hex(kRgb)); }

constexpr int kW = 720, kH = 1560;
/// The places the scripts look around in (LookLeft, LookRight, LookAround): twice the screen's width,
/// so that a look, which moves the picture a quarter of its width, never uncovers a side.
constexpr int kLookW = 2 * kW;

constexpr Artwork kBackgrounds[] = {
    { "room_day", kW, kH, false, Draw<Room, Mood::Day> },
    { "room_night", kW, kH, false, Draw<Room, Mood::Night> },
    { "cafe_day", kW, kH, false, Draw<Cafe, Mood::Day> },
    { "cafe_night", kW, kH, false, Draw<Cafe, Mood::Night> },
    { "street_day", kLookW, kH, false, Draw<Street, Mood::Day> },
    { "street_night", kW, kH, false, Draw<Street, Mood::Night> },
    { "rooftop_dusk", kW, kH, false, Draw<Rooftop, Mood::Dusk> },
    { "campus", kW, kH, false, Draw<Campus, Mood::Day> },
    { "library", kW, kH, false, Draw<Library, Mood::Day> },
    { "park_rain", kW, kH, false, Draw<Park, Mood::Rain> },
    { "seaside_sunset", kW, kH, false, Draw<Seaside, Mood::Sunset> },
    { "station_snow", kW, kH, false, Draw<Station, Mood::Snow> },
    { "festival_night", kLookW, kH, false, Draw<Pier, Mood::Night> },
    { "black", kW, kH, false, Flat<0x000000> },
    { "white", kW, kH, false, Flat<0xFFFFFF> },
};

}

// The span only views the constexpr table, which has static storage, so it stays valid for the
// whole run.
std::span<const Artwork> Backgrounds() { return kBackgrounds; }

}
