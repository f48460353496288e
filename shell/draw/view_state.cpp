/*
 * Hands out one shared view state, created on first use.
 */
#include "shell/draw/view_state.hpp"

ViewState& ViewState::current() {
    static ViewState state;
    return state;
}
