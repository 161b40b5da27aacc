#pragma once
// VideoPlayer: plays a video clip into a picture while its node is shown, timed by the engine clock
// (Time::DeltaTime, so runs with a fixed step show the same frame at the same frame count). Each
// Update decodes up to the frame due at the play time, dropping late frames unconverted, and converts
// only the one to show. Sound tracks are ignored.
//
// A clip that is missing, cannot be opened or shows no picture ends at once: the error is logged with
// the file's name and OnEnd runs inside Play, so whoever waits for the clip never waits for ever.
// OnEnd also runs, once, when a clip that does not loop has shown its last frame for its full time.
#include "engine/handles/SdlHandles.h"
#include "engine/scene/Component.h"
#include "engine/video/VideoDecoder.h"
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class VideoPlayer : public Component {
    QUILL_CLASS(VideoPlayer, Component)
    QUILL_FIELDS(m_Clip, m_Loop, m_PlayOnEnable)
    QUILL_METHODS(Play, Stop)

public:
    ~VideoPlayer() override;

    /// Runs when a clip ends or fails to start (not on Stop). It may call Play or destroy the node.
    std::function<void()> OnEnd;

    /// Plays a clip from its start: an absolute file path, or a path in the resource folder.
    /// Replaces what was playing (without OnEnd for it). Play time counts from the next frame.
    void Play(std::string_view clip);
    /// Plays the configured clip again from its start.
    void Play() { Play(m_Clip); }
    /// Stops without OnEnd; the last frame stays as the picture.
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    /// Seconds of the clip played so far (restarts from near 0 at each loop).
    double PlayTime() const { return m_PlayTime; }

    /// The picture (VideoDecoder::kPixelFormat), owned by the player; null before the first frame.
    /// Valid until the next Play of a clip of another size, or the player's destruction.
    SDL_Surface* Frame() const { return m_FrameVersion ? m_Surface.get() : nullptr; }
    /// Bumps each time the picture changes, so a texture is updated only then.
    uint64_t FrameVersion() const { return m_FrameVersion; }
    /// Keeps one streaming texture of `renderer` (whose generation number is `rendererGeneration`, see
    /// RendererGeneration.h) showing the picture, updated only when the version changed; null before
    /// the first frame. The texture belongs to the player: destroy the player (or call ReleaseTexture)
    /// before the renderer.
    SDL_Texture* UploadTo(SDL_Renderer* renderer, uint64_t rendererGeneration);
    void ReleaseTexture();

    const std::string& Clip() const { return m_Clip; }
    void SetClip(std::string clip) { m_Clip = std::move(clip); }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool PlayOnEnable() const { return m_PlayOnEnable; }
    void SetPlayOnEnable(bool play) { m_PlayOnEnable = play; }

    /// Width and height of the picture; 0 before the first frame.
    int Width() const;
    int Height() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Opens a clip and shows its first frame; false (logged) when it cannot.
    bool Open(std::string_view clip);
    /// Shows the last frame due at the play time; false when the clip has ended.
    bool ShowDueFrame();
    bool PrepareSurface();
    void Ended();

    std::string m_Clip;
    bool m_Loop { false };
    bool m_PlayOnEnable { true };

    VideoDecoder m_Decoder;
    SurfacePtr m_Surface;
    TexturePtr m_Texture;
    uint64_t m_TextureRenderer { 0 };   ///< generation of the renderer that made m_Texture
    uint64_t m_TextureVersion { 0 };
    uint64_t m_FrameVersion { 0 };
    uint64_t m_PlayFrame { 0 };
    double m_PlayTime { 0 };
    bool m_Playing { false };
};

}
