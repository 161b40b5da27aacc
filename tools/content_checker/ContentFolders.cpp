/*
 * Finds content files across several root folders and reads them. Lookups go through the roots in
 * order and stop at the first regular file, so an earlier root hides the same path in a later one;
 * BundleNames instead merges the names of all bundle roots.
 */
#include "ContentFolders.h"
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace checker {

std::optional<std::filesystem::path> ContentFolders::BundleFile(const std::string& bundle, const std::string& path) const
{
    for (const auto& root : BundleRoots)
        if (auto file = root / bundle / path; std::filesystem::is_regular_file(file))
            return file;
    return std::nullopt;
}

std::optional<std::filesystem::path> ContentFolders::ResourceFile(const std::string& path) const
{
    for (const auto& root : ResourceRoots)
        if (auto file = root / path; std::filesystem::is_regular_file(file))
            return file;
    return std::nullopt;
}

std::vector<std::string> ContentFolders::BundleNames(const std::string& bundle, const std::string& folder, const std::string& extension) const
{
    std::set<std::string> names;
    for (const auto& root : BundleRoots) {
        // A root without this folder is skipped rather than throwing.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(root / bundle / folder, error))
            if (entry.is_regular_file() && entry.path().extension() == extension)
                names.insert(entry.path().stem().string());
    }
    return { names.begin(), names.end() };
}

std::string ContentFolders::Shown(const std::filesystem::path& file)
{
    std::error_code error;
    auto relative = std::filesystem::relative(file, std::filesystem::current_path(), error);
    // From /work, /work/a/b.png is shown as a/b.png, while /other/b.png would begin with .. and
    // keeps its given path.
    if (error || relative.empty() || relative.begin()->string() == "..")
        return file.string();
    return relative.string();
}

std::optional<std::string> ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty text, which differs from none.
    text << in.rdbuf();
    return text.str();
}

}
