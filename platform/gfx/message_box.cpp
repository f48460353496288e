#include "platform/gfx/message_box.hpp"

#include "platform/log.hpp"

#include <SDL2/SDL.h>

namespace platform {

void showSeriousMessage(const std::string& title, const std::string& text) {
    // The box needs no initialised video layer; it fails only without a display.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0) {
        logLine(LogLevel::Error, title + ": " + text);
    }
}

} // namespace platform
