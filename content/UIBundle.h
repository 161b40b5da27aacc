#pragma once
// UIBundle: the download screen shown right after the title screen. It asks for the server data, runs
// the bundle update (BundleManager), asks the player before a download, shows the progress bar with
// the sizes and the percentage line, and closes once every bundle is loaded, which tells the title
// screen (GameManager::NotifyAll with kNOTIFY::CompleteBundle, matched by name) to go on.
// A failed pass is tried again after 1 s, 2 s and 4 s; when those three retries fail as well, a popup
// says the content could not be downloaded and its button starts the passes again.
#include "content/BundleManager.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SLayer.h"
#include <vector>

namespace game {

class UIBundle : public SLayer {
    QUILL_CLASS(UIBundle, SLayer)
    QUILL_FIELDS(m_ProgressGroup, m_SpriteFill, m_LabelProgress, m_LabelSentence, m_TimeOfChangeSentence)
public:
    QUILL_NESTED_ENUM(kSTATE, None, Download, Load, Complete)
    QUILL_NESTED_ENUM(kNOTIFY, CompleteBundle)

    static constexpr int32_t kSENTENCEMIN = 10080;
    static constexpr int32_t kSENTENCEMAX = 10083;
    /// Local text asking to download, "{0}" the size in MiB rounded up.
    static constexpr int32_t kDOWNLOAD_QUESTION = 10003;
    /// Local text asking to update the app from the store.
    static constexpr int32_t kUPDATE_APP = 10025;
    /// Local text: the content could not be downloaded, check the connection (button: try again).
    static constexpr int32_t kDOWNLOAD_FAILED = 10026;
    /// Seconds before each retry of a failed pass; after the last one the popup is shown.
    static constexpr float kRETRY_DELAYS[] = { 1.f, 2.f, 4.f };

    /// The bar, its sizes and the percentage line; hidden until a phase starts.
    engine::Ref<engine::Node> m_ProgressGroup;
    engine::Ref<engine::Sprite> m_SpriteFill;
    engine::Ref<engine::Label> m_LabelProgress;
    engine::Ref<engine::Label> m_LabelSentence;
    float m_TimeOfChangeSentence { 4.0f };

    /// Hides the progress, starts the tips and asks for the server data.
    void Initialization() override;
    /// Stops the tips and tells the title screen the bundles are loaded.
    void DisposeObject() override;

    kSTATE State() const { return m_State; }
    /// Failed passes since the last success or retry from the popup.
    int FailedPasses() const { return m_FailedPasses; }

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
    engine::Task RetryAfter(float seconds);
    engine::Task RotateSentences();
    void ShowProgress(bool show);

    kSTATE m_State { kSTATE::None };
    std::size_t m_StepIndex { 0 };
    std::size_t m_StepCount { 0 };
    std::vector<int64_t> m_StepSizes;
    double m_TotalSize { 0 };
    int m_FailedPasses { 0 };
    bool m_Notified { false };
};

}
