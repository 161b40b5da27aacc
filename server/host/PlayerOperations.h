#pragma once
// The operations a device asks the game server for, applied to a player's record with the same rules
// the device uses (data/*Rules.h), and the answer that brings the device's record to the same state
// through the device's merge (data/ResponseMerge.h).
#include "data/GameTables.h"
#include "data/UserData.h"
#include "engine/core/Record.h"
#include <optional>
#include <string_view>

namespace game::host {

/// The answer of an applied operation, or the error code of a refused one.
struct OperationResult {
    engine::Json Answer = engine::Json::object();
    int32_t ErrorCode { 0 };
};

/// Error codes of the server's "ERROR" answers.
struct ServerErrors {
    static constexpr int32_t kMALFORMED = 400;
    static constexpr int32_t kUNSIGNED = 401;
    static constexpr int32_t kUNKNOWN_OPERATION = 404;
    static constexpr int32_t kTOO_LARGE = 413;
    static constexpr int32_t kREFUSED = 422;
    static constexpr int32_t kSTORE = 503;
    /// The account is in use on another device (restored there).
    static constexpr int32_t kDUPLICATE_ACCESS = 9000;
};

/// Applies operation `apiType` of `group` (every group but account) from `body` to `user` at `now`
/// (UTC ms; `localNow` is the device's local clock from the body). A refused operation leaves `user`
/// as it was.
OperationResult ApplyOperation(std::string_view group, int32_t apiType, const engine::Json& body, UserData& user,
    const GameTables& tables, int64_t now, int64_t localNow);

/// The answer keys that turn `before` into `after` on the device (items, used items, mail, story,
/// new illustrations and the plain members); with `listGained`, OBTAIN_ITEM lists the items whose
/// quantity grew.
engine::Json DescribeChange(const UserData& before, const UserData& after, bool listGained);

/// The record of a new player: the device's defaults at its first sign-in.
UserData NewPlayerRecord(int64_t now);

}
