#pragma once
// Rows of the episode table: each episode (direction) stands at a scene, names its script and the
// scene that follows it, and may carry a price, conditions and rewards.
#include "data/CommonData.h"
#include <span>
#include <string>
#include <vector>

namespace game {

struct UserData;

/// The scene at which a direction can be played and the scene reached when it is cleared or skipped.
struct SceneNumberData {
    int32_t CURRENT { 0 };
    int32_t NEXT { 0 };
    QUILL_RECORD(SceneNumberData, CURRENT, NEXT)
};

/// The price of a direction; for a gift episode NEED_INDEX is the gift item that plays it.
struct PayData {
    int32_t NEED_INDEX { 0 };
    int32_t NEED_QTY { 0 };
    QUILL_RECORD(PayData, NEED_INDEX, NEED_QTY)
};

/// One condition of a direction.
struct IfData {
    /// Favor: NEED_INDEX a character, NEED_QTY a favour; Clothes: an item and a quantity; Story: a
    /// direction cleared; Character: a character; AnyEnding: NEED_QTY endings cleared.
    QUILL_NESTED_ENUM_VALUES(kTYPE, (Favor, 1), (Clothes, 2), (Story, 3), (Character, 4), (AnyEnding, 5))

    kTYPE NEED_TYPE {};
    int32_t NEED_INDEX { 0 };
    int32_t NEED_QTY { 0 };
    QUILL_RECORD(IfData, NEED_TYPE, NEED_INDEX, NEED_QTY)
};

/// One episode. The script is read from "Scripts/Story/" + DIRECTION_FILE.
struct DirectionData {
    QUILL_NESTED_ENUM_VALUES(kTYPE, (Prologue, 0), (Main, 1), (Critical, 2), (Gift, 3), (Ending, 4), (Special, 5),
        (Memory, 6), (Hidden, 7))

    int32_t INDEX { 0 };
    std::string DIRECTION_FILE;
    SceneNumberData SCENE_NUMBER;
    kTYPE TYPE { kTYPE::Prologue };
    PayData PAY;
    std::vector<IfData> IF;
    std::vector<ItemQtyData> REWARD;
    QUILL_RECORD(DirectionData, INDEX, DIRECTION_FILE, SCENE_NUMBER, TYPE, PAY, IF, REWARD)

    /// Whether every condition holds for the signed-in player (TableManager's episode table); a
    /// direction without conditions always passes.
    bool IsCondition() const;
    /// The test of the first condition of kind `type` on subject `index`; false when the direction
    /// has no such condition (also when it has none at all).
    bool IsCondition(IfData::kTYPE type, int32_t index, int32_t qty) const;

    /// The same tests for any record (null: nothing cleared, no favour) and any episode table, so
    /// that a server can apply them to many players.
    bool IsCondition(const UserData* user, std::span<const DirectionData> table) const;
    bool IsCondition(IfData::kTYPE type, int32_t index, int32_t qty, const UserData* user,
        std::span<const DirectionData> table) const;
};

}
