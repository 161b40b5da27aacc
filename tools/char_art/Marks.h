#pragma once
// The small pictures that go with the characters: the emotion marks shown beside a character
// ("Emotion{emotion}_{piece}" of the Emotion atlas) and the round face chips of the dialogue box and
// the story log (sprite "<code>" of the FaceChip atlas).
#include <cairo.h>

namespace chars {

/// Emotions with a mark: 1 heart, 2 sweat, 3 anger, 4 surprise, 5 question, 6 song, 7 sparkle, 8 gloom.
constexpr int kEmotionCount = 8;
/// Each mark is two sprites: 1 the main sign, 2 a smaller one beside it.
constexpr int kEmotionPieces = 2;
constexpr int kEmotionSize = 80;
constexpr int kFaceChipSize = 128;

/// Paints piece `piece` of emotion `emotion` onto a kEmotionSize square canvas.
void PaintEmotion(cairo_t* cr, int emotion, int piece);

/// Paints the face chip of character `code` from its full figure painting.
void PaintFaceChip(cairo_t* cr, int code, cairo_surface_t* figure);

}
