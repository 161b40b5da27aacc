#include "content/UIBundle.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/UtilManager.h"
#include "text/TextFormat.h"
#include "text/TextManager.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {
constexpr double kMiB = 1048576.0;
}

void UIBundle::Initialization()
{
    SLayer::Initialization();
    ShowProgress(false);
    StartTask(RotateSentences());
    RequestServerData();
}

void UIBundle::RequestServerData()
{
    DataManager::Instance()->SetServerData([self = engine::Ref<UIBundle>(this)](bool isError) {
        if (!self)
            return;
        if (isError) {
            // Asked again on the next frame: an owner that fails at once must not recurse for ever.
            self->StartTask(self->RequestServerDataNextFrame());
            return;
        }
        const ServerData* server = DataManager::Instance()->ServerData();
        // With kVERSION 15, a server asking for 15 goes on and one asking for 16 stops here.
        // Missing server data also goes on, and StartUpdate then uses bundle version 0.
        if (server && server->ESSENTIAL_VERSION > Constants::kVERSION) {
            // Copied, because the button is pressed later, when the server data may have been
            // requested anew.
            std::string url = server->URL;
            PopupManager::Instance()->ShowLocalPopup(kUPDATE_APP, true, [self, url] {
                UtilManager::Instance()->OpenURL(url, [self] {
                    // Checks again after the store was opened, so the popup returns for as long as
                    // the server asks for a newer version.
                    if (self)
                        self->RequestServerData();
                });
            });
            return;
        }
        self->StartUpdate();
    });
}

void UIBundle::StartUpdate()
{
    BundleManager* manager = BundleManager::Instance();
    const ServerData* server = DataManager::Instance()->ServerData();
    // Each pass begins here, retries included, so packets left by the one before are dropped
    // first.
    manager->ResetLoadPacket();
    manager->ResetDownloadPacket();
    manager->Initialization(server ? server->VERSION.BUNDLE_VERSION : 0, false);
    manager->ReqBundleData(BundleManager::kBUNDLE_DATA_NAME, false, [self = engine::Ref<UIBundle>(this)](BundleManager::kRESULT_TYPE result) {
        if (self)
            self->OnResult(result);
    });
}

void UIBundle::OnResult(BundleManager::kRESULT_TYPE result)
{
    using R = BundleManager::kRESULT_TYPE;
    switch (result) {
    case R::NeedToAll:
    case R::NeedToPart: {
        // A retry of a download the player agreed to goes on with it: asking again would loop.
        if (m_DownloadAccepted) {
            StartDownload();
            break;
        }
        const double mib = std::ceil(BundleManager::Instance()->GetDownloadSize());
        auto self = engine::Ref<UIBundle>(this);
        PopupManager::Instance()->ShowLocalYesNoPopup(FormatLocalText(kDOWNLOAD_QUESTION, int64_t(mib)), false,
            [self] {
                if (!self)
                    return;
                self->m_DownloadAccepted = true;
                self->StartDownload();
            },
            [] { UtilManager::KillApp(); });
        break;
    }
    case R::None:
    case R::AlreadyAllExist:
        StartLoad();
        break;
    case R::ProceedToTheNext:
        NextStep();
        break;
    case R::Error:
        OnFailedPass();
        break;
    }
}

void UIBundle::StartDownload()
{
    // Set before the request, because NextStep reads it to choose between the two displays and the
    // two ways to go on.
    m_State = kSTATE::Download;
    m_StepIndex = 0;
    m_StepSizes = BundleManager::Instance()->GetDownloadSizes();
    m_StepCount = m_StepSizes.size();
    // Cleared first, since a second download after a failed pass would otherwise add to the old
    // total.
    m_TotalSize = 0;
    for (int64_t size : m_StepSizes)
        m_TotalSize += double(size);
    ShowProgress(true);
    UpdateDownloadProgress(0);
    BundleManager::Instance()->ReqBundleDownload([self = engine::Ref<UIBundle>(this)](float fraction) {
        if (self)
            self->UpdateDownloadProgress(fraction);
    });
}

void UIBundle::StartLoad()
{
    m_State = kSTATE::Load;
    m_StepIndex = 0;
    m_StepCount = BundleManager::Instance()->GetLoadPacketCount();
    // Without packets there is no step to report ProceedToTheNext, so the screen has to be closed
    // from here.
    if (m_StepCount == 0) {
        Complete();
        return;
    }
    ShowProgress(true);
    UpdateLoadProgress(0);
    BundleManager::Instance()->ReqBundleLoad([self = engine::Ref<UIBundle>(this)](float fraction) {
        if (self)
            self->UpdateLoadProgress(fraction);
    });
}

void UIBundle::NextStep()
{
    ++m_StepIndex;
    if (m_StepIndex < m_StepCount) {
        if (m_State == kSTATE::Download)
            UpdateDownloadProgress(0);
        else
            UpdateLoadProgress(0);
        return;
    }
    if (m_State == kSTATE::Download)
        StartLoad();
    else
        Complete();
}

void UIBundle::Complete()
{
    // Only a whole update resets the count: a bundle that downloads and then fails to open must not
    // make every pass look like the first.
    m_FailedPasses = 0;
    m_State = kSTATE::Complete;
    ShowProgress(false);
    GameManager::Instance()->Pop(this);
}

