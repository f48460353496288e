/*
 * Gives each caller the same hook table, built on first use.
 */
#include "shell/level_hooks.hpp"

LevelHooks& levelHooks() {
    static LevelHooks hooks;
    return hooks;
}
