/*
 * Holds the two loading-bar receivers and forwards advances and jumps to them. Each sits in a
 * function-local static, so it can be used during start-up before other globals are ready.
 */
#include "shell/core/loading_progress.hpp"

#include <utility>

namespace {
LoadingProgressHook& hook() {
    static LoadingProgressHook current;
    return current;
}
} // namespace

void setLoadingProgressHook(LoadingProgressHook newHook) { hook() = std::move(newHook); }

void addLoadingProgress(float amount) {
    if (hook()) hook()(amount);
}

namespace {
LoadingBarHook& barHook() {
    static LoadingBarHook current;
    return current;
}
} // namespace

void setLoadingBarHook(LoadingBarHook newHook) { barHook() = std::move(newHook); }

void setLoadingBar(float percent) {
    if (barHook()) barHook()(percent);
}
