#include "engine/assets/AtomicWrite.h"
#include "engine/core/Log.h"
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace engine {

namespace {
// Process id plus a counter keeps temporaries of parallel writers (threads or processes) apart. The
// leading dot keeps them out of listings that only look for finished files.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file)
{
    static std::atomic<unsigned> counter { 0 };
    auto name = fmt::format(".{}.tmp-{}-{}", file.filename().string(), ::getpid(), counter++);
    return file.parent_path() / name;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    auto temporary = TemporaryBeside(file);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("WriteFileAtomically - cannot create {}: {}", temporary.string(), std::strerror(errno));
        return false;
    }
    // Without the fsync a power loss after the rename can leave an empty file under the final name.
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int writeErrno = errno;
    bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error("WriteFileAtomically - cannot write {}: {}", file.string(), std::strerror(written ? errno : writeErrno));
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Log::Error("WriteFileAtomically - cannot rename into {}: {}", file.string(), ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}
