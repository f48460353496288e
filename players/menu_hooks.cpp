/*
 * Holds the single hook table, built on first use and shared by all callers.
 */
#include "players/menu_hooks.hpp"

PlayerMenuHooks& playerMenuHooks() {
    static PlayerMenuHooks hooks;
    return hooks;
}
