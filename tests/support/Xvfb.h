#pragma once
// A private X server for window tests: Xvfb on a display number no one else uses, ended with the
// object. Tests that need a real window start one and point DISPLAY at it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace testsupport {

class Xvfb {
public:
    /// Starts Xvfb with one screen of the given size (24-bit colour); check Ok().
    Xvfb(int width = 1080, int height = 1920);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool Ok() const { return m_Pid > 0 && !m_Display.empty(); }
    /// ":N", for DISPLAY.
    const std::string& Display() const { return m_Display; }

private:
    pid_t m_Pid { -1 };
    std::string m_Display;
};

/// A captured X screen: 32-bit pixels (0x00RRGGBB) read from an xwd dump.
struct XScreenshot {
    int Width { 0 };
    int Height { 0 };
    std::vector<uint32_t> Pixels;
    /// Number of distinct colours in a rectangle (a blank window has one).
    size_t DistinctColours(int x, int y, int w, int h) const;
};

/// Looks at the X screen every tenth of a second while `running` says so, until it shows at least
/// `enough` distinct colours or `attempts` looks were made; the most colours seen (a blank screen has one).
size_t WatchScreenColours(const std::string& display, const std::function<bool()>& running, size_t enough = 50, int attempts = 100);

/// Runs xwd on the whole screen of a display and reads its dump; false if either fails.
bool CaptureScreen(const std::string& display, XScreenshot& out, std::string& error);

}
