#pragma once
// The pieces the places are built from, shared by the backgrounds, the illustrations and the clip:
// skies for each time of day, the sea, the harbour town on its hill, lamps and lanterns, trees,
// windows, shelves. Each draws at the size it is given, so a background and an illustration of the
// same place look alike.
#include "Paint.h"

namespace scene_art {

/// The light of a scene: picks sky colours, window lights and how much the night wash darkens.
enum class Mood { Day, Dusk, Sunset, Night, Rain, Snow, Dawn, Storm };

/// The sky over [0, w] × [0, h].
void Sky(cairo_t* cr, double w, double h, Mood mood);
/// Small twinkling points over the top `h` of the picture.
void Stars(cairo_t* cr, double w, double h, int count, uint64_t seed);
void Moon(cairo_t* cr, double x, double y, double r);
/// A low sun with its halo.
void Sun(cairo_t* cr, double x, double y, double r, Colour core);
/// Soft rounded clouds in a band around y.
void Clouds(cairo_t* cr, double w, double y, double scale, Colour c, uint64_t seed);
/// Water from `top` to `bottom`: a gradient, wave highlights, and the sun's or lights' path at `lightX`.
void Sea(cairo_t* cr, double w, double top, double bottom, Mood mood, double lightX);
/// The old quarter on its hill: rows of houses whose windows light up at night, standing on `base`.
void Town(cairo_t* cr, double w, double base, double height, Mood mood, uint64_t seed);
/// A glowing paper lantern centred at (x, y).
void Lantern(cairo_t* cr, double x, double y, double size, Colour paper);
/// A string of lanterns hanging between two points.
void LanternString(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int count, double size);
/// A street lamp standing on `base`, its light on when `lit`.
void StreetLamp(cairo_t* cr, double x, double base, double height, bool lit);
/// A rounded tree standing on `base`.
void Tree(cairo_t* cr, double x, double base, double size, Colour leaves);
/// A framed window showing the sky of `mood` (with a glimpse of the town).
void Window(cairo_t* cr, double x, double y, double w, double h, Mood mood, Colour frame);
/// A shelf of book spines filling the rectangle, rows `rowHeight` apart.
void BookShelf(cairo_t* cr, double x, double y, double w, double h, double rowHeight, uint64_t seed);
/// Falling snow or rain drawn into the picture itself (the particles add motion over it).
void SnowFlakes(cairo_t* cr, double w, double h, int count, double size, uint64_t seed);
void RainStreaks(cairo_t* cr, double w, double h, int count, double length, Colour c, uint64_t seed);
/// A rounded heart centred at (x, y), `size` wide.
void Heart(cairo_t* cr, double x, double y, double size, Colour c);
/// A soft shadow under an object lying on a table.
void Shadow(cairo_t* cr, double x, double y, double rx, double ry);
/// Night: darkens everything under a dusk-blue multiply, lights are added afterwards.
void NightWash(cairo_t* cr, double w, double h, double strength);
/// A warm light added over a darkened scene (screen blend), for lamps and windows.
void AddLight(cairo_t* cr, double x, double y, double rx, double ry, Colour c);

}
