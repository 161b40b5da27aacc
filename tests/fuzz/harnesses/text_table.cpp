// Text tables (STRING_LOCAL from the app's resources, the bundle's text table): all or nothing, the
// current language's column of every row.
#include "FuzzSupport.h"
#include "text/TextManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text = fuzz::Text(data, size);
    game::TextManager& texts = game::TextManager::Instance();
    texts.LoadJson(text, true, true, "fuzzed local text table");
    texts.LoadBundleTextFile(text);
    game::TextManager::DisposeObject();
    return 0;
}