std::string UIBundle::FailureText(const BundleFailure& failure)
{
    const auto kind = std::size_t(failure.m_Kind);
    // An unknown kind still tells the truth that the content could not be had.
    const int32_t code = kind > 0 && kind < std::size(kFAILURE_TEXTS) ? kFAILURE_TEXTS[kind] : kFAILURE_TEXTS[1];
    return FormatLocalText(code, failure.m_BundleName);
}

void UIBundle::OnFailedPass()
{
    const BundleFailure& failure = BundleManager::Instance()->LastFailure();
    std::string reason = FailureText(failure);
    // The bar of the failed phase would show figures of a pass that is over.
    ShowProgress(false);
    const int retries = int(std::size(kRETRY_DELAYS));
    if (m_FailedPasses < retries) {
        const int seconds = kRETRY_DELAYS[m_FailedPasses++];
        engine::Log::Warning("UIBundle - {} ({}) failed; retry {} of {} in {} s", engine::EnumName(failure.m_Kind),
            failure.m_BundleName, m_FailedPasses, retries, seconds);
        StartTask(RetryAfter(seconds, std::move(reason)));
        return;
    }
    // The retries are spent: a lasting fault (no connection, damaged content) is shown, and only the
    // player's button tries again.
    engine::Log::Warning("UIBundle - {} ({}) failed after {} retries; the player is asked", engine::EnumName(failure.m_Kind),
        failure.m_BundleName, retries);
    const std::string text = reason + "\n" + TextManager::Instance().GetLocalText(kRETRY_ON_CONFIRM);
    PopupManager::Instance()->ShowPopup(text, true, [self = engine::Ref<UIBundle>(this)] {
        if (!self)
            return;
        self->m_FailedPasses = 0;
        self->RequestServerData();
    });
}

engine::Task UIBundle::RequestServerDataNextFrame()
{
    co_await engine::NextFrame {};
    RequestServerData();
}

engine::Task UIBundle::RetryAfter(int seconds, std::string reason)
{
    const int attempt = m_FailedPasses;
    const int retries = int(std::size(kRETRY_DELAYS));
    for (int left = seconds; left > 0; --left) {
        ShowStatus(reason + "\n" + FormatLocalText(kRETRY_COUNTDOWN, left, attempt, retries));
        co_await engine::RealSeconds { 1.f };
    }
    ShowStatus({});
    RequestServerData();
}

void UIBundle::UpdateDownloadProgress(float fraction)
{
    // Guards the index into the sizes and the division below: with a total of 0 the ratio would
    // have no value.
    if (m_StepSizes.empty() || m_StepIndex >= m_StepSizes.size() || m_TotalSize <= 0)
        return;
    // Finished steps count in full, the current one by its fraction in whole bytes. Steps of
    // 1048576 and 3145728 bytes, at index 1 and fraction 0.5, give 2621440 of 4194304: the bar
    // stands at 0.625 and the line reads "Downloading 62% (2.50MB/4.00MB)".
    double done = 0;
    for (std::size_t i = 0; i < m_StepIndex; ++i)
        done += double(m_StepSizes[i]);
    if (fraction > 0)
        done += std::trunc(double(m_StepSizes[m_StepIndex]) * fraction);
    const double ratio = done / m_TotalSize;
    if (m_SpriteFill)
        m_SpriteFill->SetFillAmount(float(ratio));
    // "Downloading {0}% ({1:0.00MB}/{2:0.00MB})": the percentage truncated, the sizes in MiB to two places.
    if (m_LabelProgress)
        m_LabelProgress->SetText(fmt::format("Downloading {}% ({:.2f}MB/{:.2f}MB)", int64_t(ratio * 100), done / kMiB, m_TotalSize / kMiB));
}

void UIBundle::UpdateLoadProgress(float fraction)
{
    // Unlike the download, the bar covers one bundle and starts over with the next: half of the
    // third of ten shows "50% (2/10)".
    if (m_SpriteFill)
        m_SpriteFill->SetFillAmount(fraction);
    // "{0}% ({1}/{2})": the current bundle's share, the bundles loaded and their number.
    if (m_LabelProgress)
        m_LabelProgress->SetText(fmt::format("{}% ({}/{})", int64_t(fraction * 100), m_StepIndex, m_StepCount));
}

engine::Task UIBundle::RotateSentences()
{
    while (true) {
        if (m_LabelSentence)
            m_LabelSentence->SetText(TextManager::Instance().GetLocalText(engine::Random::Range(kSENTENCEMIN, kSENTENCEMAX)));
        co_await engine::RealSeconds { m_TimeOfChangeSentence };
    }
}

void UIBundle::ShowProgress(bool show)
{
    if (m_ProgressGroup)
        m_ProgressGroup->SetActive(show);
}

void UIBundle::ShowStatus(const std::string& text)
{
    // The card takes the bar's place (hidden since the failure) until the next phase shows the bar.
    const bool show = !text.empty();
    if (m_LabelStatus)
        m_LabelStatus->SetText(text);
    if (m_StatusGroup)
        m_StatusGroup->SetActive(show);
}

void UIBundle::DisposeObject()
{
    // Closing tells whoever waits for the bundles (the title screen) once; the tips stop with the node.
    if (!m_Notified && m_State == kSTATE::Complete) {
        // Set before notifying, so a listener that leads back here does not cause a second notice.
        m_Notified = true;
        GameManager::Instance()->NotifyAll(kNOTIFY::CompleteBundle);
    }
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UIBundle)

}
