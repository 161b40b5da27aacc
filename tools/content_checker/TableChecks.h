#pragma once
// Checks of the game tables and the text tables: every code a row refers to exists (scripts,
// pictures, items, characters, texts), the tuning values the rules read are there, the tables in
// the app's resources agree with the bundle's, and every text keeps the language rules.
#include "Content.h"

namespace checker {

void CheckTables(const Content& content, Problems& problems);
void CheckTexts(const Content& content, Problems& problems);

}
