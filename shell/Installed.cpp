#include "shell/Installed.h"

namespace game {

namespace {
std::size_t g_InstalledCount = 0;
}

std::size_t InstalledCount() { return g_InstalledCount; }

void installed_detail::Count(int change) { g_InstalledCount += change; }

}
