#pragma once
// Engine log with three levels. Messages go to stderr; tests can capture them and assert on them.
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel Level { LogLevel::Info };
    std::string Message;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template<class... A> static void Info(fmt::format_string<A...> f, A&&... a) { Info(std::string_view(fmt::format(f, std::forward<A>(a)...))); }
    template<class... A> static void Warning(fmt::format_string<A...> f, A&&... a) { Warning(std::string_view(fmt::format(f, std::forward<A>(a)...))); }
    template<class... A> static void Error(fmt::format_string<A...> f, A&&... a) { Error(std::string_view(fmt::format(f, std::forward<A>(a)...))); }

    /// Lowest level still printed to stderr (captured entries are kept whatever the level).
    static void SetPrintLevel(LogLevel level);
    /// Counts of errors logged since start-up; the headless runner reports it at exit.
    static int ErrorCount();
};

/// Collects every message logged while it lives (nestable); for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_Entries; }
    /// Whether some message of this level (or any level) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { m_Entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> m_Entries;
    LogCapture* m_Outer { nullptr };
};

}
