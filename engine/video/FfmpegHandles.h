#pragma once
// Owned FFmpeg objects: each frees itself through the FfmpegLibrary table it was made with (the table
// lives until the end of the process, so the deleter's pointer never dangles). Main thread only, as
// the table.
#include <memory>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

class FfmpegLibrary;

/// Frees any of the FFmpeg objects the engine makes with the matching FFmpeg call.
struct FfmpegDeleter {
    const FfmpegLibrary* Library { nullptr };
    void operator()(AVFormatContext* format) const;
    void operator()(AVCodecContext* codec) const;
    void operator()(AVFrame* frame) const;
    void operator()(AVPacket* packet) const;
    void operator()(SwsContext* scaler) const;
};

template<class T> using FfmpegPtr = std::unique_ptr<T, FfmpegDeleter>;

}
