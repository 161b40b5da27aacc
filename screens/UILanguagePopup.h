#pragma once
// UILanguagePopup: the language chooser, one slot per language of the localization settings. Confirm
// with another language saves it and restarts the game in it; with the language in use it only
// closes; during an episode it is refused with a toast.
#include "engine/templates/RefCodec.h"
#include "engine/ui/Grid.h"
#include "screens/UILanguageSlot.h"
#include "shell/SLayer.h"
#include <string>
#include <vector>

namespace game {

class UILanguagePopup : public SLayer {
    QUILL_CLASS(UILanguagePopup, SLayer)
    QUILL_FIELDS(m_GridOfSlot)
    QUILL_METHODS(OnTouchConfirm)
public:
    static constexpr int32_t kTEXT_CANNOT_LANGUAGE_IN_EPISODE = 5002;

    engine::Ref<engine::Grid> m_GridOfSlot;

    void Initialization() override;
    void OnTouchConfirm();
    void OnEscapeEvent() override;
    /// Unsubscribes and returns the slots.
    void DisposeObject() override;

    const std::string& CurrentLanguage() const { return m_CurrentLanguage; }
    const std::string& SelectLanguage() const { return m_SelectLanguage; }
    const std::vector<UILanguageSlot*>& Slots() const { return m_ListOfLanguageSlot; }

private:
    void OnLanguageChanged(const std::string& language);

    std::vector<UILanguageSlot*> m_ListOfLanguageSlot;
    std::string m_CurrentLanguage;
    std::string m_SelectLanguage;
    uint64_t m_Listener { 0 };
};

}
