#pragma once
// Checks of the pictures behind the story: every character's faces, eye frames and mouth frames differ
// from each other in pixels (a copied frame makes a blink or a line look frozen), every particle
// effect the background template plays names a background and a particle template that exist, and
// every background a look (LookLeft, LookRight, LookAround) pans over is at least twice the screen's
// width, so that the pan never uncovers a side of the screen.
#include "Content.h"

namespace checker {

void CheckCharacterFrames(const Content& content, Problems& problems);
void CheckParticleTemplates(const Content& content, Problems& problems);
void CheckLookBackgrounds(const Content& content, Problems& problems);

}
