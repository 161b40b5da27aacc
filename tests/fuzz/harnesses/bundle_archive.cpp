// Content bundles: a zip archive from the content server or the bundle cache, opened and every entry
// read, as the bundle manager and the resource manager read them.
#include "FuzzSupport.h"
#include "engine/assets/BundleArchive.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<engine::BundleArchive> archive = engine::BundleArchive::OpenBytes(std::string(fuzz::Text(data, size)), "fuzzed bundle");
    if (!archive)
        return 0;
    for (const std::string& entry : archive->Entries()) {
        archive->EntrySize(entry);
        archive->Read(entry);
    }
    return 0;
}
