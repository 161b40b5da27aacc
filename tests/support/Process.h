#pragma once
// Runs a program of ours (the game binary, a tool) from a test: arguments passed as they are (no
// shell), extra environment variables, output captured, bounded in time.
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int ExitCode { -1 };      ///< -1 when it was killed or did not start
    bool TimedOut { false };
    std::string Output;       ///< stdout and stderr together
};

/// Runs to the end, or kills it after `timeoutSeconds`.
ProcessResult RunProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
    double timeoutSeconds = 60);

/// A program running beside the test; killed when the object goes.
class BackgroundProcess {
public:
    /// With an `outputFile`, its stdout and stderr go there (for a test to read what it printed).
    BackgroundProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
        const std::string& outputFile = {});
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;
    bool Running();
    /// Waits for the end (bounded); the exit code, or -1.
    int Wait(double timeoutSeconds);

private:
    pid_t m_Pid { -1 };
    int m_Exit { -1 };
};

}
