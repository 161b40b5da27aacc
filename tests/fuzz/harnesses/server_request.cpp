// The game server's handling of one request (server/host/GameService): the body expanded within the
// body limit (RequestBody), the signature, the operation applied to the player's record by the rules,
// the answer stored and given again for a request id seen twice. Each input runs on a fresh in-memory
// store holding two players whose identifiers and secrets the harness knows, so that fuzzed bodies
// reach the operations (and an account restore can name the other one). The players hold 1000 of
// every item of the tables, so that operations that spend (episodes, choices, gifts, hints) are
// applied rather than refused at once.
//
// Input: a first line "<group>" or "<group> <Content-Encoding>" (the group as in /api/<group>), the
// body after it, as sent. A group starting with '-' sends the request unsigned (the path of an
// identifier not met yet); a signed request is signed over the body the server expands it to.
// Checked: the stored record still reads, a JSON answer is a JSON object, a refused body leaves the
// store as it was, and a request seen again is answered as before.
#include "FuzzSupport.h"
#include "data/InventoryRules.h"
#include "server/RequestSignature.h"
#include "server/host/GameService.h"
#include "server/host/PlayerOperations.h"
#include "server/host/RuleTables.h"
#include <cstdio>
#include <cstdlib>

namespace {
constexpr const char* kUuid = "0123456789abcdef0123456789abcdef";
constexpr const char* kSecret = "5ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7";
/// The player an account restore moves from (the seed account_1_restore carries its restore code).
constexpr const char* kOtherUuid = "fedcba9876543210fedcba9876543210";
constexpr const char* kOtherSecret = "0be70be70be70be70be70be70be70be70be70be70be70be70be70be70be70be7";
constexpr int64_t kNow = 1797933600000;
constexpr const char* kAdminKey = "fuzz-admin-key";
game::GameTables g_Tables;
/// The stored record of both players, as JSON text.
std::string g_Record;

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "server_request: %s: %s\n", what, detail.c_str());
    std::abort();
}

std::string StoredRecord(game::host::RecordStore& store, const char* uuid)
{
    std::unique_ptr<game::host::StoreSession> session = store.Begin();
    bool failed = false;
    std::optional<game::host::PlayerRow> row = session ? session->LoadPlayer(uuid, failed) : std::nullopt;
    if (!row)
        Fail("a player is missing from the store", uuid);
    game::UserData user;
    std::optional<engine::Json> json = engine::ParseJson(row->Record);
    if (!json || !engine::ReadRecord(*json, user))
        Fail("a stored record does not read", row->Record);
    return row->Record;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    if (!game::host::LoadRuleTables(QUILLORY_SOURCE_DIR "/assets/resources", g_Tables))
        Fail("the rule tables do not load from", QUILLORY_SOURCE_DIR "/assets/resources");
    game::UserData player = game::host::NewPlayerRecord(kNow);
    for (const game::ItemData& item : g_Tables.Items)
        game::rules::AddItem(player, item.ITEM_CODE, 1000);
    g_Record = engine::ToJsonText(player);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input = fuzz::Text(data, size);
    const size_t newline = input.find('\n');
    if (newline == std::string_view::npos)
        return 0;
    std::string_view head = input.substr(0, newline);
    const size_t space = head.find(' ');
    std::string group(head.substr(0, space));
    const std::string coding(space == std::string_view::npos ? std::string_view() : head.substr(space + 1));
    const bool sign = group.empty() || group.front() != '-';
    if (!sign)
        group.erase(0, 1);

    std::unique_ptr<game::host::RecordStore> store = game::host::OpenSqliteStore(":memory:");
    if (!store)
        Fail("no in-memory store", "");
    {
        std::unique_ptr<game::host::StoreSession> session = store->Begin();
        if (!session || !session->InsertPlayer({ .Uuid = kUuid, .Secret = kSecret, .Record = g_Record })
            || !session->InsertPlayer({ .Uuid = kOtherUuid, .Secret = kOtherSecret, .Record = g_Record }) || !session->Commit())
            Fail("the players cannot be stored", "");
    }
    game::host::GameService service(*store, { .Tables = &g_Tables, .AdminKey = kAdminKey, .Clock = [] { return kNow; } });
    game::host::ServiceRequest request { .Group = group, .Body = std::string(input.substr(newline + 1)), .RequestId = "fuzz-request-1",
        .AdminKey = kAdminKey, .ContentEncoding = coding };

    // The device signs the body it meant; the server checks it against the body once expanded.
    const game::host::DecodedBody expanded = game::host::DecodeBody(request.Body, coding, service.BodyLimit());
    if (expanded.ExpandedBytes > service.BodyLimit() || expanded.Bytes.size() > service.BodyLimit())
        Fail("a body expanded beyond the limit", std::to_string(expanded.ExpandedBytes));
    if (sign && !expanded.Refusal)
        request.Signature = game::signature::Sign(kSecret, request.RequestId, "/api/" + group, expanded.Bytes);

    const std::string before = StoredRecord(*store, kUuid);
    const game::host::ServiceReply first = service.Handle(request);
    if (expanded.Refusal && (first.Status != expanded.Refusal || StoredRecord(*store, kUuid) != before))
        Fail("a refused body was not refused with its status, or changed the record", std::to_string(first.Status));
    StoredRecord(*store, kUuid);
    StoredRecord(*store, kOtherUuid);
    if (first.ContentType == "application/json") {
        std::optional<engine::Json> answer = engine::ParseJson(first.Body);
        if (!answer || !answer->is_object())
            Fail("an answer is not a JSON object", first.Body);
    }
    // A request seen again is answered as before, never applied twice.
    if (sign && first.Status == 200 && group != "table_check" && group != "table_upload") {
        const std::string applied = StoredRecord(*store, kUuid);
        const game::host::ServiceReply again = service.Handle(request);
        if (again.Status != first.Status || again.Body != first.Body)
            Fail("a request seen twice was answered differently", first.Body + " / " + again.Body);
        if (StoredRecord(*store, kUuid) != applied)
            Fail("a request seen twice was applied twice", applied);
    }
    return 0;
}
