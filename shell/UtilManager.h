#pragma once
// Shared services of the shell: the screen's reference area, the lookups of scene objects, and what
// the game asks of the device (browser, mail, vibration, quitting). The time rules are TimeExtension's.
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "shell/ListenerList.h"
#include "shell/SingletonObject.h"
#include "shell/kTAG.h"
#include <cstdint>
#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class AnimationClip;
class Camera;
class Node;
}

namespace game {

/// Device services, screen bounds and the lookups of scene objects the screens share.
/// Reached as UtilManager::Instance()-> Main thread only.
class UtilManager : public SingletonObject<UtilManager> {
public:
    /// The largest layout the interface is designed for (720 × 1280 stretched up to 1560).
    static constexpr engine::Vec2 ScreenMaxSize { 720, 1560 };
    /// Reported in the support mail's device block.
    static constexpr std::string_view kAPP_VERSION = "1.0.0";

    /// A screen position (pixels, origin top-left) in UI units: the UI camera's view of (p, 0), divided
    /// by the UI root's horizontal scale. None (logged) when there is no UI root or no camera under it.
    static std::optional<engine::Vec3> ScreenToWorldPoint(engine::Vec2 screen);
    /// Clamps x into ±360 and y into ±780 (the reference area centred on the origin); z is kept.
    static engine::Vec3 ClampPositionWithScreenSize(engine::Vec3 position);

    /// Shrinks w × h to fit maxW × maxH keeping its aspect ratio; unchanged when it fits already.
    static engine::Vec2 FixedToMaxSize(float maxWidth, float maxHeight, float currentWidth, float currentHeight);

    /// The T on the node with that tag; null (logged) when no node has the tag or it carries no T.
    template<class T> static T* FindObject(std::string_view tag)
    {
        engine::Scene* scene = engine::Scene::Current();
        engine::Node* node = scene ? scene->FindWithTag(tag) : nullptr;
        if (!node) {
            engine::Log::Error("GameManager::SetUIRootTag - not found tag {}", tag);
            return nullptr;
        }
        T* found = node->GetComponent<T>();
        if (!found)
            engine::Log::Error("UtilManager::FindObject - the node tagged {} has no {}", tag, T::kClassName);
        return found;
    }
    template<class T> static T* FindObject(kTAG tag) { return FindObject<T>(engine::EnumName(tag)); }

    /// The node whose collider the pointer is over, seen through `camera` (the first the scene
    /// reports), optionally only when it carries `tag`; null when none.
    static engine::Node* GetTouchObject(const engine::Camera* camera);
    static engine::Node* GetTouchObject(const engine::Camera* camera, std::string_view tag);
    /// Through the UI camera: the first collider under the pointer whose node has a T.
    template<class T> static T* GetTouchObject()
    {
        for (engine::Node* node : TouchedNodes(UICamera()))
            if (T* found = node->GetComponent<T>())
                return found;
        return nullptr;
    }
    /// The camera under the UI root; null when there is none.
    static engine::Camera* UICamera();

    /// A clip of the animation by 1-based index, or by name; null when there is none.
    static const engine::AnimationClip* GetAnimationState(const engine::Animation* animation, int index);
    static const engine::AnimationClip* GetAnimationState(const engine::Animation* animation, std::string_view name);

    /// Opens the address in the browser or the store; `resumeCallback` (if any) is called once, the
    /// next time the app regains focus. Returns whether the address was handed to an opener.
    bool OpenURL(const std::string& path, std::function<void()> resumeCallback = {});
    /// Listed on GameManager::OnApplicationFocusEvent while OpenURL's callback waits: on a gain runs
    /// (and forgets) that callback and leaves the list.
    void OnApplicationFocus(bool hasFocus);

    /// Opens the mail composer with the support mail (see MailAddress).
    static bool SendToMail(std::string_view emailAddress, std::string_view subject, std::string_view body,
        std::string_view uuid, std::string_view loginType, std::string_view bundleVer);
    /// The "mailto:" address SendToMail opens: the subject and the device block with the body, escaped.
    static std::string MailAddress(std::string_view emailAddress, std::string_view subject, std::string_view body,
        std::string_view uuid, std::string_view loginType, std::string_view bundleVer);
    /// Percent-escapes every byte but letters, digits and "-_.~"; a space becomes "%20", never "+".
    static std::string EscapeURL(std::string_view text);

    /// One short vibration of the device.
    static void Vibrator();
    /// Quits the app at the end of the frame.
    static void KillApp();
    /// The Android API level the push-permission check reasons about.
    static int GetAndoridAPILevel();

private:
    /// The nodes of active colliders under the pointer through `camera`, in scene order.
    static std::vector<engine::Node*> TouchedNodes(const engine::Camera* camera);

    std::function<void()> m_OpenURLCallback;
    std::optional<ListenerList<bool>::Id> m_FocusListener;
};

}
