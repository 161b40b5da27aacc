// Templates (Prefabs/...json): the node tree, its components and their fields, references and method
// bindings, nested templates from the shipped resource folder. The tree is built and dropped.
#include "FuzzSupport.h"
#include "engine/templates/TemplateLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<engine::Json> document = engine::ParseJson(fuzz::Text(data, size));
    if (!document)
        return 0;
    engine::TemplateLoader::InstantiateFromJson(*document, "fuzzed template");
    return 0;
}
