#pragma once
// Mouse state: position in window pixels, motion since last asked, the wheel as an
// accumulated position, and hits and held state of the three buttons.

#include <array>

union SDL_Event;

namespace platform {

/// Mouse position, motion, wheel and buttons, fed by mouse events.
/// Buttons are numbered 1 left, 2 right, 3 middle.
class Mouse {
  public:
    /// Number of buttons tracked; button numbers run 1..buttonCount.
    static constexpr int buttonCount = 3;

    /// Applies a motion, button or wheel event; other events are ignored.
    void handleEvent(const SDL_Event& event);

    /// Moves the pointer to (x, y) in window pixels; the motion counters gain the difference.
    void moveTo(int x, int y);

    /// Records a press of `button` (1..3): one more hit, held until released.
    void press(int button);

    /// Records the release of `button`.
    void release(int button);

    /// Turns the wheel by `notches` (positive away from the user).
    void scroll(int notches);

    /// Pointer x in window pixels.
    int x() const { return x_; }

    /// Pointer y in window pixels, down from the top.
    int y() const { return y_; }

    /// Wheel position: the notches turned since start or the last flush.
    int z() const { return z_; }

    /// Horizontal motion in window pixels since the last call or flush; restarts at 0.
    int xSpeed();

    /// Vertical motion in window pixels since the last call or flush; restarts at 0.
    int ySpeed();

    /// Presses of `button` since the last call for that button or the last flush; restarts
    /// at 0. Buttons outside 1..3 give 0.
    int hit(int button);

    /// Whether `button` is held now.
    bool down(int button) const;

    /// Forgets pending hits and motion and puts the wheel back to 0; held buttons stay held
    /// and the pointer stays where it is.
    void flush();

    /// Flushes and releases every button; the pointer goes to (0, 0).
    void reset();

  private:
    int x_ = 0;
    int y_ = 0;
    int z_ = 0;
    int xSpeed_ = 0;
    int ySpeed_ = 0;
    std::array<int, buttonCount + 1> hits_{};
    std::array<bool, buttonCount + 1> down_{};
};

} // namespace platform
