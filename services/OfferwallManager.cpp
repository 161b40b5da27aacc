/*
 * Sends offerwall requests to a provider by type and picks the offered types from OfferwallSetting
 * by language. Only TAPJOY has a manager behind it, which Initialization creates and DisposeObject
 * takes down.
 */
#include "services/OfferwallManager.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "services/TapjoyManager.h"
#include "text/LocalizationSettings.h"

namespace game {

void OfferwallManager::Initialization()
{
    for (const auto& member : engine::EnumMembers<kFLAG_OFFERWALL>())
        if (kFLAG_OFFERWALL(member.Value) == kFLAG_OFFERWALL::TAPJOY) {
            engine::Log::Info("Offerwall:: Tapjoy INIT");
            // Called for its effect alone: asking for the instance brings the manager into being.
            TapjoyManager::Instance();
        }
}

void OfferwallManager::ShowOfferwall(kFLAG_OFFERWALL type, std::function<void(int32_t)> callback)
{
    // Raised before the switch, so types without a provider are announced too.
    OnTouchOfferwallEvent.Raise(type);
    switch (type) {
    case kFLAG_OFFERWALL::TAPJOY:
        TapjoyManager::Instance()->ShowOfferwall(std::move(callback));
        return;
    case kFLAG_OFFERWALL::CARROT:
    case kFLAG_OFFERWALL::TNK:
    case kFLAG_OFFERWALL::DT:
        return;
    }
    // Reached only by values that match no case, such as 3, which is TAPJOY and CARROT combined.
    if (callback)
        callback(0);
}

std::vector<OfferwallManager::kFLAG_OFFERWALL> OfferwallManager::GetOfferwallList() const
{
    const bool korean = LocalizationSettings::Instance().IsCurrentLanguage("Korean");
    std::vector<kFLAG_OFFERWALL> list;
    // An entry with KOREAN true and ETC false is listed in Korean only.
    for (const OfferwallSettingData& data : OfferwallSetting::Get().m_ListOfOfferwallSettingData)
        if (korean ? data.KOREAN : data.ETC)
            list.push_back(data.TYPE);
    return list;
}

void OfferwallManager::DisposeObject()
{
    // HasInstance is asked first so that disposal does not create a manager merely to dispose of
    // it.
    for (const auto& member : engine::EnumMembers<kFLAG_OFFERWALL>())
        if (kFLAG_OFFERWALL(member.Value) == kFLAG_OFFERWALL::TAPJOY && TapjoyManager::HasInstance())
            TapjoyManager::Instance()->DisposeObject();
    SingletonSceneObject<OfferwallManager>::DisposeObject();
}

QUILL_REGISTER_COMPONENT(OfferwallManager)

}
