#pragma once
// The game's virtual key codes (Windows-style: 37-40 arrows, 65-90 letters, 112-123 F1-F12)
// and their mapping from SDL's physical scancodes.

namespace platform {

/// Named virtual key codes the game uses; every code lies in 1..255.
namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Clear = 12;
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;   ///< Either shift key.
inline constexpr int Control = 17; ///< Either control key.
inline constexpr int Alt = 18;     ///< Either alt key.
inline constexpr int Pause = 19;
inline constexpr int CapsLock = 20;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Select = 41;
inline constexpr int Execute = 43;
inline constexpr int PrintScreen = 44;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Help = 47;
inline constexpr int Digit0 = 48;  ///< Digits 0-9 are 48-57.
inline constexpr int LetterA = 65; ///< Letters A-Z are 65-90.
inline constexpr int LeftSystem = 91;
inline constexpr int RightSystem = 92;
inline constexpr int Apps = 93;
inline constexpr int Keypad0 = 96; ///< Keypad digits 0-9 are 96-105.
inline constexpr int KeypadMultiply = 106;
inline constexpr int KeypadAdd = 107;
inline constexpr int KeypadSubtract = 109;
inline constexpr int KeypadDecimal = 110;
inline constexpr int KeypadDivide = 111;
inline constexpr int F1 = 112; ///< F1-F24 are 112-135.
inline constexpr int F2 = 113;
inline constexpr int F3 = 114;
inline constexpr int F4 = 115;
inline constexpr int F5 = 116;
inline constexpr int F6 = 117;
inline constexpr int F7 = 118;
inline constexpr int F8 = 119;
inline constexpr int F9 = 120;
inline constexpr int F10 = 121;
inline constexpr int F11 = 122;
inline constexpr int F12 = 123;
inline constexpr int NumLock = 144;
inline constexpr int ScrollLock = 145;
inline constexpr int LeftShift = 160;
inline constexpr int RightShift = 161;
inline constexpr int LeftControl = 162;
inline constexpr int RightControl = 163;
inline constexpr int LeftAlt = 164;
inline constexpr int RightAlt = 165;
inline constexpr int Semicolon = 186;
inline constexpr int Equals = 187;
inline constexpr int Comma = 188;
inline constexpr int Minus = 189;
inline constexpr int Period = 190;
inline constexpr int Slash = 191;
inline constexpr int Tilde = 192; ///< The key left of 1 (grave accent and tilde).
inline constexpr int LeftBracket = 219;
inline constexpr int Backslash = 220;
inline constexpr int RightBracket = 221;
inline constexpr int Quote = 222;
inline constexpr int ExtraBackslash = 226; ///< The extra key beside left shift on ISO keyboards.
} // namespace key

/// Number of distinct virtual key codes; every code is below it.
inline constexpr int keyCodeCount = 256;

/// The virtual key code of an SDL scancode, or 0 when the key has none.
int keyCodeFromScancode(int scancode);

/// The either-side code of a left or right modifier code (160/161 -> 16, 162/163 -> 17,
/// 164/165 -> 18); 0 for every other code.
int genericModifierCode(int code);

} // namespace platform
