// The game tables of the Scripts bundle (and the server's rule tables, the same files). The first
// byte chooses the table the rest of the input stands for; the other tables are empty files, so the
// cross-table checks run on the fuzzed rows as well.
#include "FuzzSupport.h"
#include "data/GameTables.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::vector<game::kTABLE> tables;
    for (const engine::EnumMember& member : engine::EnumMembers<game::kTABLE>())
        tables.push_back(game::kTABLE(member.Value));
    const game::kTABLE fuzzed = tables[data[0] % tables.size()];
    const std::string text(fuzz::Text(data + 1, size - 1));
    game::GameTables loaded;
    loaded.Load(tables, [&](game::kTABLE table) -> std::optional<std::string> {
        return table == fuzzed ? std::optional(text) : std::nullopt;
    });
    loaded.LoadShop([&](game::kTABLE table) -> std::optional<std::string> {
        return table == fuzzed ? std::optional(text) : std::nullopt;
    });
    return 0;
}
