#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::vector<std::filesystem::path>& RootList()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    // SetRoots replaces both defaults rather than adding to them.
    static std::vector<std::filesystem::path> roots {
        std::filesystem::path(QUILLORY_BUILD_DIR) / "resources",
        std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets" / "resources",
    };
    return roots;
}
}

void ResourceFolder::SetRoots(std::vector<std::filesystem::path> roots) { RootList() = std::move(roots); }

const std::vector<std::filesystem::path>& ResourceFolder::Roots() { return RootList(); }

bool ResourceFolder::IsSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\')
        return false;
    std::filesystem::path p { std::string(path) };
    // Catches Windows drive forms such as "C:x", which have a root name but no leading slash.
    if (p.has_root_name() || p.has_root_directory())
        return false;
    // Whole parts are compared: "a..b/c" passes, while "a/../b" is refused although it would stay
    // inside.
    for (auto& part : p)
        if (part == "..")
            return false;
    return path.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> ResourceFolder::Resolve(std::string_view path)
{
    if (!IsSafeRelativePath(path))
        return std::nullopt;
    for (auto& root : RootList()) {
        // With an error code the check does not throw; a folder or an inaccessible entry counts as
        // no match and the next root is tried.
        std::error_code ec;
        auto candidate = root / std::string(path);
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    // An empty file sets failbit on data, not on in, so it yields an empty string rather than
    // none.
    if (in.bad())
        return std::nullopt;
    return std::move(data).str();
}

std::optional<std::string> ResourceFolder::ReadText(std::string_view path, bool logMissing, std::size_t maxBytes)
{
    if (!IsSafeRelativePath(path)) {
        Log::Error("ResourceFolder::ReadText - refused path {}", path);
        return std::nullopt;
    }
    auto file = Resolve(path);
    if (!file) {
        if (logMissing)
            Log::Error("ResourceFolder::ReadText - not found {}", path);
        return std::nullopt;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(*file, error);
    if (!error && size > maxBytes) {
        Log::Error("ResourceFolder::ReadText - {} has {} bytes, more than the limit of {}", file->string(), size, maxBytes);
        return std::nullopt;
    }
    auto text = ReadWholeFile(*file);
    if (!text)
        Log::Error("ResourceFolder::ReadText - cannot read {}", file->string());
    return text;
}

}
