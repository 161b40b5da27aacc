// bundle_packer SOURCES... OUTPUT [--setting FILE] [--manifest-name NAME]
// Packs SOURCES/<kind>/ of every source folder together into the packaged content folder (see
// BundlePacker.h). The entry-name prefix comes from the AssetBundleSetting record FILE (its default
// when FILE does not exist).
// Exit status: 0 packed, 1 a source or output failed (logged), 2 bad arguments.
#include "BundlePacker.h"
#include "engine/core/Log.h"
#include <string_view>

int main(int argc, char** argv)
{
    packer::PackerOptions options;
    std::filesystem::path setting;
    std::vector<std::filesystem::path> folders;
    bool usage = false;
    for (int i = 1; i < argc && !usage; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--setting" && i + 1 < argc)
            setting = argv[++i];
        else if (arg == "--manifest-name" && i + 1 < argc)
            options.m_ManifestName = argv[++i];
        else if (!arg.starts_with("--"))
            folders.emplace_back(arg);
        else
            usage = true;
    }
    if (usage || folders.size() < 2) {
        engine::Log::Error("usage: bundle_packer SOURCES... OUTPUT [--setting FILE] [--manifest-name NAME]");
        return 2;
    }
    options.m_Output = folders.back();
    folders.pop_back();
    options.m_Sources = std::move(folders);
    auto prefix = packer::ReadBundlePrefix(setting);
    if (!prefix)
        return 1;
    options.m_Prefix = *prefix;
    return packer::PackBundles(options) ? 0 : 1;
}
