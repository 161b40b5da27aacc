#pragma once
// Plays the episode table through the game's own rules (next episode, start, clear, skip) on
// simulated players who favour one character or nobody, from a new player through every ending, and
// reports the episodes and endings that no such path reaches.
#include "Content.h"

namespace checker {

void CheckStoryGraph(const Content& content, Problems& problems);

}
