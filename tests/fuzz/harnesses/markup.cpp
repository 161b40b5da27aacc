// What a label does with the text it is given: the inline tags (colours, styles) and, for Korean, the
// particles put after the player's name. The plain text of the runs must be the text without its tags.
#include "FuzzSupport.h"
#include "engine/ui/text/Markup.h"
#include "text/Josa.h"
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text = fuzz::Text(data, size);
    std::string joined;
    for (const engine::StyledRun& run : engine::ParseMarkup(text))
        joined += run.Text;
    if (joined != engine::StripMarkup(text)) {
        std::fprintf(stderr, "the runs' text differs from the stripped text\n");
        std::abort();
    }
    game::Josa::Instance().Replace(text);
    return 0;
}
