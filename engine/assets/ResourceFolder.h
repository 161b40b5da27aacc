#pragma once
// The app's resource folder: templates, text tables, settings records, interface pictures and sounds,
// addressed by a relative path with its extension ("Prefabs/UI/Popup/UIPopup.json"). It is a list of
// roots searched in order, so files the build generates can lie beside the authored ones.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceFolder {
public:
    /// The roots, first match wins. Default: the build's generated resources, then assets/resources.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();

    /// The file behind a resource path, if one exists. Absolute paths and ".." are refused.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    static bool Exists(std::string_view path) { return Resolve(path).has_value(); }
    /// The whole file; none (and an error naming the path) when it is missing, unreadable or larger
    /// than `maxBytes` (checked before it is read).
    static std::optional<std::string> ReadText(std::string_view path, bool logMissing = true, std::size_t maxBytes = SIZE_MAX);

    /// Whether a relative path stays inside the folder it is relative to.
    static bool IsSafeRelativePath(std::string_view path);
};

/// Reads a whole file; none when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}
