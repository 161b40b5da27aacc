// The saved player record and device settings, read back at start-up as the preference manager does
// (the text as JSON, then the record codecs). A record that reads must write and read again to itself:
// the next start reads what this one saved.
#include "FuzzSupport.h"
#include "data/SettingData.h"
#include "data/UserData.h"
#include <cstdio>
#include <cstdlib>

namespace {

template<class T> void ReadAndRoundTrip(const engine::Json& json)
{
    T record;
    engine::JsonReadContext ctx;
    if (!engine::ReadRecord(json, record, ctx))
        return;
    const std::string saved = engine::ToJsonText(record);
    std::optional<engine::Json> again = engine::ParseJson(saved);
    T reread;
    if (!again || !engine::ReadRecord(*again, reread) || engine::ToJsonText(reread) != saved) {
        std::fprintf(stderr, "a saved %s does not read back: %s\n", T::kRecordName, saved.c_str());
        std::abort();
    }
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<engine::Json> json = engine::ParseJson(fuzz::Text(data, size));
    if (!json)
        return 0;
    ReadAndRoundTrip<game::UserData>(*json);
    ReadAndRoundTrip<game::SettingData>(*json);
    return 0;
}
