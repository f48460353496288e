#include "platform/quit_signals.hpp"

#include <csignal>

namespace platform {
namespace {

// Written by the handler only: the number of signals received, and whether the main loop has
// taken the request of the first one.
volatile std::sig_atomic_t g_signals = 0;
volatile std::sig_atomic_t g_taken = 0;

extern "C" void onQuitSignal(int signo) {
    if (g_signals > 0) {
        // The second signal: nothing waits for the quit fade any more.
        std::signal(signo, SIG_DFL);
        std::raise(signo);
        return;
    }
    g_signals = 1;
}

} // namespace

void installQuitSignals() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool takeQuitSignal() {
    if (g_signals == 0 || g_taken != 0) return false;
    g_taken = 1;
    return true;
}

} // namespace platform
