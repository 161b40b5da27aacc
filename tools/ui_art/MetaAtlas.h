#pragma once
// The atlases of the diary, ending and room screens, cut from the built illustrations and character
// bodies of the content bundles and drawn around them.
#include <string>

namespace tools {

/// Writes Atlases/Diary, Atlases/Ending and Atlases/Room under `root`, reading the pictures from
/// `bundles` (the build's generated bundle folders); false when a picture is missing or a sheet
/// cannot be written.
bool WriteMetaAtlases(const std::string& root, const std::string& bundles);

}
