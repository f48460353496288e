/*
 * Turns SDL mouse events into state that a caller can poll. Events pass through handleEvent, which
 * translates SDL's button numbers and wheel direction before calling moveTo, press, release or
 * scroll. Motion and hit counts are cleared by the call that reads them, so a second reader gets
 * 0, while position, wheel and held state can be read repeatedly.
 */
#include "platform/input/mouse.hpp"

#include <SDL2/SDL_events.h>

namespace platform {
namespace {
bool validButton(int button) {
    // The button arrays have buttonCount + 1 elements, so a valid number indexes them directly and
    // element 0 stays unused.
    return button >= 1 && button <= Mouse::buttonCount;
}

// SDL numbers the middle button 2 and the right one 3; the game has right 2, middle 3.
int buttonFromSdl(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}
} // namespace

void Mouse::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        moveTo(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        moveTo(event.button.x, event.button.y);
        // Further buttons become 0, which press and release ignore, though the pointer has already
        // moved.
        const int button = buttonFromSdl(event.button.button);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            press(button);
        } else {
            release(button);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        const int notches = event.wheel.y;
        scroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        break;
    }
    default:
        break;
    }
}

void Mouse::moveTo(int x, int y) {
    // The differences need the old position, so it is overwritten last. Moving x from 10 to 15 to
    // 12 adds 5, then -3, leaving 2.
    xSpeed_ += x - x_;
    ySpeed_ += y - y_;
    x_ = x;
    y_ = y;
}

void Mouse::press(int button) {
    if (!validButton(button)) return;
    ++hits_[button];
    down_[button] = true;
}

void Mouse::release(int button) {
    if (validButton(button)) down_[button] = false;
}

void Mouse::scroll(int notches) {
    z_ += notches;
}

int Mouse::xSpeed() {
    const int speed = xSpeed_;
    xSpeed_ = 0;
    return speed;
}

int Mouse::ySpeed() {
    const int speed = ySpeed_;
    ySpeed_ = 0;
    return speed;
}

int Mouse::hit(int button) {
    if (!validButton(button)) return 0;
    const int count = hits_[button];
    hits_[button] = 0;
    return count;
}

bool Mouse::down(int button) const {
    return validButton(button) && down_[button];
}

void Mouse::flush() {
    hits_.fill(0);
    z_ = 0;
    xSpeed_ = 0;
    ySpeed_ = 0;
}

void Mouse::reset() {
    flush();
    down_.fill(false);
    x_ = 0;
    y_ = 0;
}

} // namespace platform
