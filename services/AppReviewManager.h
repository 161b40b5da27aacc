#pragma once
// AppReviewManager: the one-time request for a store review after the prologue. This game has no store
// dialog to drive: the first request notes in the log what would be shown, remembers that the player
// was asked (preference "IsAppReview"), and answers one frame later; every later request answers at
// once, also after a restart. Lifetime: a scene singleton made on first use.
#include "shell/SingletonSceneObject.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace game {

class AppReviewManager : public SingletonSceneObject<AppReviewManager> {
    QUILL_CLASS(AppReviewManager, SingletonSceneObject<AppReviewManager>)
public:
    static constexpr std::string_view kPREFS_KEY_APP_REVIEW = "IsAppReview";

    /// Asks for a review once; `callback` (may be empty) runs when the request is over.
    void RequestReview(std::function<void()> callback);
    /// Whether the player was asked already (read once from the preferences, then kept).
    bool IsAlreadyReview();
    /// Saves a change only.
    void SetIsAlreadyReview(bool value);
    void DisposeObject() override;

protected:
    void Update() override;

private:
    std::function<void()> m_ReviewCallback;
    std::optional<bool> m_IsAlreadyReview;
    /// The frame of the pending request; the callback runs in a later frame.
    std::optional<uint64_t> m_RequestFrame;
};

}
