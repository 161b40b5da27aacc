#pragma once
// UIBundle: the download screen shown right after the title screen. It asks for the server data, runs
// the bundle update (BundleManager), asks the player before a download, shows the progress bar with
// the sizes and the percentage line, and closes once every bundle is loaded, which tells the title
// screen (GameManager::NotifyAll with kNOTIFY::CompleteBundle, matched by name) to go on.
// A failed pass says what failed (BundleManager::LastFailure) on a card in place of the bar, counting
// down to its retry after 1 s, 2 s and 4 s; when those three retries fail as well, a popup says what
// failed and its button starts the passes again. The download question is asked once: a retry of a
// download the player agreed to goes on downloading.
#include "content/BundleFailure.h"
#include "content/BundleManager.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SLayer.h"
#include <vector>

namespace game {

class UIBundle : public SLayer {
    QUILL_CLASS(UIBundle, SLayer)
    QUILL_FIELDS(m_ProgressGroup, m_SpriteFill, m_LabelProgress, m_LabelSentence, m_StatusGroup, m_LabelStatus, m_TimeOfChangeSentence)
public:
    QUILL_NESTED_ENUM(kSTATE, None, Download, Load, Complete)
    QUILL_NESTED_ENUM(kNOTIFY, CompleteBundle)

    static constexpr int32_t kSENTENCEMIN = 10080;
    static constexpr int32_t kSENTENCEMAX = 10083;
    /// Local text asking to download, "{0}" the size in MiB rounded up.
    static constexpr int32_t kDOWNLOAD_QUESTION = 10003;
    /// Local text asking to update the app from the store.
    static constexpr int32_t kUPDATE_APP = 10025;
    /// Local texts of what failed, by kBUNDLE_FAILURE (None unused); "{0}" the bundle's name.
    static constexpr int32_t kFAILURE_TEXTS[] = { 0, 10026, 10040, 10041, 10042, 10043 };
    /// Local text "trying again in {0} s (attempt {1} of {2})".
    static constexpr int32_t kRETRY_COUNTDOWN = 10044;
    /// Local text below what failed once the retries are spent: the button tries again.
    static constexpr int32_t kRETRY_ON_CONFIRM = 10045;
    /// Seconds before each retry of a failed pass; after the last one the popup is shown.
    static constexpr int kRETRY_DELAYS[] = { 1, 2, 4 };

    /// The bar, its sizes and the percentage line; hidden until a phase starts.
    engine::Ref<engine::Node> m_ProgressGroup;
    engine::Ref<engine::Sprite> m_SpriteFill;
    engine::Ref<engine::Label> m_LabelProgress;
    engine::Ref<engine::Label> m_LabelSentence;
    /// The card of what failed and the countdown to the retry, shown in place of the bar.
    engine::Ref<engine::Node> m_StatusGroup;
    engine::Ref<engine::Label> m_LabelStatus;
    float m_TimeOfChangeSentence { 4.0f };

    /// Hides the progress, starts the tips and asks for the server data.
    void Initialization() override;
    /// Stops the tips and tells the title screen the bundles are loaded.
    void DisposeObject() override;

    kSTATE State() const { return m_State; }
    /// Failed passes since the last completed update or retry from the popup.
    int FailedPasses() const { return m_FailedPasses; }
    /// The player's message of a failure: what failed, in the current language.
    static std::string FailureText(const BundleFailure& failure);

    /// The download display: `fraction` of the current step done.
    void UpdateDownloadProgress(float fraction);
    /// The load display: `fraction` of the current bundle loaded.
    void UpdateLoadProgress(float fraction);

private:
    void RequestServerData();
    engine::Task RequestServerDataNextFrame();
    void StartUpdate();
    void OnResult(BundleManager::kRESULT_TYPE result);
    void StartDownload();
    void StartLoad();
    void NextStep();
    void Complete();
    void OnFailedPass();
    engine::Task RetryAfter(int seconds, std::string reason);
    engine::Task RotateSentences();
    void ShowProgress(bool show);
    void ShowStatus(const std::string& text);

    kSTATE m_State { kSTATE::None };
    std::size_t m_StepIndex { 0 };
    std::size_t m_StepCount { 0 };
    std::vector<int64_t> m_StepSizes;
    double m_TotalSize { 0 };
    int m_FailedPasses { 0 };
    bool m_DownloadAccepted { false };
    bool m_Notified { false };
};

}
