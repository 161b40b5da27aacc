#pragma once
// Generation numbers of renderers: each renderer takes a new one when made, unique for the whole run
// of the process, so what caches textures of a renderer (labels, video frames) knows it by its number.
// A renderer's address does not do: a new renderer may be made where a destroyed one was. Any thread.
#include <cstdint>

namespace engine {

/// A number no renderer had before in this process; never 0 (0 means "no renderer").
uint64_t NewRendererGeneration();

}
