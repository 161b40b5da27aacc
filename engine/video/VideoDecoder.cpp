#include "engine/video/VideoDecoder.h"
#include "engine/core/Log.h"
#include "engine/video/FfmpegLibrary.h"
#include <SDL_endian.h>
#include <algorithm>
#include <thread>

namespace engine {

namespace {

std::string ErrorText(const FfmpegLibrary& ff, int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] {};
    ff.av_strerror(error, text, sizeof text);
    return text;
}

// kPixelFormat names a 32-bit word; FFmpeg names the byte order in memory.
constexpr AVPixelFormat kAvPixelFormat = SDL_BYTEORDER == SDL_LIL_ENDIAN ? AV_PIX_FMT_BGRA : AV_PIX_FMT_ARGB;

// Frame threading keeps a few frames in flight; a handful of threads reaches full speed on phone-sized
// clips without starving the rest of the game.
int DecodeThreads() { return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }

}

VideoDecoder::VideoDecoder() = default;

VideoDecoder::~VideoDecoder() { Close(); }

void VideoDecoder::Close()
{
    // The decoder goes before the file it reads.
    m_Scaler.reset();
    m_Next.reset();
    m_Current.reset();
    m_Packet.reset();
    m_Codec.reset();
    m_Format.reset();
    m_Stream = -1;
    m_Width = m_Height = m_BadPackets = 0;
    m_Duration = m_FrameRate = m_TimeBase = m_NextTime = m_CurrentTime = m_LastTime = 0;
    m_StartPts = 0;
    m_HasNext = m_Flushing = m_Ended = m_Failed = false;
}

// Needs m_Ffmpeg set. Setting m_Ended keeps DecodeNext from touching the broken stream again, so
// the error is logged once and not for every frame asked for.
void VideoDecoder::Fail(const char* what, int error)
{
    Log::Error("VideoDecoder: {} in '{}': {}", what, m_File.string(), ErrorText(*m_Ffmpeg, error));
    m_Failed = true;
    m_Ended = true;
    m_HasNext = false;
}

