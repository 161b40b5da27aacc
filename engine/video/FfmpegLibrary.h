#pragma once
// FfmpegLibrary: FFmpeg (libavutil, libswscale, libavcodec, libavformat) opened with dlopen the first
// time a clip is played, instead of being linked into the program. libavformat alone drags in more than
// a hundred shared libraries (network protocols, TLS, disc readers), whose loading would cost every run
// tens of milliseconds at start, while the game shows video in only a few story steps.
//
// The table holds one pointer per FFmpeg function the engine calls, named as the function itself
// (`ff.avformat_open_input(...)`); the FFmpeg headers still give the types and struct layouts, which
// is sound because the libraries opened are checked to be of the headers' major versions.
// A table, once loaded, lives until the end of the process (its libraries are never closed, since
// decoders anywhere may hold their objects). Main thread only.
#include <filesystem>
#include <string>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine {

// The functions of each library the engine calls: X(library, function).
#define QUILL_FFMPEG_FUNCTIONS(X)                                                                       \
    X(avutil, avutil_version)                                                                           \
    X(avutil, av_strerror)                                                                              \
    X(avutil, av_log_set_level)                                                                         \
    X(avutil, av_frame_alloc)                                                                           \
    X(avutil, av_frame_free)                                                                            \
    X(avutil, av_frame_unref)                                                                           \
    X(avutil, av_frame_move_ref)                                                                        \
    X(swscale, swscale_version)                                                                         \
    X(swscale, sws_getCachedContext)                                                                    \
    X(swscale, sws_getCoefficients)                                                                     \
    X(swscale, sws_setColorspaceDetails)                                                                \
    X(swscale, sws_scale)                                                                               \
    X(swscale, sws_freeContext)                                                                         \
    X(avcodec, avcodec_version)                                                                         \
    X(avcodec, avcodec_alloc_context3)                                                                  \
    X(avcodec, avcodec_parameters_to_context)                                                           \
    X(avcodec, avcodec_open2)                                                                           \
    X(avcodec, avcodec_free_context)                                                                    \
    X(avcodec, avcodec_send_packet)                                                                     \
    X(avcodec, avcodec_receive_frame)                                                                   \
    X(avcodec, avcodec_flush_buffers)                                                                   \
    X(avcodec, av_packet_alloc)                                                                         \
    X(avcodec, av_packet_free)                                                                          \
    X(avcodec, av_packet_unref)                                                                         \
    X(avformat, avformat_version)                                                                       \
    X(avformat, avformat_open_input)                                                                    \
    X(avformat, avformat_find_stream_info)                                                              \
    X(avformat, avformat_close_input)                                                                   \
    X(avformat, av_find_best_stream)                                                                    \
    X(avformat, av_guess_frame_rate)                                                                    \
    X(avformat, av_read_frame)                                                                          \
    X(avformat, av_seek_frame)

class FfmpegLibrary {
public:
    /// The loaded table, opening the libraries on first use; null when they cannot be opened (then
    /// LoadError() says which library and why). A failed load is not retried.
    static const FfmpegLibrary* Get();
    /// Why the last Get() returned null (names the library); empty after a load that worked.
    static const std::string& LoadError();

    /// Folder the libraries are opened from; empty (the default) lets the dynamic loader search its
    /// usual places. For tests and unusual installs. A table already loaded for another folder stays
    /// valid; the next Get() loads (or fails) for the new folder.
    static void SetSearchFolder(std::filesystem::path folder);
    static const std::filesystem::path& SearchFolder();

#define QUILL_FFMPEG_POINTER(library, function) decltype(&::function) function { nullptr };
    QUILL_FFMPEG_FUNCTIONS(QUILL_FFMPEG_POINTER)
#undef QUILL_FFMPEG_POINTER

private:
    FfmpegLibrary() = default;
    /// Opens the four libraries from `folder` and resolves the table; false with `error` set.
    bool Load(const std::filesystem::path& folder, std::string& error);
};

}
