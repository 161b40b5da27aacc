// Input scripts (`--input FILE`): the command lines a replay or a test drives the game with.
#include "FuzzSupport.h"
#include "engine/platform/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    engine::ParseInputScript(std::string(fuzz::Text(data, size)), "fuzzed.input", error);
    return 0;
}
