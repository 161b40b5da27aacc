#pragma once
// The story bible's palette, shared by every interface atlas so the screens read as one game.
#include "Canvas.h"

namespace tools::palette {

inline constexpr Rgba kDusk { 0.180f, 0.227f, 0.349f, 1 };
inline constexpr Rgba kAmber { 0.949f, 0.647f, 0.255f, 1 };
inline constexpr Rgba kTeal { 0.235f, 0.553f, 0.576f, 1 };
inline constexpr Rgba kPetal { 0.957f, 0.714f, 0.761f, 1 };
inline constexpr Rgba kCream { 1.0f, 0.957f, 0.878f, 1 };
inline constexpr Rgba kInk { 0.114f, 0.122f, 0.169f, 1 };

}
