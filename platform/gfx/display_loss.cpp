/*
 * Holds the action to run when Xlib reports a lost display, and the handler that runs it and ends
 * the process.
 */
#include "platform/gfx/display_loss.hpp"

#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>
#include <utility>

namespace platform {
namespace {

std::function<void()>& lostAction() {
    static std::function<void()> action;
    return action;
}

int onDisplayLost(Display*) {
    // Once only: the action itself might touch the display again.
    static bool ending = false;
    if (!ending) {
        ending = true;
        if (lostAction()) lostAction()();
    }
    // _exit does not flush C streams, so output still buffered would be lost without this.
    std::fflush(nullptr);
    ::_exit(kDisplayLostExitCode);
}

} // namespace

void setDisplayLostAction(std::function<void()> action) {
    lostAction() = std::move(action);
}

void installDisplayLossHandler() {
    XSetIOErrorHandler(&onDisplayLost);
}

} // namespace platform
