#pragma once
// Where the content lies before packing: bundle sources in several folders (hand-written and
// generated, each with one sub-folder per bundle) and the app's resource folders. A file is looked up
// in each folder in turn.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace checker {

class ContentFolders {
public:
    std::vector<std::filesystem::path> BundleRoots;
    std::vector<std::filesystem::path> ResourceRoots;

    /// The file of `path` (with its extension) in bundle `bundle`, e.g. ("bg", "Textures/BG/cafe_day.png").
    std::optional<std::filesystem::path> BundleFile(const std::string& bundle, const std::string& path) const;
    std::optional<std::filesystem::path> ResourceFile(const std::string& path) const;
    /// The files directly in `folder` of bundle `bundle` with that extension, by name without it, sorted.
    std::vector<std::string> BundleNames(const std::string& bundle, const std::string& folder, const std::string& extension) const;
    /// The file shown in messages: relative to the working folder when it lies below it.
    static std::string Shown(const std::filesystem::path& file);
};

/// The whole text of a file; none when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& file);

}
