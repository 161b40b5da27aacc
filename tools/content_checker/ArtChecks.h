#pragma once
// Checks of the pictures behind the story: every character's faces, eye frames and mouth frames differ
// from each other in pixels (a copied frame makes a blink or a line look frozen), and every particle
// effect the background template plays names a background and a particle template that exist.
#include "Content.h"

namespace checker {

void CheckCharacterFrames(const Content& content, Problems& problems);
void CheckParticleTemplates(const Content& content, Problems& problems);

}