bool VideoDecoder::Open(const std::filesystem::path& file)
{
    Close();
    m_File = file;
    std::string name = file.string();
    m_Ffmpeg = FfmpegLibrary::Get();
    if (!m_Ffmpeg) {
        Log::Error("VideoDecoder: cannot play '{}': FFmpeg is not available ({})", name, FfmpegLibrary::LoadError());
        return false;
    }
    const FfmpegLibrary& ff = *m_Ffmpeg;
    // FFmpeg's own diagnostics go to stderr; ours name the file through the engine log.
    ff.av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* opened = nullptr;
    int openResult = ff.avformat_open_input(&opened, name.c_str(), nullptr, nullptr);
    // FFmpeg frees the context itself when opening fails.
    m_Format = FfmpegPtr<AVFormatContext>(opened, { m_Ffmpeg });
    if (openResult < 0) {
        Log::Error("VideoDecoder: cannot open '{}': {}", name, ErrorText(ff, openResult));
        Close();
        return false;
    }
    if (int r = ff.avformat_find_stream_info(m_Format.get(), nullptr); r < 0) {
        Log::Error("VideoDecoder: cannot read the streams of '{}': {}", name, ErrorText(ff, r));
        Close();
        return false;
    }
    const AVCodec* codec = nullptr;
    m_Stream = ff.av_find_best_stream(m_Format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (m_Stream < 0 || !codec) {
        Log::Error("VideoDecoder: '{}' has no picture stream that can be decoded", name);
        Close();
        return false;
    }
    for (unsigned i = 0; i < m_Format->nb_streams; ++i)
        if (int(i) != m_Stream)
            m_Format->streams[i]->discard = AVDISCARD_ALL;
    AVStream* stream = m_Format->streams[m_Stream];

    FfmpegPtr<AVCodecContext> codecContext(ff.avcodec_alloc_context3(codec), { m_Ffmpeg });
    AVCodecContext* ctx = codecContext.get();
    ff.avcodec_parameters_to_context(ctx, stream->codecpar);
    ctx->thread_count = DecodeThreads();
    ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    if (int r = ff.avcodec_open2(ctx, codec, nullptr); r < 0) {
        Log::Error("VideoDecoder: cannot start the {} decoder for '{}': {}", codec->name, name, ErrorText(ff, r));
        Close();
        return false;
    }
    m_Codec = std::move(codecContext);
    if (ctx->width <= 0 || ctx->height <= 0 || ctx->width > kMaxSide || ctx->height > kMaxSide) {
        Log::Error("VideoDecoder: '{}' has an unsupported picture size {}x{} (at most {} a side)", name,
            ctx->width, ctx->height, kMaxSide);
        Close();
        return false;
    }
    m_Width = ctx->width;
    m_Height = ctx->height;
    m_TimeBase = av_q2d(stream->time_base);
    m_StartPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    AVRational rate = ff.av_guess_frame_rate(m_Format.get(), stream, nullptr);
    m_FrameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    if (stream->duration != AV_NOPTS_VALUE)
        m_Duration = stream->duration * m_TimeBase;
    else if (m_Format->duration != AV_NOPTS_VALUE)
        m_Duration = double(m_Format->duration) / AV_TIME_BASE;
    m_Packet = FfmpegPtr<AVPacket>(ff.av_packet_alloc(), { m_Ffmpeg });
    m_Next = FfmpegPtr<AVFrame>(ff.av_frame_alloc(), { m_Ffmpeg });
    m_Current = FfmpegPtr<AVFrame>(ff.av_frame_alloc(), { m_Ffmpeg });
    return true;
}

bool VideoDecoder::DecodeNext()
{
    const FfmpegLibrary& ff = *m_Ffmpeg;
    while (!m_Ended) {
        int r = ff.avcodec_receive_frame(m_Codec.get(), m_Next.get());
        if (r == 0) {
            int64_t pts = m_Next->best_effort_timestamp;
            double step = m_FrameRate > 0 ? 1 / m_FrameRate : 0;
            m_NextTime = pts != AV_NOPTS_VALUE ? (pts - m_StartPts) * m_TimeBase : m_LastTime + step;
            m_LastTime = std::max(m_LastTime, m_NextTime);
            return true;
        }
        if (r == AVERROR_EOF) {
            m_Ended = true;
            WarnIfCutShort();
            break;
        }
        if (r != AVERROR(EAGAIN)) {
            Fail("a frame cannot be decoded", r);
            break;
        }
        if (m_Flushing) {
            m_Ended = true;
            break;
        }
        r = ff.av_read_frame(m_Format.get(), m_Packet.get());
        if (r == AVERROR_EOF) {
            // Drain the frames the decoder still holds back.
            m_Flushing = true;
            ff.avcodec_send_packet(m_Codec.get(), nullptr);
            continue;
        }
        if (r < 0) {
            Fail("the file cannot be read", r);
            break;
        }
        if (m_Packet->stream_index == m_Stream) {
            r = ff.avcodec_send_packet(m_Codec.get(), m_Packet.get());
            // One damaged packet costs one picture, not the clip; the decoder conceals what it can.
            if (r == AVERROR_INVALIDDATA && ++m_BadPackets == 1)
                Log::Warning("VideoDecoder: damaged data in '{}' skipped", m_File.string());
            else if (r < 0 && r != AVERROR_INVALIDDATA) {
                ff.av_packet_unref(m_Packet.get());
                Fail("the decoder refused a packet", r);
                break;
            }
        }
        ff.av_packet_unref(m_Packet.get());
    }
    return false;
}

void VideoDecoder::WarnIfCutShort() const
{
    // A clip whose pictures stop well before the length its index states was most likely cut short
    // (an interrupted copy or download); it still plays what it holds.
    double interval = m_FrameRate > 0 ? 1 / m_FrameRate : 0.1;
    // At 25 fps with 10 s stated, a last picture at 9.96 s gives 10.04 and passes; one at 9.90 s
    // gives 9.98 and warns. The two intervals allow for the last picture's own display time and
    // some rounding.
    if (m_Duration > 0 && m_LastTime + 2 * interval < m_Duration)
        Log::Warning("VideoDecoder: '{}' ends after {:.2f} s of the {:.2f} s it states; the file looks cut short",
            m_File.string(), m_LastTime + interval, m_Duration);
}

// Repeated calls return the same time without decoding further, until Advance takes the frame.
std::optional<double> VideoDecoder::NextFrameTime()
{
    if (!m_Codec)
        return std::nullopt;
    if (!m_HasNext)
        m_HasNext = DecodeNext();
    return m_HasNext ? std::optional(m_NextTime) : std::nullopt;
}

bool VideoDecoder::Advance()
{
    if (!NextFrameTime())
        return false;
    const FfmpegLibrary& ff = *m_Ffmpeg;
    ff.av_frame_unref(m_Current.get());
    ff.av_frame_move_ref(m_Current.get(), m_Next.get());
    m_CurrentTime = m_NextTime;
    m_HasNext = false;
    return true;
}

// m_Current is null before a successful Open, and its data is null until the first Advance.
bool VideoDecoder::HasCurrentFrame() const { return m_Current && m_Current->data[0]; }

bool VideoDecoder::ConvertCurrent(void* pixels, int pitch)
{
    if (!HasCurrentFrame() || !pixels)
        return false;
    const FfmpegLibrary& ff = *m_Ffmpeg;
    const AVFrame& f = *m_Current;
    // A stream may change its size mid-way; the caller's buffer is Width() × Height().
    // The cached context is reused when it fits and freed by FFmpeg when it does not.
    m_Scaler = FfmpegPtr<SwsContext>(ff.sws_getCachedContext(m_Scaler.release(), f.width, f.height, AVPixelFormat(f.format), m_Width, m_Height,
        kAvPixelFormat, SWS_BILINEAR, nullptr, nullptr, nullptr), { m_Ffmpeg });
    if (!m_Scaler) {
        Log::Error("VideoDecoder: no conversion from pixel format {} for '{}'", f.format, m_File.string());
        return false;
    }
    // Colours as the stream declares them (BT.601 when it says nothing, as encoders assume).
    int space = f.colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : int(f.colorspace);
    const int* coefficients = ff.sws_getCoefficients(space);
    ff.sws_setColorspaceDetails(m_Scaler.get(), coefficients, f.color_range == AVCOL_RANGE_JPEG, coefficients, 1, 0,
        1 << 16, 1 << 16);
    uint8_t* planes[4] = { static_cast<uint8_t*>(pixels), nullptr, nullptr, nullptr };
    int pitches[4] = { pitch, 0, 0, 0 };
    ff.sws_scale(m_Scaler.get(), f.data, f.linesize, 0, f.height, planes, pitches);
    return true;
}

bool VideoDecoder::SeekToStart()
{
    if (!m_Codec)
        return false;
    const FfmpegLibrary& ff = *m_Ffmpeg;
    if (int r = ff.av_seek_frame(m_Format.get(), m_Stream, m_StartPts, AVSEEK_FLAG_BACKWARD); r < 0) {
        Fail("cannot seek back to the start", r);
        return false;
    }
    ff.avcodec_flush_buffers(m_Codec.get());
    ff.av_frame_unref(m_Next.get());
    m_HasNext = m_Flushing = m_Ended = m_Failed = false;
    m_CurrentTime = m_LastTime = 0;
    return true;
}

}
