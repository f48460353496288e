/*
 * Forwards loading progress to one replaceable callback and drops the amounts while none is set.
 */
#include "shell/loading_progress.hpp"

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
