/*
 * Translates a key code in two stages: letters, digits, keypad digits and function keys are
 * indexed by their distance from the first code of their range, and the rest are searched for in a
 * list of pairs. The tables are constant and no state is kept, so calls do not depend on each
 * other.
 */
#include "shell/gui/gui_keys.hpp"

#include "platform/input/key_codes.hpp"

#include <array>
#include <utility>

namespace {
using Scan = CEGUI::Key::Scan;
namespace key = platform::key;

// Letters A-Z and digits 0-9 in code order.
constexpr std::array<Scan, 26> kLetters{
    CEGUI::Key::A, CEGUI::Key::B, CEGUI::Key::C, CEGUI::Key::D, CEGUI::Key::E, CEGUI::Key::F, CEGUI::Key::G,
    CEGUI::Key::H, CEGUI::Key::I, CEGUI::Key::J, CEGUI::Key::K, CEGUI::Key::L, CEGUI::Key::M, CEGUI::Key::N,
    CEGUI::Key::O, CEGUI::Key::P, CEGUI::Key::Q, CEGUI::Key::R, CEGUI::Key::S, CEGUI::Key::T, CEGUI::Key::U,
    CEGUI::Key::V, CEGUI::Key::W, CEGUI::Key::X, CEGUI::Key::Y, CEGUI::Key::Z};
// Zero comes first to match the virtual codes, although CEGUI's own scan codes put Zero after
// Nine; that is why a table is used and not an added offset.
constexpr std::array<Scan, 10> kDigits{CEGUI::Key::Zero,  CEGUI::Key::One,  CEGUI::Key::Two, CEGUI::Key::Three,
                                       CEGUI::Key::Four,  CEGUI::Key::Five, CEGUI::Key::Six, CEGUI::Key::Seven,
                                       CEGUI::Key::Eight, CEGUI::Key::Nine};
// Kept apart from kDigits so that the GUI can tell a keypad digit from the same digit in the main
// row.
constexpr std::array<Scan, 10> kKeypad{CEGUI::Key::Numpad0, CEGUI::Key::Numpad1, CEGUI::Key::Numpad2,
                                       CEGUI::Key::Numpad3, CEGUI::Key::Numpad4, CEGUI::Key::Numpad5,
                                       CEGUI::Key::Numpad6, CEGUI::Key::Numpad7, CEGUI::Key::Numpad8,
                                       CEGUI::Key::Numpad9};
// CEGUI's codes for F11 and F12 do not follow on from F10, so these too need a table.
constexpr std::array<Scan, 12> kFunction{CEGUI::Key::F1, CEGUI::Key::F2, CEGUI::Key::F3,  CEGUI::Key::F4,
                                         CEGUI::Key::F5, CEGUI::Key::F6, CEGUI::Key::F7,  CEGUI::Key::F8,
                                         CEGUI::Key::F9, CEGUI::Key::F10, CEGUI::Key::F11, CEGUI::Key::F12};

// Shift, Control and Alt codes that name no side are reported as the left key. The size must equal
// the number of pairs: a smaller one does not compile, a larger one adds zero-filled pairs at the
// end.
constexpr std::array<std::pair<int, Scan>, 48> kOthers{{
    {key::Backspace, CEGUI::Key::Backspace},
    {key::Tab, CEGUI::Key::Tab},
    {key::Enter, CEGUI::Key::Return},
    {key::Shift, CEGUI::Key::LeftShift},
    {key::Control, CEGUI::Key::LeftControl},
    {key::Alt, CEGUI::Key::LeftAlt},
    {key::Pause, CEGUI::Key::Pause},
    {key::CapsLock, CEGUI::Key::Capital},
    {key::Escape, CEGUI::Key::Escape},
    {key::Space, CEGUI::Key::Space},
    {key::PageUp, CEGUI::Key::PageUp},
    {key::PageDown, CEGUI::Key::PageDown},
    {key::End, CEGUI::Key::End},
    {key::Home, CEGUI::Key::Home},
    {key::Left, CEGUI::Key::ArrowLeft},
    {key::Up, CEGUI::Key::ArrowUp},
    {key::Right, CEGUI::Key::ArrowRight},
    {key::Down, CEGUI::Key::ArrowDown},
    {key::PrintScreen, CEGUI::Key::SysRq},
    {key::Insert, CEGUI::Key::Insert},
    {key::Delete, CEGUI::Key::Delete},
    {key::LeftSystem, CEGUI::Key::LeftWindows},
    {key::RightSystem, CEGUI::Key::RightWindows},
    {key::Apps, CEGUI::Key::AppMenu},
    {key::KeypadMultiply, CEGUI::Key::Multiply},
    {key::KeypadAdd, CEGUI::Key::Add},
    {key::KeypadSubtract, CEGUI::Key::Subtract},
    {key::KeypadDecimal, CEGUI::Key::Decimal},
    {key::KeypadDivide, CEGUI::Key::Divide},
    {key::NumLock, CEGUI::Key::NumLock},
    {key::ScrollLock, CEGUI::Key::ScrollLock},
    {key::LeftShift, CEGUI::Key::LeftShift},
    {key::RightShift, CEGUI::Key::RightShift},
    {key::LeftControl, CEGUI::Key::LeftControl},
    {key::RightControl, CEGUI::Key::RightControl},
    {key::LeftAlt, CEGUI::Key::LeftAlt},
    {key::RightAlt, CEGUI::Key::RightAlt},
    {key::Semicolon, CEGUI::Key::Semicolon},
    {key::Equals, CEGUI::Key::Equals},
    {key::Comma, CEGUI::Key::Comma},
    {key::Minus, CEGUI::Key::Minus},
    {key::Period, CEGUI::Key::Period},
    {key::Slash, CEGUI::Key::Slash},
    {key::Tilde, CEGUI::Key::Grave},
    {key::LeftBracket, CEGUI::Key::LeftBracket},
    {key::Backslash, CEGUI::Key::Backslash},
    {key::RightBracket, CEGUI::Key::RightBracket},
    {key::Quote, CEGUI::Key::Apostrophe},
}};
} // namespace

CEGUI::Key::Scan guiScanCode(int virtualKey) {
    // The upper bound is exclusive and keeps the index within the table, which operator[] does not
    // check. For code 67, 67 - 65 = 2 gives kLetters[2], which is C.
    if (virtualKey >= key::LetterA && virtualKey < key::LetterA + 26) return kLetters[virtualKey - key::LetterA];
    if (virtualKey >= key::Digit0 && virtualKey < key::Digit0 + 10) return kDigits[virtualKey - key::Digit0];
    if (virtualKey >= key::Keypad0 && virtualKey < key::Keypad0 + 10) return kKeypad[virtualKey - key::Keypad0];
    // Here the upper bound is inclusive: code 115 gives index 3, F4, and 123 gives index 11, the
    // last entry.
    if (virtualKey >= key::F1 && virtualKey <= key::F12) return kFunction[virtualKey - key::F1];
    // Reached only by codes outside the four ranges, so a pair added for a code inside one would
    // have no effect. The first match wins.
    for (const auto& [code, scan] : kOthers)
        if (code == virtualKey) return scan;
    return CEGUI::Key::Unknown;
}
