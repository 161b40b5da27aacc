/*
 * Writes one info line to the log per reported event and holds no state, so the calls may come in
 * any order.
 */
#include "shell/EventManager.h"
#include "engine/core/Log.h"

namespace game {

void EventManager::AppEvent(kEVENT_NAME name) { engine::Log::Info("EventManager::AppEvent - {}", engine::EnumName(name)); }

void EventManager::StoryClearEvent(const DirectionData& direction)
{
    engine::Log::Info("EventManager::StoryClearEvent - {} ({})", direction.INDEX, direction.DIRECTION_FILE);
}

void EventManager::StoryClearSelectEvent(const DirectionData& direction)
{
    engine::Log::Info("EventManager::StoryClearSelectEvent - {} ({})", direction.INDEX, direction.DIRECTION_FILE);
}

void EventManager::StorySelectEvent(std::string_view storyName, bool isPayment)
{
    // A paid choice gets the suffix ", paid"; an unpaid one logs the bare story name.
    engine::Log::Info("EventManager::StorySelectEvent - {}{}", storyName, isPayment ? ", paid" : "");
}

// EnumName's text picks the string_view overload below, so both forms log alike: Offerwall_Carrot
// appears under exactly that name.
void EventManager::OfferwallEvent(kOFFERWALL_NAME name) { OfferwallEvent(engine::EnumName(name)); }

void EventManager::OfferwallEvent(std::string_view name) { engine::Log::Info("EventManager::OfferwallEvent - {}", name); }

void EventManager::PurchaseSelectEvent() { engine::Log::Info("EventManager::PurchaseSelectEvent"); }

}
