#include "engine/core/Log.h"
#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Guards the capture chain and what the captures hold, and keeps a printed line whole.
std::mutex g_Lock;
LogCapture* g_Capture = nullptr;
std::atomic<LogLevel> g_PrintLevel { LogLevel::Info };
std::atomic<int> g_ErrorCount { 0 };

const char* Prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    }
    return "";
}
}

void Log::Write(LogLevel level, std::string_view message)
{
    if (level == LogLevel::Error)
        ++g_ErrorCount;
    std::lock_guard<std::mutex> lock(g_Lock);
    for (LogCapture* c = g_Capture; c; c = c->m_Outer)
        c->m_Entries.push_back({ level, std::string(message) });
    if (level >= g_PrintLevel)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
}

void Log::SetPrintLevel(LogLevel level) { g_PrintLevel = level; }
LogLevel Log::PrintLevel() { return g_PrintLevel; }
int Log::ErrorCount() { return g_ErrorCount; }

LogCapture::LogCapture()
{
    std::lock_guard<std::mutex> lock(g_Lock);
    m_Outer = g_Capture;
    g_Capture = this;
}

LogCapture::~LogCapture()
{
    // Captures end in reverse order of creation; anything else is a test bug.
    std::lock_guard<std::mutex> lock(g_Lock);
    g_Capture = m_Outer;
}

void LogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(g_Lock);
    m_Entries.clear();
}

bool LogCapture::Contains(std::string_view text) const
{
    std::lock_guard<std::mutex> lock(g_Lock);
    for (auto& e : m_Entries)
        if (e.Message.find(text) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    std::lock_guard<std::mutex> lock(g_Lock);
    for (auto& e : m_Entries)
        if (e.Level == level && e.Message.find(text) != std::string::npos)
            return true;
    return false;
}

int LogCapture::Count(LogLevel level) const
{
    std::lock_guard<std::mutex> lock(g_Lock);
    int n = 0;
    for (auto& e : m_Entries)
        n += e.Level == level;
    return n;
}

}
