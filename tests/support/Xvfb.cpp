/*
 * Gives tests a virtual X screen and a way to see whether anything is drawn on it. The constructor
 * looks for a free display number, starts the server and waits for its socket; m_Pid and m_Display
 * are set just when that succeeds. CaptureScreen runs xwd against a display and decodes its dump
 * into 32-bit pixels. WatchScreenColours repeats the capture and counts distinct colours, since a
 * blank screen has few and a drawn one has many.
 */
#include "support/Xvfb.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {
uint32_t BigEndian32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
}

Xvfb::Xvfb(int width, int height)
{
    // Display numbers from the process id, so tests running side by side do not meet; the server's
    // own lock file tells us when a number is taken.
    for (int attempt = 0; attempt < 20 && m_Pid < 0; ++attempt) {
        // Gives numbers from 100 to 899. Process 1000 tries 700 first, then 713, while process
        // 1001 starts at 707, so neighbours begin on different numbers.
        int number = 100 + int((getpid() * 7 + attempt * 13) % 800);
        if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
            continue;
        std::string display = ":" + std::to_string(number);
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const char* argv[] = { "Xvfb", display.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset", nullptr };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // A program that cannot be started will not start under another number either, so the
        // search ends here with m_Pid unset.
        if (rc != 0)
            return;
        // Ready when its socket appears; give up on this number if the server died (number taken).
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        // Allows up to 100 waits of 50 ms, about 5 seconds, for one display number.
        for (int i = 0; i < 100; ++i) {
            if (std::filesystem::exists(socket)) {
                m_Pid = pid;
                m_Display = display;
                return;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

Xvfb::~Xvfb()
{
    if (m_Pid > 0) {
        // SIGTERM, unlike SIGKILL, lets the server remove its lock file and socket, which frees
        // the number for later runs. The wait then reaps it.
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }
}

size_t XScreenshot::DistinctColours(int x, int y, int w, int h) const
{
    std::set<uint32_t> colours;
    // The area is clipped to the picture: x = -10 with w = 30 covers columns 0 to 19, and an area
    // wholly outside gives 0. The top byte is masked off, so pixels that differ just there count
    // as one colour.
    for (int j = std::max(0, y); j < std::min(Height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(Width, x + w); ++i)
            colours.insert(Pixels[size_t(j) * Width + i] & 0xFFFFFF);
    return colours.size();
}

bool CaptureScreen(const std::string& display, XScreenshot& out, std::string& error)
{
    // The process id keeps test programs that run at the same time from writing to one another's
    // dump.
    std::string file = std::filesystem::temp_directory_path() / ("quillory-xwd-" + std::to_string(getpid()) + ".xwd");
    std::string displayArg = display;
    const char* argv[] = { "xwd", "-root", "-silent", "-display", displayArg.c_str(), "-out", file.c_str(), nullptr };
    pid_t pid = -1;
    if (posix_spawnp(&pid, "xwd", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        error = "xwd could not be started";
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "xwd failed";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    // XWD: a header of big-endian 32-bit fields, the window name, a colour map, then the pixels.
    if (data.size() < 100) {
        error = "xwd dump too short";
        return false;
    }
    // The last field read is number 19, at bytes 76 to 79, which the check for 100 bytes covers.
    auto field = [&](int i) { return BigEndian32(&data[size_t(i) * 4]); };
    uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7), bitsPerPixel = field(11),
             bytesPerLine = field(12), colours = field(19);
    // The header size already includes the window name, and each colour map entry takes 12 bytes,
    // so 256 entries put the pixels 3072 bytes after the header.
    size_t offset = headerSize + size_t(colours) * 12;
    // Xvfb's 24-bit screens keep each pixel in 32 bits, whatever bits_per_pixel says.
    if (bitsPerPixel < 24 || width == 0 || bytesPerLine < width * 4 || data.size() < offset + size_t(bytesPerLine) * height) {
        error = "unexpected xwd format";
        return false;
    }
    // `out` is first touched here, after the checks, so a failed capture leaves the previous
    // picture in place.
    out.Width = int(width);
    out.Height = int(height);
    out.Pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // Rows are stepped by bytesPerLine because a row may be padded beyond width × 4.
            const unsigned char* p = &data[offset + size_t(y) * bytesPerLine + x * 4];
            // A nonzero byte order means the most significant byte comes first. Otherwise the
            // bytes 30 20 10 00 (hex) are put together as 0x00102030.
            out.Pixels[size_t(y) * width + x] = byteOrder ? BigEndian32(p) : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        }
    return true;
}

// Returns the highest count from one capture, not a total over several. A failed capture is passed
// over and tried again, as the program may not have drawn yet. The loop ends early once `enough`
// colours are seen or running() turns false; 50 attempts last at least 5 seconds.
size_t WatchScreenColours(const std::string& display, const std::function<bool()>& running, size_t enough, int attempts)
{
    size_t colours = 0;
    XScreenshot screen;
    for (int attempt = 0; attempt < attempts && running() && colours < enough; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string error;
        if (CaptureScreen(display, screen, error))
            colours = std::max(colours, screen.DistinctColours(0, 0, screen.Width, screen.Height));
    }
    return colours;
}

}
