#pragma once
// Keyboard state by virtual key code: presses counted since each key was last asked, and
// which keys are held now.

#include "platform/input/key_codes.hpp"

#include <array>

union SDL_Event;

namespace platform {

/// Hits and held state of every virtual key code, fed by key events.
class Keyboard {
  public:
    /// Applies a key press or release event (SDL scancode mapped to its virtual code); other
    /// events, keys without a code and auto-repeated presses are ignored.
    void handleEvent(const SDL_Event& event);

    /// Records a press of `code` (1..255): one more hit, held until released. A left or right
    /// modifier also counts as a hit of its either-side code (16, 17, 18).
    void press(int code);

    /// Records the release of `code`.
    void release(int code);

    /// Presses of `code` since the last call for that code or the last flush; the count
    /// restarts at 0. Codes outside 1..255 give 0.
    int hit(int code);

    /// Whether `code` is held now; 16, 17 and 18 are held while either side's key is.
    bool down(int code) const;

    /// Forgets every pending hit; held keys stay held.
    void flush();

    /// Releases every key and forgets every hit.
    void reset();

  private:
    std::array<int, keyCodeCount> hits_{};
    std::array<bool, keyCodeCount> down_{};
};

} // namespace platform
