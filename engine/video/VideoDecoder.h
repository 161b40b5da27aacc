#pragma once
// VideoDecoder: reads the picture stream of a video file (MP4 / H.264, or anything FFmpeg reads) frame
// by frame, in presentation order, and converts a frame into 32-bit pixels with swscale. Sound streams
// are skipped unread. Frames are held decoded but unconverted until asked for, so a player that is
// behind can drop late frames cheaply. FFmpeg itself is loaded by the first Open (see FfmpegLibrary);
// when it cannot be, every Open fails like one of a missing file, with an error naming the library.
// Not thread-safe; one owner.
#include "engine/video/FfmpegHandles.h"
#include <SDL_pixels.h>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

class FfmpegLibrary;

class VideoDecoder {
public:
    /// Converted pixels: SDL_PIXELFORMAT_ARGB8888, i.e. one 32-bit word 0xAARRGGBB per pixel (bytes
    /// B, G, R, A on little-endian machines), alpha always 255. It is the window's own format, so a
    /// software renderer draws the frame with a plain copy.
    static constexpr uint32_t kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
    /// Larger pictures are refused rather than allocated.
    static constexpr int kMaxSide = 4096;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// Opens a file (closing any other); false, with an error naming the file, when it cannot be read
    /// or holds no picture stream that can be decoded.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return m_Codec != nullptr; }
    const std::filesystem::path& File() const { return m_File; }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    /// Seconds of the picture stream as the file states it (0 when it does not).
    double Duration() const { return m_Duration; }
    /// Frames per second as the file states it (0 when unknown).
    double FrameRate() const { return m_FrameRate; }

    /// Presentation time, in seconds from the clip's start, of the next frame; decodes it if needed.
    /// None at the end of the stream, or after an error (then Failed() is true and it was logged).
    std::optional<double> NextFrameTime();
    /// Makes the next frame the current one, unconverted; false when there is none.
    bool Advance();
    /// Time of the current frame (the last one Advance took).
    double CurrentFrameTime() const { return m_CurrentTime; }
    bool HasCurrentFrame() const;
    /// Converts the current frame into `pixels` (kPixelFormat, Width() × Height(), `pitch` bytes a row).
    bool ConvertCurrent(void* pixels, int pitch);

    /// Back before the first frame, for loops; false (logged) when the file cannot seek.
    bool SeekToStart();
    /// A read or decode error ended the stream early.
    bool Failed() const { return m_Failed; }

private:
    /// Decodes the next frame of the stream into m_Next; false at the end or on error.
    bool DecodeNext();
    void Fail(const char* what, int error);
    void WarnIfCutShort() const;

    std::filesystem::path m_File;
    /// The FFmpeg functions, found by the first Open (FFmpeg is loaded only when a clip is played).
    const FfmpegLibrary* m_Ffmpeg { nullptr };
    FfmpegPtr<AVFormatContext> m_Format;
    FfmpegPtr<AVCodecContext> m_Codec;
    FfmpegPtr<AVPacket> m_Packet;
    FfmpegPtr<AVFrame> m_Next;
    FfmpegPtr<AVFrame> m_Current;
    FfmpegPtr<SwsContext> m_Scaler;
    int m_Stream { -1 };
    int m_Width { 0 };
    int m_Height { 0 };
    double m_Duration { 0 };
    double m_FrameRate { 0 };
    double m_TimeBase { 0 };
    int64_t m_StartPts { 0 };
    double m_NextTime { 0 };
    double m_CurrentTime { 0 };
    /// Latest frame time decoded since the start, to notice a stream that stops early.
    double m_LastTime { 0 };
    bool m_HasNext { false };
    bool m_Flushing { false };
    bool m_Ended { false };
    bool m_Failed { false };
    int m_BadPackets { 0 };
};

}
