#pragma once
// Screenshots: the file name rule of the game and the hand-over to the 2D driver, which grabs
// the frame and writes the PNG file.

#include <functional>
#include <string>

/// Grabs the rectangle (x, y, width, height) of the current frame in window pixels (a width
/// or height of 0 means the window's), converts it to 24-bit colour and saves it as PNG at
/// path. Returns false when nothing could be written.
using ScreenshotWriter = std::function<bool(const std::string& path, int x, int y, int width, int height)>;

/// Installs the writer used by saveScreenshot; an empty writer makes saveScreenshot write
/// nothing. The 2D layer installs it once its window is open.
void setScreenshotWriter(ScreenshotWriter writer);

/// The file a screenshot goes to: prefix + ".png" when numbered is 0 (an existing file is
/// overwritten); otherwise prefix + the first number from 0 up, at least three digits, for
/// which no file or folder exists, + ".png" (kelvoran000.png, kelvoran001.png, ...).
std::string screenshotFileName(const std::string& prefix, int numbered);

/// Saves a screenshot of the rectangle under screenshotFileName(prefix, numbered) through the
/// installed writer. A failed save leaves no file and reports nothing. Returns 0.
int saveScreenshot(const std::string& prefix, int numbered, int x, int y, int width, int height);
