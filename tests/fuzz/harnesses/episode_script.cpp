// Episode scripts ("Scripts/Story/<episode>") and the choice table ("Scripts/SELECT"), from a bundle.
#include "FuzzSupport.h"
#include "story_engine/VNScriptReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text = fuzz::Text(data, size);
    game::VNScriptReader::ReadEpisode(text, "fuzzed episode");
    game::VNScriptReader::ReadSelectTable(text, "fuzzed choice table");
    return 0;
}
