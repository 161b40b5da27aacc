// The bundle index (BundleData.json: the manifest bundle's name and hash, each bundle's size), as the
// download screen reads it from the packaged folder or the content server.
#include "FuzzSupport.h"
#include "content/BundleJsonData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (std::optional<game::BundleJsonData> index = game::BundleJsonData::ParseTo(fuzz::Text(data, size), "fuzzed BundleData.json"))
        index->SizeOf("scripts");
    return 0;
}
