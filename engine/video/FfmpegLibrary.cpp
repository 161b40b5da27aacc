#include "engine/video/FfmpegLibrary.h"
#include <dlfcn.h>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <string_view>

namespace engine {

namespace {

// One load per folder, kept for the whole process: decoders hold pointers into their table.
struct Loaded {
    std::unique_ptr<FfmpegLibrary> Table;
    std::string Error;
};

struct LoaderState {
    std::filesystem::path Folder;
    std::map<std::filesystem::path, Loaded> Loads;
    std::string LastError;
};

LoaderState& State()
{
    static LoaderState state;
    return state;
}

struct LibraryName {
    const char* Stem;
    unsigned Major;
};

// The sonames follow the headers' major versions (libavformat.so.59 for FFmpeg 5.1), so only
// libraries whose structs match the headers are ever opened. Listed in the order they depend on
// each other, so each one finds the ones it needs already loaded.
constexpr LibraryName kAvutil { "avutil", LIBAVUTIL_VERSION_MAJOR };
constexpr LibraryName kSwscale { "swscale", LIBSWSCALE_VERSION_MAJOR };
constexpr LibraryName kAvcodec { "avcodec", LIBAVCODEC_VERSION_MAJOR };
constexpr LibraryName kAvformat { "avformat", LIBAVFORMAT_VERSION_MAJOR };

std::string FileName(const LibraryName& library) { return fmt::format("lib{}.so.{}", library.Stem, library.Major); }

}

bool FfmpegLibrary::Load(const std::filesystem::path& folder, std::string& error)
{
    struct Opened {
        const LibraryName& Name;
        void* Handle { nullptr };
    };
    Opened avutil { kAvutil }, swscale { kSwscale }, avcodec { kAvcodec }, avformat { kAvformat };
    for (Opened* library : { &avutil, &swscale, &avcodec, &avformat }) {
        std::string file = folder.empty() ? FileName(library->Name) : (folder / FileName(library->Name)).string();
        // RTLD_LOCAL: FFmpeg's many dependencies stay out of the program's symbol lookups.
        library->Handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library->Handle) {
            // dlerror() names the file it could not open, which may be a dependency of this one.
            const char* why = dlerror();
            error = why && std::string_view(why).find(file) != std::string_view::npos
                ? std::string(why)
                : fmt::format("cannot load {}: {}", file, why ? why : "unknown error");
            return false;
        }
    }
    bool resolved = true;
#define QUILL_FFMPEG_RESOLVE(library, function)                                                         \
    function = reinterpret_cast<decltype(function)>(dlsym(library.Handle, #function));                  \
    if (!function && resolved) {                                                                        \
        error = fmt::format("lib{} has no function {}", library.Name.Stem, #function);                  \
        resolved = false;                                                                               \
    }
    QUILL_FFMPEG_FUNCTIONS(QUILL_FFMPEG_RESOLVE)
#undef QUILL_FFMPEG_RESOLVE
    if (!resolved)
        return false;
    struct Check {
        const LibraryName& Name;
        unsigned Version;
    };
    for (const Check& check : { Check { kAvutil, avutil_version() }, Check { kSwscale, swscale_version() },
             Check { kAvcodec, avcodec_version() }, Check { kAvformat, avformat_version() } })
        if (AV_VERSION_MAJOR(check.Version) != check.Name.Major) {
            error = fmt::format("{} is version {}.{}, the engine was built for {}", FileName(check.Name),
                AV_VERSION_MAJOR(check.Version), AV_VERSION_MINOR(check.Version), check.Name.Major);
            return false;
        }
    return true;
}

const FfmpegLibrary* FfmpegLibrary::Get()
{
    LoaderState& state = State();
    auto [it, first] = state.Loads.try_emplace(state.Folder);
    Loaded& load = it->second;
    if (first) {
        // Opened libraries are kept even when a later step fails: unloading FFmpeg is not worth the risk
        // of its threads or atexit handlers outliving their code.
        std::unique_ptr<FfmpegLibrary> table(new FfmpegLibrary());
        if (table->Load(state.Folder, load.Error))
            load.Table = std::move(table);
    }
    state.LastError = load.Error;
    return load.Table.get();
}

const std::string& FfmpegLibrary::LoadError() { return State().LastError; }

void FfmpegLibrary::SetSearchFolder(std::filesystem::path folder) { State().Folder = std::move(folder); }

const std::filesystem::path& FfmpegLibrary::SearchFolder() { return State().Folder; }

}
