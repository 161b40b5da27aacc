#pragma once
// TopBlurCheckable: the blurred backdrop of a screen. While active it is registered with the blur
// service (BlurManager), which announces the backdrop of the deepest active screen; only that one
// shows its picture. The picture is made once, when the backdrop first becomes the top one after it
// was enabled: the frame last drawn (which does not show this screen yet) read back from the renderer,
// shrunk, box-blurred and uploaded as a texture that the backdrop owns until it is disabled.
#include "engine/core/Ref.h"
#include "engine/handles/SdlHandles.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Texture.h"
#include "shell/SLayer.h"
#include "shell/SObject.h"

struct SDL_Surface;

namespace game {

class TopBlurCheckable : public SObject {
    QUILL_CLASS(TopBlurCheckable, SObject)
    QUILL_FIELDS(m_SpriteOfBlur, m_ParentLayer, m_Downscale, m_BlurRadius)
public:
    /// The widget that shows the backdrop; the texture on the component's own node when unset.
    engine::Ref<engine::Texture> m_SpriteOfBlur;
    /// The screen that owns the backdrop; the nearest layer at or above this node when unset.
    engine::Ref<SLayer> m_ParentLayer;
    /// The frame is shrunk by this factor before it is blurred (cheaper, and softer).
    int m_Downscale { 4 };
    /// Radius in shrunk pixels of the box blur (applied twice, close to a Gaussian).
    int m_BlurRadius { 3 };

    int GetParentLayerDepth() const;
    bool IsParentLayerActive() const;
    /// The handler the blur service calls with the new top backdrop: shows the picture if it is this
    /// one, hides it if it is another; nothing for none or while this node is inactive.
    void OnChangeTopBlur(TopBlurCheckable* blur);
    /// Whether the backdrop has its picture now.
    bool HasBackdrop() const { return m_Backdrop != nullptr; }

    /// Unregisters and drops the picture.
    void DisposeObject() override;

    /// A copy of an RGBA32 frame shrunk by `downscale` (each pixel the mean of its block) and blurred
    /// with a box of the given radius twice (edges clamped); RGBA32, freed by the caller. Null for an
    /// empty frame.
    static SDL_Surface* MakeBackdrop(SDL_Surface* frame, int downscale, int radius);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unregister();
    /// Reads the last drawn frame and shows its blurred copy; nothing without a renderer.
    void CaptureBackdrop();
    void ReleaseBackdrop();

    engine::TexturePtr m_Backdrop;
    bool m_IsRegistered { false };
};

}
