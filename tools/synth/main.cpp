// synth: renders the game's interface sounds as 16-bit PCM WAV files.
//   synth <folder> NAME...   writes <folder>/NAME.wav for each name
#include "Sounds.h"
#include "Wav.h"
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: synth <folder> NAME...\n");
        return 2;
    }
    std::filesystem::path folder(argv[1]);
    for (int i = 2; i < argc; ++i) {
        auto track = synth::MakeSound(argv[i]);
        if (!track) {
            std::fprintf(stderr, "synth: no sound named %s\n", argv[i]);
            return 1;
        }
        if (!synth::WriteWav(folder / (std::string(argv[i]) + ".wav"), *track))
            return 1;
    }
    return 0;
}
