#pragma once
// UICurrencySalePopUp: the event popups (shop sales, offerwall events of the sale-event table) shown
// one after another when the lobby opens, at most once per run of the app. Entries outside their time
// window are skipped; a shop entry opens the shop and the sequence goes on with the next entry once the
// shop closes.
#include "data/CurrencySaleData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SLayer.h"
#include <vector>

namespace game {

class UICurrencySalePopUp : public SLayer {
    QUILL_CLASS(UICurrencySalePopUp, SLayer)
    QUILL_FIELDS(m_LabelTitle, m_LabelSub, m_Sprite, m_LabelOfEventTime, m_LabelOfButton, m_RootOfConfirmButton,
        m_PosOfButtonDefault, m_PosOfButtonNoShowTimer)
    QUILL_METHODS(OnTouchConfirm, OnTouchClose)
public:
    static constexpr int32_t kTEXT_EVENT_PERIOD = 1624;
    /// The sequence was shown in this run.
    static inline bool kIS_SHOW { false };

    engine::Ref<engine::Label> m_LabelTitle;
    engine::Ref<engine::Label> m_LabelSub;
    engine::Ref<engine::Sprite> m_Sprite;
    engine::Ref<engine::Label> m_LabelOfEventTime;
    engine::Ref<engine::Label> m_LabelOfButton;
    engine::Ref<engine::Node> m_RootOfConfirmButton;
    engine::Vec3 m_PosOfButtonDefault { 0, -300, 0 };
    engine::Vec3 m_PosOfButtonNoShowTimer { 0, -260, 0 };

    /// Closes at once when shown already in this run or there are no events; else the first entry.
    void Initialization() override;
    /// The entry at `index`, skipping those out of their window; past the end the popup closes.
    void StepTo(size_t index);
    void OnTouchConfirm();
    /// Skips to the next entry.
    void OnEscapeEvent() override { StepTo(m_Index + 1); }
    void OnTouchClose() { OnEscapeEvent(); }
    void DisposeObject() override { SLayer::DisposeObject(); }

    size_t Index() const { return m_Index; }
    const CurrencySaleData* Shown() const { return m_CurrencySaleData; }

private:
    void ShowEntry(const CurrencySaleData& data);
    void Close();

    std::vector<CurrencySaleData> m_ListOfCurrencySaleData;
    const CurrencySaleData* m_CurrencySaleData { nullptr };
    size_t m_Index { 0 };
};

}
