#pragma once
// The game's input polling: keyboard, mouse and joysticks as one process-wide state fed by
// the window's event pump. Everything here runs on the program thread; what it reports is
// the state after the events pumped so far.

#include "platform/input/joy_axis.hpp"
#include "platform/input/key_codes.hpp"

union SDL_Event;

namespace platform {

class Keyboard;
class Mouse;
class Joysticks;

/// Starts input polling: registers with the event pump and opens the joysticks present
/// (their number is fixed from here on). Later calls do nothing until `shutdownInput`.
void initInput();

/// Leaves the event pump, closes the joysticks and clears every input state.
void shutdownInput();

/// Applies one platform event to the input state; this is the pump's listener, and tests
/// hand it synthetic events.
void handleInputEvent(const SDL_Event& event);

/// Releases every key and button, forgets every hit, puts the wheel, the motion and the
/// pointer back to 0 and removes every joystick port (tests start from here).
void resetInput();

/// The process-wide keyboard state (tests press and release keys on it directly).
Keyboard& keyboard();

/// The process-wide mouse state.
Mouse& mouse();

/// The process-wide joystick ports (tests add ports and set their readings on it).
Joysticks& joysticks();

/// Presses of virtual key `code` since it was last asked or since the last flush; asking
/// restarts the count at 0.
int keyHit(int code);

/// Whether virtual key `code` is held now (16, 17, 18: either side's key).
bool keyDown(int code);

/// Forgets every pending key hit.
void flushKeys();

/// Pumps events until a key with a virtual code is pressed and returns that code; the
/// press is taken, so it is no longer pending as a hit. Returns 0 when a quit request
/// arrives first (so the program can still be closed).
int waitKey();

/// Pointer x in window pixels.
int mouseX();

/// Pointer y in window pixels, down from the top.
int mouseY();

/// Wheel position: notches turned away from the user since start or the last mouse flush.
int mouseZ();

/// Horizontal pointer motion in window pixels since the last call or mouse flush.
int mouseXSpeed();

/// Vertical pointer motion in window pixels since the last call or mouse flush.
int mouseYSpeed();

/// Presses of mouse `button` (1 left, 2 right, 3 middle) since it was last asked or since
/// the last mouse flush; asking restarts the count at 0.
int mouseHit(int button);

/// Whether mouse `button` (1 left, 2 right, 3 middle) is held now.
bool mouseDown(int button);

/// Forgets pending mouse hits and motion and puts the wheel back to 0.
void flushMouse();

/// Number of joysticks found at start-up.
int joyCount();

/// Whether the joystick on `port` has a hat.
bool joyHasHat(int port);

/// Whether the joystick on `port` has `axis`.
bool joyHasAxis(int port, JoyAxis axis);

/// Value of `axis` on `port`, -1..1 (0 for a missing port).
float joyAxis(int port, JoyAxis axis);

/// Hat of `port`: -1 centred (or no hat), else 0 (up) to 0.875 clockwise in eighths.
float joyHat(int port);

/// Whether `button` (0..31) of the joystick on `port` is held.
bool joyDown(int port, int button);

/// Presses of `button` (0..31) of `port` since it was last asked or the last joystick
/// flush; asking restarts the count at 0.
int joyHit(int port, int button);

/// Forgets every pending joystick button hit.
void flushJoys();

} // namespace platform
