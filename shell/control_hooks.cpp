/*
 * Keeps one set of hooks, built on first use.
 */
#include "shell/control_hooks.hpp"

ControlHooks& controlHooks() {
    static ControlHooks hooks;
    return hooks;
}
