/*
 * Builds the whole WAV in one string, a 44-byte header followed by the samples, then writes it
 * with a single call. Put16 and Put32 append each number low byte first, as RIFF asks, whatever
 * the host's byte order.
 */
#include "Wav.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace synth {

namespace {
void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, uint16_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}
}

bool WriteWav(const std::filesystem::path& file, const Track& track)
{
    const auto& samples = track.Samples();
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format block, 8 of data header,
    // then the samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);          // size of the format block
    Put16(out, 1);           // PCM
    Put16(out, 1);           // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);   // bytes per second
    Put16(out, 2);           // bytes per frame
    Put16(out, 16);          // bits per sample
    out += "data";
    Put32(out, dataBytes);
    // Clamping first keeps loud samples from wrapping round in 16 bits: 1.5 becomes 32767.
    for (float s : samples)
        Put16(out, uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream stream(file, std::ios::binary);
    stream.write(out.data(), std::streamsize(out.size()));
    if (!stream) {
        std::fprintf(stderr, "synth: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}
