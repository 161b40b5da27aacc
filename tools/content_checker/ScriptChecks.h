#pragma once
// Checks of the episode scripts and the choice table: step numbering, choices and their branches,
// and every picture, sound, character and text a step names.
#include "Content.h"

namespace checker {

void CheckScripts(const Content& content, Problems& problems);
void CheckChoiceTable(const Content& content, Problems& problems);

}
