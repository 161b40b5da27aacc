/*
 * Runs child programs for tests and collects what they leave behind. Spawn is the shared way in:
 * it builds the argument and environment arrays, points stdout and stderr at a descriptor or at
 * /dev/null, and gives back a pid or -1. RunProcess reads the child through a pipe until the
 * output ends or the deadline passes, then reaps it. BackgroundProcess keeps the pid and asks
 * about it without blocking; once the child is reaped, m_Pid goes back to -1, so nothing waits for
 * or signals that pid again.
 */
#include "support/Process.h"
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

// Leaves out inherited entries that `extra` names, then adds the new ones, so an old value cannot
// hide the override: with TZ=UTC inherited and TZ set in `extra`, just the second is passed on.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (!extra.count(name))
            env.push_back(entry);
    }
    for (auto& [k, v] : extra)
        env.push_back(k + "=" + v);
    return env;
}

pid_t Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& extra, int outFd)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // envp will hold pointers into these strings, so the vector must stay unchanged and alive
    // until the spawn call returns.
    auto envStrings = MergedEnvironment(extra);
    std::vector<char*> envp;
    for (auto& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outFd, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}

ProcessResult RunProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, double timeoutSeconds)
{
    ProcessResult result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    pid_t pid = Spawn(args, env, fds[1]);
    // The child has its own copy of the write end. Were this one left open, read would not report
    // the end of the output after the child exits.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        result.Output = "could not start " + args.front();
        return result;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    char buffer[4096];
    for (;;) {
        pollfd p { fds[0], POLLIN, 0 };
        // Worked out anew each round, so a child that keeps printing cannot stretch the total
        // time. Less than a whole millisecond left counts as timed out.
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        if (left <= 0) {
            result.TimedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        if (poll(&p, 1, left) > 0) {
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            result.Output.append(buffer, size_t(n));
        }
    }
    close(fds[0]);
    int status = 0;
    // Reaps the child after a kill as well as after a normal end, so no zombie stays behind.
    waitpid(pid, &status, 0);
    if (!result.TimedOut && WIFEXITED(status))
        result.ExitCode = WEXITSTATUS(status);
    return result;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
    const std::string& outputFile)
{
    const int out = outputFile.empty() ? -1 : open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    m_Pid = Spawn(args, env, out);
    if (out >= 0)
        close(out);
}

BackgroundProcess::~BackgroundProcess()
{
    // Running() reaps a child that has already ended, so the signal goes out just for one that
    // still holds its pid.
    if (m_Pid > 0 && Running()) {
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
    }
}

bool BackgroundProcess::Running()
{
    if (m_Pid <= 0)
        return false;
    int status = 0;
    // The system hands out an exit status once, so it is stored here for Wait. An end by signal is
    // stored as -1.
    if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
        m_Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_Pid = -1;
        return false;
    }
    return true;
}

int BackgroundProcess::Wait(double timeoutSeconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Asks once more, which catches an exit during the last sleep. The answer is also -1 for a
    // program that never started.
    return Running() ? -1 : m_Exit;
}

}
