/*
 * Times both table managers parsing a full set of tables from memory, without any file access.
 * MakeTables writes each table as JSON text through Rows, and the benchmark hands those texts to
 * the managers through a source callback. Both managers are singletons, so each iteration loads
 * the same tables again into the same two objects. The index ranges of the tables are chosen to
 * overlap, so a change to one table's numbering has to be carried over to the rows that refer to
 * it.
 */
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <map>

// Game tables of a full game's size: hundreds of rows in every table, rows that refer to each other
// (rewards to items, gallery rows to characters and episodes, sale events to shop rows).
namespace {

// Rows in each table except CHARACTER, which has six.
constexpr int kRows = 500;

// Joins the results of row(0) to row(count - 1) into one JSON array. The separator goes before
// every row but the first, so there is no trailing comma, and a count of 0 gives "[]".
std::string Rows(int count, const std::function<std::string(int)>& row)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? ",\n" : "") + row(i);
    return text + "]";
}

// Builds the text of every table used by the benchmark. The rows are fmt patterns in raw strings,
// where a doubled brace stands for one literal brace and a single pair is a placeholder.
std::map<game::kTABLE, std::string> MakeTables()
{
    using game::kTABLE;
    std::map<kTABLE, std::string> t;
    // Codes 1 to 6. Other tables pick characters with 1 + i % 6 or 2 + i % 5, both of which stay
    // within this range.
    t[kTABLE::CHARACTER] = Rows(6, [](int i) {
        return fmt::format(R"({{"INDEX":{},"MAX_FAVOR":300,"MAP_SCRIPT":[{{"BASIC":7001,"GIFT":7002}},{{"BASIC":7003,"GIFT":7004}}],"REPLAY":[]}})", i + 1);
    });
    // Item codes run from 200 to 699. The first three rows have type 1; after that odd rows have
    // type 2 and even rows type 4, so row 3 gets 2 and row 4 gets 4.
    t[kTABLE::ITEM] = Rows(kRows, [](int i) {
        return fmt::format(R"({{"ITEM_TYPE":{},"ITEM_CODE":{},"ITEM_DESC":{},"CHAR_CODE":{},"FAVOR":5,"LOG_NAME":{},"UNLOCK_INDEX":{}}})",
            i < 3 ? 1 : (i % 2 ? 2 : 4), 200 + i, 6000 + i, 1 + i % 6, i, i);
    });
    // The second reward cycles through the item codes, so each one exists in ITEM. The two PROB
    // values add up to 100.
    t[kTABLE::MISSION] = Rows(kRows, [](int i) {
        return fmt::format(R"({{"INDEX":{},"IMAGE_NAME":"Mission_{}","REWARD":[{{"ITEM_CODE":200,"QTY":10,"PROB":60}},{{"ITEM_CODE":{},"QTY":1,"PROB":40}}]}})",
            i + 1, i, 200 + i % kRows);
    });
    t[kTABLE::VALUE] = Rows(kRows, [](int i) { return fmt::format(R"({{"INDEX":{},"VALUE":{}}})", 30000 + i, i * 7); });
    // SORT_ORDER repeats every 17 rows, so many products share a value and the order is not
    // unique.
    t[kTABLE::SHOP] = Rows(kRows, [](int i) {
        return fmt::format(R"({{"INDEX":{},"LOG_NAME":"product_{}","ACTIVE":true,"TYPE":{},"TAB":{},"SORT_ORDER":{},"IF_INDEX":0,)"
                           R"("DAILY_MAX_PURCHASE":1,"MAX_PURCHASE":0,"DIRECT":false,"IS_LOCALIZATION":false,)"
                           R"("PAYMENT":{{"ITEM_CODE":200,"QTY":120,"ITEM_DESC":0,"DT":0}},"BONUS":{{"TYPE":1,"VALUE":30}},)"
                           R"("REWARD":[{{"ITEM_CODE":200,"QTY":100,"ITEM_DESC":0,"DT":0}},{{"ITEM_CODE":{},"QTY":1,"ITEM_DESC":0,"DT":0}}]}})",
            i + 1, i, i % 2, 1 + i % 2, i % 17, 200 + i % kRows);
    });
    t[kTABLE::TUTORIAL] = Rows(kRows, [](int i) {
        return fmt::format(R"({{"STRING_INDEX":{},"MOUSE":{{"DIRECTION":{},"X":0.5,"Y":0.25}},"TALK_BOX":{{"X":0,"Y":-300}},)"
                           R"("TARGET_POS":{{"X":0.5,"Y":0.2}},"IS_RATIO":true}})",
            9000 + i, i % 5);
    });
    // Each event pairs a shop row with the next one. The modulo wraps the last pair: row 499 gives
    // INDEX 500 and SALE_INDEX 1, both present in SHOP.
    t[kTABLE::CURRENCYSALE] = Rows(kRows, [](int i) {
        return fmt::format(R"({{"ACTION":{{"TYPE":{},"VALUE":"TAPJOY"}},"POPUP_SCRIPT":{{"TITLE":8001,"SUB":8002}},"TIMER":true,)"
                           R"("UNIXTIME":{{"STDT":1709251200000,"EDDT":1711929600000}},"IMAGE_NAME":"Sale_{}","BUTTON_TEXT":8003,)"
                           R"("SHOP":[{{"INDEX":{},"SALE_INDEX":{}}}]}})",
            1 + i % 2, i, 1 + i % kRows, 1 + (i + 1) % kRows);
    });
    // Indices run from 1001 to 1500, the range that DIRECTION_INDEX in GALLERY points into.
    t[kTABLE::DIRECTION_SEQ] = Rows(kRows, [](int i) {
        return fmt::format(R"({{"INDEX":{},"DIRECTION_FILE":"Episode_{}","SCENE_NUMBER":{{"CURRENT":{},"NEXT":{}}},"TYPE":{},)"
                           R"("PAY":{{"NEED_INDEX":200,"NEED_QTY":30}},"IF":[{{"NEED_TYPE":1,"NEED_INDEX":2,"NEED_QTY":50}},)"
                           R"({{"NEED_TYPE":3,"NEED_INDEX":1001,"NEED_QTY":0}}],"REWARD":[{{"ITEM_CODE":200,"QTY":5,"ITEM_DESC":0,"DT":0}}]}})",
            1001 + i, i, i, i + 1, i ? i % 8 : 0);
    });
    t[kTABLE::LOBBY_SCRIPT] = Rows(kRows, [](int i) {
        return fmt::format(R"({{"INDEX":{},"CHARACTER":{{"CODE":{},"BODY":1,"FACE":3,"MOUTH":true}},)"
                           R"("SCRIPT":{{"SPEED":0.05,"KOREAN":"오늘도 와 줬구나 {}","ENGLISH":"You came again today {}"}}}})",
            i + 1, 2 + i % 5, i, i);
    });
    // Row i names item 200 + i and direction 1001 + i, so every gallery row finds its partner in
    // ITEM and DIRECTION_SEQ.
    t[kTABLE::GALLERY] = Rows(kRows, [](int i) {
        return fmt::format(R"({{"ITEM_CODE":{},"CHARACTER":{},"REPLAY":{{"IMAGE_NAME":"Illust_{}","DIRECTION_INDEX":{},)"
                           R"("TITLE_INDEX":8101,"EXPLANATION_INDEX":8102,"REPLAY_TYPE":5}},"DIARY_ORDER":{}}})",
            200 + i, 2 + i % 5, i, 1001 + i, i % 3);
    });
    t[kTABLE::ATTENDANCE] = Rows(kRows, [](int i) {
        return fmt::format(R"({{"INDEX":{},"CHARACTER_CODE":{},"STRING_INDEX":{},"REWARD":[{{"ITEM_CODE":200,"QTY":10,"ITEM_DESC":0,"DT":0}}]}})",
            i + 1, 2 + i % 5, 9100 + i);
    });
    // Integer division puts two neighbouring rows in one group: rows 6 and 7 both get GROUP_CODE
    // 3, with SELECT_INDEX 106 and 107.
    t[kTABLE::SELECT] = Rows(kRows, [](int i) {
        return fmt::format(R"({{"GROUP_CODE":{},"SELECT_INDEX":{},"BUTTON_INDEX":{},"AD":false,"OR":false,"IF":[],)"
                           R"("PAY":{{"NEED_INDEX":200,"NEED_QTY":20}},"REWARD":[{{"TYPE":1,"ITEM_CODE":2,"QTY":3}}]}})",
            i / 2, 100 + i, i * 3);
    });
    return t;
}

}

// Both holders loading every table, as the title does once the content download has completed.
static void BM_LoadAllGameTables(benchmark::State& state)
{
    const auto tables = MakeTables();
    // at() throws for a table without an entry, so a table newly requested through this source
    // also needs text in MakeTables. Each call returns a copy of the text, and that copying is
    // part of the measured time.
    game::TableTextSource source = [&](game::kTABLE table) -> std::optional<std::string> { return tables.at(table); };
    size_t bytes = 0;
    // Adds up the input size once, outside the timing, for the bytes counter.
    for (auto& [table, text] : tables)
        bytes += text.size();
    for (auto _ : state) {
        game::TableManager::Instance()->LoadDefaultBundles(source);
        game::ServerTableManager::Instance()->LoadServerTables(source);
        benchmark::DoNotOptimize(game::TableManager::Instance()->GetShopDatas().data());
    }
    state.counters["bytes"] = double(bytes);
    state.counters["budget_ms"] = 20;
    state.SetLabel("median budget 20 ms");
}
BENCHMARK(BM_LoadAllGameTables)->Name("BM_LoadAllGameTables/500 rows per table/median budget 20 ms")->Unit(benchmark::kMillisecond);
