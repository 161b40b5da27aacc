// A game server's answer as the device takes it: the body as a JSON object, the items it grants
// counted against the record, then merged into the record; and a whole record sent by a server.
// The merged record is saved, so it must read back as what was saved.
#include "FuzzSupport.h"
#include "data/ResponseMerge.h"
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<engine::Json> answer = engine::ParseJson(fuzz::Text(data, size));
    if (!answer || !answer->is_object())
        return 0;
    std::list<int32_t> newIllust;
    engine::JsonReadContext problems;
    game::UserData whole = game::rules::ReadWholeRecord(*answer, newIllust, problems);

    game::UserData user;
    const engine::Json* obtained = answer->contains("OBTAIN_ITEM") ? &(*answer)["OBTAIN_ITEM"] : nullptr;
    game::rules::ParseToObtainItem(user, obtained, problems);
    game::rules::MergeResponse(user, newIllust, *answer, problems);

    for (const game::UserData* record : { &whole, &user }) {
        const std::string saved = engine::ToJsonText(*record);
        std::optional<engine::Json> again = engine::ParseJson(saved);
        game::UserData reread;
        if (!again || !engine::ReadRecord(*again, reread) || engine::ToJsonText(reread) != saved) {
            std::fprintf(stderr, "a merged record does not read back: %s\n", saved.c_str());
            std::abort();
        }
    }
    return 0;
}
