/*
 * Translates SDL's key, text and mouse button events into GuiInputEvent values and hands each to
 * the listener during event delivery. Other events, mouse motion and the wheel among them, are
 * dropped.
 */
#include "platform/input/gui_input_events.hpp"

#include "platform/events.hpp"
#include "platform/input/key_codes.hpp"

#include <SDL2/SDL.h>

#include <utility>

namespace platform {
namespace {
// SDL numbers the middle button 2 and the right one 3; here they are swapped. 0 marks a button the
// listener never hears of.
int buttonNumber(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
    }
}
} // namespace

// The listener moves into the registered closure, which keeps it alive. Held keys repeat as
// further KeyDown events.
int addGuiInputListener(GuiInputListener listener) {
    return addEventListener([listener = std::move(listener)](const SDL_Event& event) {
        GuiInputEvent out;
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind = event.type == SDL_KEYDOWN ? GuiInputEvent::Kind::KeyDown : GuiInputEvent::Kind::KeyUp;
            out.keyCode = keyCodeFromScancode(event.key.keysym.scancode);
            break;
        case SDL_TEXTINPUT:
            out.kind = GuiInputEvent::Kind::Text;
            out.text = event.text.text;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.kind =
                event.type == SDL_MOUSEBUTTONDOWN ? GuiInputEvent::Kind::MouseDown : GuiInputEvent::Kind::MouseUp;
            out.button = buttonNumber(event.button.button);
            if (out.button == 0) return;
            out.x = event.button.x;
            out.y = event.button.y;
            break;
        default:
            return;
        }
        listener(out);
    });
}

} // namespace platform
