#pragma once
// Child processes for the end-to-end tests, started without a shell: the game itself and the
// X tools (xdotool, xwininfo, xprop), each bounded in time.

#include <string>
#include <vector>

/// A started program. The destructor kills it when it still runs.
class GameProcess {
public:
    /// Starts program (found on PATH when it has no slash) with args in folder; its standard
    /// output and error go to the files outPath and errPath.
    GameProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                const std::string& outPath, const std::string& errPath);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return m_pid > 0; }
    /// Waits up to timeoutMs for the end; true when it ended. exitCode() is then its exit code
    /// (128 + signal when a signal ended it).
    bool waitForExit(int timeoutMs);
    /// Whether it still runs.
    bool running();
    int exitCode() const { return m_exitCode; }
    /// Sends the signal signo to it while it runs; false when it has ended.
    bool sendSignal(int signo);

  private:
    int m_pid = -1;
    int m_exitCode = -1;
    bool m_ended = false;
};

/// Runs a tool to its end (at most timeoutMs) and returns its standard output; empty when it
/// failed or took too long.
std::string runTool(const std::vector<std::string>& args, int timeoutMs = 10000);

/// Milliseconds of a steady clock.
long long nowMs();
