#pragma once
// EventManager: the game's analytics facade. The story manager, the choice screen and the offerwall
// bridge report through it; this build sends nothing anywhere and keeps nothing, it only notes each
// event in the log so that a tester can follow what would have been reported.
#include "engine/core/Enum.h"
#include "shell/SingletonObject.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class EventManager : public SingletonObject<EventManager> {
public:
    QUILL_NESTED_ENUM_VALUES(kEVENT_NAME, (None, 0), (PAY_MISSION_TIME, 1), (PAY_SELECT, 2))
    QUILL_NESTED_ENUM_VALUES(kOFFERWALL_NAME, (Offerwall_Tapjoy, 0), (Offerwall_Carrot, 1))

    void AppEvent(kEVENT_NAME name);
    /// An episode cleared: its index and script file.
    void StoryClearEvent(int32_t index, std::string_view directionFile);
    /// An episode with a bought choice cleared.
    void StoryClearSelectEvent(int32_t index, std::string_view directionFile);
    void StorySelectEvent(std::string_view storyName, bool isPayment);
    void OfferwallEvent(kOFFERWALL_NAME name);
    void OfferwallEvent(std::string_view name);
    void PurchaseSelectEvent();
};

}
