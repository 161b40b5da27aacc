#pragma once
// UIBaseIllustSlot: one illustration on screen: a still picture with its effect (fades, zooms, a camera
// tilt, a television-style switch on and off, a swing, slides from the sides) or a video clip. A pooled
// object: the illustration layer takes one per illustration name and returns them all together.
// Lifetime: owned by its pool or by the layer's list; a picture from a bundle is owned by the slot.
#include "engine/core/Ref.h"
#include "engine/handles/SdlHandles.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Task.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Texture.h"
#include "engine/video/VideoPlayer.h"
#include "shell/SObject.h"
#include "story_engine/VNStoryData.h"
#include <cstdint>
#include <functional>
#include <string>

struct SDL_Texture;

namespace game {

class UIBaseIllustSlot : public SObject {
    QUILL_CLASS(UIBaseIllustSlot, SObject)
    QUILL_FIELDS(kCAMERA_TAG, kBUNDLE_NAME, kBUNDLE_PATH, kDURATION, kZOOM_DELAY, kEXTREME_ZOOM_IN, m_Panel,
        m_Texture, m_RootOfVideo, m_VideoPlayer, m_TextureOfVideo, m_IsUseVideo)
public:
    std::string kCAMERA_TAG { "MainCamera" };
    std::string kBUNDLE_NAME { "Illust" };
    /// {0} is the illustration's IMAGE_NAME.
    std::string kBUNDLE_PATH { "Textures/Illust/{0}" };
    float kDURATION { 1 };
    float kZOOM_DELAY { 1 };
    float kEXTREME_ZOOM_IN { 5 };
    /// The panel whose clipping TurnOn and TurnOff use (on the slot's node).
    engine::Ref<engine::Panel> m_Panel;
    /// The picture; zooms and the swing act on its node, placement and slides on the slot's node.
    engine::Ref<engine::Texture> m_Texture;
    /// Where a clip plays (may be absent): the player and the widget that shows its frames.
    engine::Ref<engine::Node> m_RootOfVideo;
    engine::Ref<engine::VideoPlayer> m_VideoPlayer;
    engine::Ref<engine::Texture> m_TextureOfVideo;
    bool m_IsUseVideo { false };

    /// Shows one illustration: places the slot, then plays its clip or runs its effect.
    virtual void UpdateUI(const VNIllustData& data);
    /// Jumps the effect to its end state; a clip is never cut short.
    virtual void FinishDirection();
    /// The picture at `path` (without extension): the texture shown, or null (logged) when missing.
    virtual SDL_Texture* GetResource(const std::string& path);
    /// The clip file for `path` (without extension); empty when the collection has none (logged).
    virtual std::string GetVideoResource(const std::string& path);
    /// Stops the effect and the clip, drops the picture, forgets the data and returns to the pool.
    void DisposeObject() override;

    /// The effect or clip is still running.
    bool IsProgress() const { return m_IsProgress; }
    /// The slot holds an illustration of that name.
    bool IsSame(const std::string& imageName) const { return m_Data.IMAGE_NAME == imageName; }
    /// The slot holds a Video illustration.
    bool IsVideo() const { return m_Data.TYPE == VNIllustData::kTYPE::Video; }
    const VNIllustData& Data() const { return m_Data; }

    /// kBUNDLE_PATH with {0} replaced by `imageName`.
    std::string FormatPath(const std::string& imageName) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Loads the picture of m_Data into the widget (unless it shows it already) and resets alpha,
    /// pivot and size; colour and transform stay from the last effect.
    void UpdateTexture();
    /// Runs the effect of m_Data.EFFECT to its end.
    engine::Task EffectRoutine();
    /// Calls apply(t), t from 0 to 1, once per frame over `length` seconds; skipped when length < 0.
    engine::Task Stage(double length, std::function<void(float)> apply);
    /// Sets the end state of the effect as a touch leaves it.
    void ApplyFinishedState();
    /// DURATION, or kDURATION when it is 0.
    float Duration() const { return m_Data.DURATION == 0 ? kDURATION : m_Data.DURATION; }
    /// VALUE, or `fallback` when it is 0.
    float ValueOr(float fallback) const { return m_Data.VALUE == 0 ? fallback : m_Data.VALUE; }
    /// The camera tagged kCAMERA_TAG, found on first use.
    engine::Camera* FindCamera();
    engine::Node* PictureNode() const;
    void SetClip(float width, float height);
    void ReleasePicture();

    VNIllustData m_Data;
    engine::Ref<engine::Camera> m_Camera;
    engine::TaskHandle m_Coroutine;
    bool m_IsProgress { false };

private:
    /// The name of the picture the widget shows (empty: none).
    std::string m_PictureName;
    /// A picture decoded from a bundle, owned here; pictures of the resource folder stay the cache's.
    engine::TexturePtr m_BundleTexture;
    uint64_t m_VideoVersion { 0 };
};

}
