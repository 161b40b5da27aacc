#pragma once
// BundleAssets: pictures and atlases read from loaded content bundles and handed to the engine's
// widgets. A bundle atlas is the atlas table "<path>.asset" (the JSON of engine::Atlas) with its sheet,
// the picture "<path>.png" beside it; a bundle picture is "<path>.png". Both are kept by the engine
// under a name of their own ("bundle:<bundle>/<path>") for the rest of the run, so asking again costs
// nothing. Missing or unreadable assets are logged with the bundle and the path and yield none.
#include "shell/BundleCodes.h"
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The name an atlas of `bundle` at `path` is kept under (what a Sprite's atlas name is set to).
std::string BundleAtlasName(kBUNDLE bundle, std::string_view path);
/// Reads the atlas at `path` (without extension) from `bundle` once; its name, or none (logged).
std::optional<std::string> LoadBundleAtlas(kBUNDLE bundle, std::string_view path);
/// Reads the picture `path` + ".png" from `bundle` once; the path a Texture shows it by, or none (logged).
std::optional<std::string> LoadBundlePicture(kBUNDLE bundle, std::string_view path);

}
