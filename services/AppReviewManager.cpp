#include "services/AppReviewManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/PreferenceManager.h"

namespace game {

QUILL_REGISTER_COMPONENT(AppReviewManager)

bool AppReviewManager::IsAlreadyReview()
{
    if (!m_IsAlreadyReview)
        m_IsAlreadyReview = PreferenceManager::Instance()->LoadInt(kPREFS_KEY_APP_REVIEW, 0) == 1;
    return *m_IsAlreadyReview;
}

void AppReviewManager::SetIsAlreadyReview(bool value)
{
    // An empty optional equals neither true nor false, so a first call before any read does save.
    if (m_IsAlreadyReview == value)
        return;
    m_IsAlreadyReview = value;
    PreferenceManager::Instance()->SaveInt(kPREFS_KEY_APP_REVIEW, value ? 1 : 0);
}

void AppReviewManager::RequestReview(std::function<void()> callback)
{
    if (IsAlreadyReview()) {
        if (callback)
            callback();
        return;
    }
    engine::Log::Info("AppReviewManager::RequestReview - the store's review dialog would be shown here");
    m_ReviewCallback = std::move(callback);
    SetIsAlreadyReview(true);
    m_RequestFrame = engine::Time::FrameCount();
}

void AppReviewManager::Update()
{
    // A request made in frame 100 is answered by the first Update in frame 101 or later.
    if (!m_RequestFrame || engine::Time::FrameCount() <= *m_RequestFrame)
        return;
    m_RequestFrame.reset();
    // The pending state is emptied before the call, so the callback may itself request a review.
    if (auto callback = std::exchange(m_ReviewCallback, nullptr))
        callback();
}

void AppReviewManager::DisposeObject()
{
    m_ReviewCallback = nullptr;
    m_RequestFrame.reset();
    SingletonSceneObject::DisposeObject();
}

}
