#include "engine/video/FfmpegHandles.h"
#include "engine/video/FfmpegLibrary.h"

namespace engine {

void FfmpegDeleter::operator()(AVFormatContext* format) const { Library->avformat_close_input(&format); }
void FfmpegDeleter::operator()(AVCodecContext* codec) const { Library->avcodec_free_context(&codec); }
void FfmpegDeleter::operator()(AVFrame* frame) const { Library->av_frame_free(&frame); }
void FfmpegDeleter::operator()(AVPacket* packet) const { Library->av_packet_free(&packet); }
void FfmpegDeleter::operator()(SwsContext* scaler) const { Library->sws_freeContext(scaler); }

}
