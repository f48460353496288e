#pragma once
// The texts and colours of the HUD and the win box, as plain functions: the stroke pad text,
// the clock texts of the timer label and of the win box, and the team colours.

#include <string>

/// Pad text: count + "/" + par below 100 strokes, the count alone from 100 on.
std::string padText(int count, int par);

/// Timer label: "MM : SS : cc" for `ms` milliseconds (cc the hundreds and tens of the
/// milliseconds); each part zero-padded, so 65432 ms is "01 : 05 : 43" and 50 ms "00 : 00 : 05".
std::string timerText(float ms);

/// Win box clock: "MM : SS : mmm" (mmm the milliseconds, three digits; "000" with
/// `zeroMilliseconds`), each part zero-padded.
std::string clockText(float ms, bool zeroMilliseconds);

/// "TextColours" of a team's label and of the win box headline: 1 red (and any other value),
/// 2 blue, 3 green, 4 purple.
const char* teamTextColours(int team);
/// "ImageColours" of a team's stroke pad.
const char* teamPadColours(int team);
/// "TextColours" of the lost game headline.
inline constexpr const char* kGameOverColours = "tl:FF000000 tr:FF000000 bl:FF333333 br:FF333333";
