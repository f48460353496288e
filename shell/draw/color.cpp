/*
 * Copies colour, alpha and blend mode between a record and the platform's drawing state. `Set`
 * limits what it stores, while `backup` takes the current state as it is and `applyBackup` puts it
 * back. The static functions set parts of the state directly and touch no record.
 */
#include "shell/draw/color.hpp"

#include "platform/gfx/draw2d.hpp"

#include <algorithm>

TColor TColor::Create(int red, int green, int blue, float alpha, int blend) {
    TColor color;
    color.Set(red, green, blue, alpha, blend);
    return color;
}

TColor& TColor::Set(int r, int g, int b, float a, int mode) {
    red = std::clamp(r, 0, 255);
    green = std::clamp(g, 0, 255);
    blue = std::clamp(b, 0, 255);
    // Written so that a value that is not a number also ends at 0.
    alpha = a > 1.0f ? 1.0f : (a >= 0.0f ? a : 0.0f);
    // An out-of-range mode moves to the nearest end: 0 becomes 1 and 9 becomes 6.
    blend = std::clamp(mode, 1, 6);
    return *this;
}

TColor& TColor::backup() {
    platform::getColor(red, green, blue);
    alpha = platform::getAlpha();
    blend = platform::getBlend();
    return *this;
}

// The record is left unchanged, so one backup can be applied several times. A new `backup`
// overwrites it.
TColor& TColor::applyBackup() {
    platform::setColor(red, green, blue);
    platform::setAlpha(alpha);
    platform::setBlend(blend);
    return *this;
}

int TColor::applyBARGB(int blend, float alpha, int red, int green, int blue) {
    platform::setColor(red, green, blue);
    platform::setAlpha(alpha);
    platform::setBlend(blend);
    return 0;
}

int TColor::applyRGB(int red, int green, int blue) {
    platform::setColor(red, green, blue);
    return 0;
}

int TColor::applyBRGB(int blend, int red, int green, int blue) {
    platform::setColor(red, green, blue);
    platform::setBlend(blend);
    return 0;
}

int TColor::applyARGB(float alpha, int red, int green, int blue) {
    platform::setColor(red, green, blue);
    platform::setAlpha(alpha);
    return 0;
}

int TColor::applyAB(int blend, float alpha) {
    platform::setAlpha(alpha);
    platform::setBlend(blend);
    return 0;
}
