#pragma once
// Engine log with three levels. Messages go to stderr; tests can capture them and assert on them.
// Threads: any thread may log (the game server's HTTP threads, the SQLite checkpoint thread, the frame
// loop); one lock orders the error count, the captures and the printed line, so lines never mix.
// Captures are made and ended on one thread (a test's), innermost first.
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
    static LogLevel PrintLevel();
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

    /// The messages so far. Read it once the threads that log have stopped; while they may still log,
    /// ask through Contains and Count, which take the log's lock.
    const std::vector<LogEntry>& Entries() const { return m_Entries; }
    /// Whether some message of this level (or any level) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    std::vector<LogEntry> m_Entries;
    LogCapture* m_Outer { nullptr };
};

}
