#pragma once
// OfferwallManager: routes an offerwall request to its provider by type and lists the providers
// offered for the current language.
#include "services/AdvertisingSettings.h"
#include "shell/ListenerList.h"
#include "shell/SingletonSceneObject.h"
#include <functional>
#include <vector>

namespace game {

class OfferwallManager : public SingletonSceneObject<OfferwallManager> {
    QUILL_CLASS(OfferwallManager, SingletonSceneObject<OfferwallManager>)
public:
    using kFLAG_OFFERWALL = OfferwallSettingData::kFLAG_OFFERWALL;

    /// Raised with the type before any offerwall opens (analytics).
    static inline ListenerList<kFLAG_OFFERWALL> OnTouchOfferwallEvent;

    /// Makes sure each provider's manager exists.
    void Initialization();
    /// TAPJOY opens its wall; CARROT, TNK and DT have no provider here and never call back; any
    /// other value calls back at once with 0.
    void ShowOfferwall(kFLAG_OFFERWALL type, std::function<void(int32_t)> callback);
    /// The configured providers for the current language, in the settings' order.
    std::vector<kFLAG_OFFERWALL> GetOfferwallList() const;

    void DisposeObject() override;
};

}
