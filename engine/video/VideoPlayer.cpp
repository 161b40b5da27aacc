#include "engine/video/VideoPlayer.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include <SDL_render.h>
#include <SDL_surface.h>
#include <cmath>

namespace engine {

QUILL_REGISTER_COMPONENT(VideoPlayer)

VideoPlayer::~VideoPlayer() = default;

int VideoPlayer::Width() const { return Frame() ? m_Surface->w : 0; }

int VideoPlayer::Height() const { return Frame() ? m_Surface->h : 0; }

void VideoPlayer::Play(std::string_view clip)
{
    // `clip` may view m_Clip itself: the copy is made before the assignment.
    m_Clip = std::string(clip);
    if (!Open(m_Clip))
        Ended();
}

void VideoPlayer::Stop()
{
    m_Playing = false;
    m_Decoder.Close();
}

bool VideoPlayer::Open(std::string_view clip)
{
    // Cleared first, so every early return below leaves the player stopped.
    m_Playing = false;
    m_PlayTime = 0;
    // The frame Play runs in already had its time; playing starts with the next one.
    m_PlayFrame = Time::FrameCount();
    m_Decoder.Close();
    std::string owner = GetNode() ? GetNode()->Path() : std::string("<no node>");
    if (clip.empty()) {
        Log::Error("VideoPlayer on '{}': no clip to play", owner);
        return false;
    }
    std::filesystem::path file { std::string(clip) };
    if (!file.is_absolute()) {
        auto resolved = ResourceFolder::Resolve(clip);
        if (!resolved) {
            Log::Error("VideoPlayer on '{}': clip '{}' is not in the resource folder", owner, clip);
            return false;
        }
        file = *resolved;
    } else if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) {
        // A failed query ends here too: with `ec`, is_regular_file returns false instead of
        // throwing.
        Log::Error("VideoPlayer on '{}': clip '{}' does not exist", owner, clip);
        return false;
    }
    // The order matters: PrepareSurface takes its size from the opened decoder.
    if (!m_Decoder.Open(file) || !PrepareSurface())
        return false;
    // The first frame is shown whatever its time stamp, so a picture exists before the first
    // Update.
    if (!m_Decoder.Advance() || !m_Decoder.ConvertCurrent(m_Surface->pixels, m_Surface->pitch)) {
        Log::Error("VideoPlayer on '{}': clip '{}' has no picture that can be decoded", owner, file.string());
        m_Decoder.Close();
        return false;
    }
    ++m_FrameVersion;
    m_Playing = true;
    return true;
}

bool VideoPlayer::PrepareSurface()
{
    int w = m_Decoder.Width(), h = m_Decoder.Height();
    if (m_Surface && m_Surface->w == w && m_Surface->h == h)
        return true;
    m_Surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, VideoDecoder::kPixelFormat));
    if (!m_Surface) {
        Log::Error("VideoPlayer: no {}x{} picture for '{}': {}", w, h, m_Decoder.File().string(), SDL_GetError());
        return false;
    }
    return true;
}

void VideoPlayer::OnEnable()
{
    if (m_PlayOnEnable && !m_Playing && !m_Clip.empty())
        Play(m_Clip);
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update()
{
    if (!m_Playing)
        return;
    // In the frame of Play itself the time stays 0; adding DeltaTime would count time from before
    // the clip began.
    if (Time::FrameCount() != m_PlayFrame)
        m_PlayTime += Time::DeltaTime();
    if (!ShowDueFrame())
        Ended();
}

bool VideoPlayer::ShowDueFrame()
{
    bool advanced = false;
    bool playing = true;
    for (;;) {
        // At play time 0.10 with frames at 0.04, 0.08 and 0.12, the first two are taken, the third
        // waits, and only 0.08 is converted below.
        if (auto next = m_Decoder.NextFrameTime()) {
            if (*next > m_PlayTime)
                break;
            // Every frame due by now replaces the one before, which is never converted.
            advanced = m_Decoder.Advance() || advanced;
            continue;
        }
        if (m_Decoder.Failed()) {
            playing = false;
            break;
        }
        // The stream is over: its last frame stays up for one frame interval.
        double interval = m_Decoder.FrameRate() > 0 ? 1 / m_Decoder.FrameRate() : 0;
        // With a last frame at 9.96 s and 25 frames per second, the clip lasts 10 s.
        double length = m_Decoder.CurrentFrameTime() + interval;
        if (m_PlayTime < length)
            break;
        // A single frame at time 0 with no known rate has length 0; it ends even when looping,
        // since fmod by 0 gives NaN and the loop could not settle.
        if (!m_Loop || length <= 0 || !m_Decoder.SeekToStart()) {
            playing = false;
            break;
        }
        // The overshoot carries into the next round: 10.03 s of a 10 s clip becomes 0.03, and fmod
        // also absorbs a step longer than the whole clip.
        m_PlayTime = std::fmod(m_PlayTime - length, length);
    }
    // Runs even when the clip has just ended, so the last frame taken still reaches the surface.
    if (advanced && m_Decoder.ConvertCurrent(m_Surface->pixels, m_Surface->pitch))
        ++m_FrameVersion;
    return playing;
}

void VideoPlayer::Ended()
{
    // State is settled before the handler runs, so a Play inside it is not undone. Nothing may
    // touch members after the handler, as the player may be gone; Play and Update therefore call
    // Ended last.
    m_Playing = false;
    m_Decoder.Close();
    // A copy: the handler may assign OnEnd, play another clip or destroy the node.
    if (auto handler = OnEnd)
        handler();
}

SDL_Texture* VideoPlayer::UploadTo(SDL_Renderer* renderer, uint64_t rendererGeneration)
{
    if (!Frame() || !renderer)
        return nullptr;
    if (m_Texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(m_Texture.get(), nullptr, nullptr, &w, &h);
        if (rendererGeneration != m_TextureRenderer || w != m_Surface->w || h != m_Surface->h)
            ReleaseTexture();
    }
    if (!m_Texture) {
        m_Texture.reset(SDL_CreateTexture(renderer, VideoDecoder::kPixelFormat, SDL_TEXTUREACCESS_STREAMING,
            m_Surface->w, m_Surface->h));
        if (!m_Texture) {
            Log::Error("VideoPlayer: no {}x{} streaming texture for '{}': {}", m_Surface->w, m_Surface->h, m_Clip,
                SDL_GetError());
            return nullptr;
        }
        m_TextureRenderer = rendererGeneration;
        m_TextureVersion = 0;
    }
    if (m_TextureVersion != m_FrameVersion) {
        SDL_UpdateTexture(m_Texture.get(), nullptr, m_Surface->pixels, m_Surface->pitch);
        m_TextureVersion = m_FrameVersion;
    }
    return m_Texture.get();
}

void VideoPlayer::ReleaseTexture()
{
    m_Texture.reset();
    m_TextureRenderer = 0;
}

}
