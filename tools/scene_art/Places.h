#pragma once
// The places of the story, each drawn over a whole picture of any size (the backgrounds at
// 720 × 1560 and the illustrations at 720 × 1280 share them). The lower part of a background is kept
// quiet (floor, water, road), since the dialogue box covers it.
#include "Scenery.h"

namespace scene_art {

/// The player's room above the café: window over the harbour, desk lamp, bed. Day or Night.
void Room(cairo_t* cr, double w, double h, Mood mood);
/// Lamplight café: pendant lamps, shelves, the counter and its espresso machine. Day, Night or Dawn.
void Cafe(cairo_t* cr, double w, double h, Mood mood);
/// The harbour street running down to the sea between old houses. Day or Night.
void Street(cairo_t* cr, double w, double h, Mood mood);
/// A rooftop of the old quarter over the town at dusk, string lights on the railing.
void Rooftop(cairo_t* cr, double w, double h, Mood mood);
/// The art college courtyard: arches, a round window, trees.
void Campus(cairo_t* cr, double w, double h, Mood mood);
/// The town library: tall shelves round an arched window and a reading table.
void Library(cairo_t* cr, double w, double h, Mood mood);
/// The park in the rain: trees, a lit lamp over a wet path, a bench.
void Park(cairo_t* cr, double w, double h, Mood mood);
/// The beach: sky, sun or storm clouds, the sea and the sand.
void Seaside(cairo_t* cr, double w, double h, Mood mood);
/// The small station on the hill in snow: canopy, platform, bench and lamp.
void Station(cairo_t* cr, double w, double h, Mood mood);
/// The ferry pier at night under strings of lanterns.
void Pier(cairo_t* cr, double w, double h, Mood mood);

}
