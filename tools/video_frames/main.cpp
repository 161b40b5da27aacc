// video_frames: renders the frames of a test clip and pipes them into Debian's ffmpeg, which encodes
// them as H.264 in MP4. The clips the tests and benchmarks play are made this way at build time, so
// nothing is downloaded and every pixel of every frame is known.
//
//   video_frames <steps|moving> <width>x<height> <frames> <fps> <ffmpeg> <out.mp4> [--audio]
//
// --audio adds a sine tone track, so the clip looks like a real illustration with sound (which the
// player must ignore). The index (moov) comes first, as in clips meant for streaming, so a file cut
// short still opens and shows what it holds.
#include "FramePattern.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "video_frames: %s\n", message.c_str());
    return 1;
}

std::string Quoted(std::string_view text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}

int main(int argc, char** argv)
{
    if (argc < 7)
        return Fail("usage: video_frames <steps|moving> <width>x<height> <frames> <fps> <ffmpeg> <out.mp4> [--audio]");
    std::string pattern = argv[1];
    int width = 0, height = 0;
    if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width < 16 || height < 16 || width % 2 || height % 2)
        return Fail(std::string("bad size '") + argv[2] + "' (even width and height, at least 16)");
    int frames = std::atoi(argv[3]);
    int fps = std::atoi(argv[4]);
    if (frames < 1 || fps < 1)
        return Fail("frames and fps must be positive");
    if (pattern == "steps" && frames > video_frames::kStepFrameLimit)
        return Fail("the steps pattern has only " + std::to_string(video_frames::kStepFrameLimit) + " distinct frames");
    if (pattern != "steps" && pattern != "moving")
        return Fail("unknown pattern '" + pattern + "'");
    bool audio = argc > 7 && std::string_view(argv[7]) == "--audio";

    std::string command = Quoted(argv[5]) + " -hide_banner -loglevel error -y -f rawvideo -pix_fmt rgb24 -s "
        + std::to_string(width) + "x" + std::to_string(height) + " -framerate " + std::to_string(fps) + " -i -";
    if (audio)
        command += " -f lavfi -i sine=frequency=440:sample_rate=44100:duration="
            + std::to_string(double(frames) / fps) + " -c:a aac -shortest";
    command += " -c:v libx264 -pix_fmt yuv420p -movflags +faststart " + Quoted(argv[6]);

    FILE* encoder = popen(command.c_str(), "w");
    if (!encoder)
        return Fail("cannot start " + command);
    std::vector<uint8_t> picture(size_t(width) * height * 3);
    for (int i = 0; i < frames; ++i) {
        uint8_t* p = picture.data();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                auto c = pattern == "steps" ? video_frames::StepPixel(i, frames, x, y, width, height)
                                            : video_frames::MovingPixel(i, x, y, width, height);
                *p++ = c.R;
                *p++ = c.G;
                *p++ = c.B;
            }
        if (std::fwrite(picture.data(), 1, picture.size(), encoder) != picture.size()) {
            pclose(encoder);
            return Fail("ffmpeg stopped reading at frame " + std::to_string(i));
        }
    }
    int status = pclose(encoder);
    if (status != 0)
        return Fail("ffmpeg failed (status " + std::to_string(status) + ") writing " + argv[6]);
    return 0;
}
