#pragma once
// A colour setting of the drawing state: colour, alpha and blend mode, kept by entities and
// properties, used to save and restore the drawing state around a drawing routine.

/// Colour (channels 0..255), alpha (0..1) and blend mode (1..6) of the drawing layer.
class TColor {
public:
    int red = 255;
    int green = 255;
    int blue = 255;
    float alpha = 1.0f;
    int blend = 3;

    /// A new record holding the values through `Set`.
    static TColor Create(int red, int green, int blue, float alpha, int blend);
    /// Stores the values clamped: channels to 0..255, alpha to 0..1 (not a number: 0), blend to
    /// 1..6. Returns this record.
    TColor& Set(int red, int green, int blue, float alpha, int blend);
    /// Reads the drawing layer's colour, alpha and blend mode into this record.
    TColor& backup();
    /// Sets the drawing layer's colour, then alpha, then blend mode from this record.
    TColor& applyBackup();

    /// Sets colour, alpha and blend mode (in that order), unclamped. Returns 0.
    static int applyBARGB(int blend, float alpha, int red, int green, int blue);
    /// Sets the colour, unclamped. Returns 0.
    static int applyRGB(int red, int green, int blue);
    /// Sets colour and blend mode (in that order), unclamped. Returns 0.
    static int applyBRGB(int blend, int red, int green, int blue);
    /// Sets colour and alpha (in that order), unclamped. Returns 0.
    static int applyARGB(float alpha, int red, int green, int blue);
    /// Sets alpha and blend mode (in that order), unclamped. Returns 0.
    static int applyAB(int blend, float alpha);
};
