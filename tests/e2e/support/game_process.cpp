/*
 * Starts child processes with posix_spawnp, without a shell, and bounds every wait by the clock of
 * nowMs(). A GameProcess writes its output to files and is polled: running() collects the exit
 * status without blocking, and sendSignal() and waitForExit() both go through it. runTool()
 * instead reads a tool's output through a pipe and returns only once the tool has been reaped.
 */
#include "game_process.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {
// The pointers refer to the characters of program and args, so both must outlive the spawn call.
// The closing null marks the end of the list for exec.
std::vector<char*> argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> out;
    out.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// Follows the shell's convention: exit(3) gives 3, and an end by SIGTERM (15) gives 128 + 15 =
// 143.
int decode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}
} // namespace

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                         const std::string& outPath, const std::string& errPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so relative outPath and errPath are resolved
    // before the child changes its directory.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    auto args0 = argv(program, args);
    pid_t pid = -1;
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, args0.data(), environ) == 0) m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
    if (m_pid > 0 && !m_ended) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

bool GameProcess::running() {
    if (m_pid <= 0 || m_ended) return false;
    int status = 0;
    // A child's status can be collected only once, so the result is kept in m_ended and m_exitCode
    // and later calls never wait on this pid again.
    const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
        m_ended = true;
        m_exitCode = decode(status);
        return false;
    }
    return true;
}

bool GameProcess::sendSignal(int signo) {
    if (!running()) return false;
    return ::kill(m_pid, signo) == 0;
}

bool GameProcess::waitForExit(int timeoutMs) {
    const long long end = nowMs() + timeoutMs;
    while (running()) {
        if (nowMs() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After a failed start running() is false at once and m_ended is still false, so the answer is
    // false without waiting.
    return m_ended;
}

std::string runTool(const std::vector<std::string>& args, int timeoutMs) {
    if (args.empty()) return {};
    int fds[2];
    if (::pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> rest(args.begin() + 1, args.end());
    auto args0 = argv(args[0], rest);
    pid_t pid = -1;
    const bool ok = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, args0.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    if (ok) {
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        const long long end = nowMs() + timeoutMs;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n > 0) {
                out.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            // The end of the output shows only when no write end is open, which is why the parent
            // closes its own copy before reading.
            if (n == 0) break;
            if (nowMs() > end) {
                ::kill(pid, SIGKILL);
                out.clear();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (decode(status) != 0) out.clear();
    }
    ::close(fds[0]);
    return out;
}
