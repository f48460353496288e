/*
 * Translates SDL scancodes to virtual key codes through a table indexed by scancode, and maps left
 * and right modifiers to their either-side code. The table is filled once at compile time and
 * never changes, so lookups depend on no start-up order. 0 stands for no code in both functions,
 * which lets callers test the result directly.
 */
#include "platform/input/key_codes.hpp"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Scancodes are physical positions, so the table follows the US layout the virtual codes
// were named after: the key left of Enter is the quote key (222) whatever its label.
constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> buildTable() {
    // Zero-filled, so a scancode not assigned below has no virtual code. Each code fits the 8-bit
    // entries because it is at most 255.
    std::array<std::uint8_t, SDL_NUM_SCANCODES> t{};
    // Both sides number the letters consecutively: B is i = 1 and gets 65 + 1 = 66.
    for (int i = 0; i < 26; ++i)
        t[SDL_SCANCODE_A + i] = static_cast<std::uint8_t>(key::LetterA + i);
    // SDL orders the digit row 1..9 then 0.
    for (int i = 0; i < 9; ++i)
        t[SDL_SCANCODE_1 + i] = static_cast<std::uint8_t>(key::Digit0 + 1 + i);
    // Key 1 got 48 + 1 = 49 and key 9 got 57 in the loop; 0 takes the remaining 48.
    t[SDL_SCANCODE_0] = key::Digit0;
    // The keypad likewise: 1..9 then 0.
    for (int i = 0; i < 9; ++i)
        t[SDL_SCANCODE_KP_1 + i] = static_cast<std::uint8_t>(key::Keypad0 + 1 + i);
    t[SDL_SCANCODE_KP_0] = key::Keypad0;
    // SDL's scancodes for F1-F12 and F13-F24 are two separate runs, while the virtual codes are
    // one, hence two loops.
    for (int i = 0; i < 12; ++i)
        t[SDL_SCANCODE_F1 + i] = static_cast<std::uint8_t>(key::F1 + i);
    // F13 becomes 123 + 1 = 124 and F24 becomes 135.
    for (int i = 0; i < 12; ++i)
        t[SDL_SCANCODE_F13 + i] = static_cast<std::uint8_t>(key::F12 + 1 + i);

    t[SDL_SCANCODE_BACKSPACE] = key::Backspace;
    t[SDL_SCANCODE_TAB] = key::Tab;
    t[SDL_SCANCODE_CLEAR] = key::Clear;
    // Three scancodes share code 13, so the game cannot tell the main Enter from the keypad's.
    t[SDL_SCANCODE_RETURN] = key::Enter;
    t[SDL_SCANCODE_RETURN2] = key::Enter;
    t[SDL_SCANCODE_KP_ENTER] = key::Enter;
    t[SDL_SCANCODE_PAUSE] = key::Pause;
    t[SDL_SCANCODE_CAPSLOCK] = key::CapsLock;
    t[SDL_SCANCODE_ESCAPE] = key::Escape;
    t[SDL_SCANCODE_SPACE] = key::Space;
    t[SDL_SCANCODE_PAGEUP] = key::PageUp;
    t[SDL_SCANCODE_PAGEDOWN] = key::PageDown;
    t[SDL_SCANCODE_END] = key::End;
    t[SDL_SCANCODE_HOME] = key::Home;
    t[SDL_SCANCODE_LEFT] = key::Left;
    t[SDL_SCANCODE_UP] = key::Up;
    t[SDL_SCANCODE_RIGHT] = key::Right;
    t[SDL_SCANCODE_DOWN] = key::Down;
    t[SDL_SCANCODE_SELECT] = key::Select;
    t[SDL_SCANCODE_EXECUTE] = key::Execute;
    t[SDL_SCANCODE_PRINTSCREEN] = key::PrintScreen;
    t[SDL_SCANCODE_INSERT] = key::Insert;
    t[SDL_SCANCODE_DELETE] = key::Delete;
    t[SDL_SCANCODE_HELP] = key::Help;
    t[SDL_SCANCODE_LGUI] = key::LeftSystem;
    t[SDL_SCANCODE_RGUI] = key::RightSystem;
    t[SDL_SCANCODE_APPLICATION] = key::Apps;
    // Scancodes do not depend on Num Lock, so the keypad keys keep their keypad codes whether it
    // is on or off.
    t[SDL_SCANCODE_KP_MULTIPLY] = key::KeypadMultiply;
    t[SDL_SCANCODE_KP_PLUS] = key::KeypadAdd;
    t[SDL_SCANCODE_KP_MINUS] = key::KeypadSubtract;
    t[SDL_SCANCODE_KP_PERIOD] = key::KeypadDecimal;
    t[SDL_SCANCODE_KP_DIVIDE] = key::KeypadDivide;
    t[SDL_SCANCODE_NUMLOCKCLEAR] = key::NumLock;
    t[SDL_SCANCODE_SCROLLLOCK] = key::ScrollLock;
    // Modifiers are entered by side only; 16, 17 and 18 never come out of this table and are
    // derived with `genericModifierCode`.
    t[SDL_SCANCODE_LSHIFT] = key::LeftShift;
    t[SDL_SCANCODE_RSHIFT] = key::RightShift;
    t[SDL_SCANCODE_LCTRL] = key::LeftControl;
    t[SDL_SCANCODE_RCTRL] = key::RightControl;
    t[SDL_SCANCODE_LALT] = key::LeftAlt;
    t[SDL_SCANCODE_RALT] = key::RightAlt;
    t[SDL_SCANCODE_SEMICOLON] = key::Semicolon;
    t[SDL_SCANCODE_EQUALS] = key::Equals;
    t[SDL_SCANCODE_COMMA] = key::Comma;
    t[SDL_SCANCODE_MINUS] = key::Minus;
    t[SDL_SCANCODE_PERIOD] = key::Period;
    t[SDL_SCANCODE_SLASH] = key::Slash;
    t[SDL_SCANCODE_GRAVE] = key::Tilde;
    t[SDL_SCANCODE_LEFTBRACKET] = key::LeftBracket;
    t[SDL_SCANCODE_BACKSLASH] = key::Backslash;
    // ISO keyboards report the key at the backslash position under this scancode.
    t[SDL_SCANCODE_NONUSHASH] = key::Backslash;
    t[SDL_SCANCODE_RIGHTBRACKET] = key::RightBracket;
    t[SDL_SCANCODE_APOSTROPHE] = key::Quote;
    t[SDL_SCANCODE_NONUSBACKSLASH] = key::ExtraBackslash;
    return t;
}

constexpr auto scancodeTable = buildTable();

} // namespace

int keyCodeFromScancode(int scancode) {
    // The range check keeps the index inside the table; an unknown scancode is treated like a key
    // without a code.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return scancodeTable[static_cast<std::size_t>(scancode)];
}

int genericModifierCode(int code) {
    switch (code) {
    case key::LeftShift:
    case key::RightShift:
        return key::Shift;
    case key::LeftControl:
    case key::RightControl:
        return key::Control;
    case key::LeftAlt:
    case key::RightAlt:
        return key::Alt;
    // The generic codes land here too: 16 gives 0, not 16.
    default:
        return 0;
    }
}

} // namespace platform
