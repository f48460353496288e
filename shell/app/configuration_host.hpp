#pragma once
// What applying the configuration file needs from the platform: the screen's display modes and
// the window, the 2D layer's loading defaults, and the sound system. The start-up installs the
// implementation over the platform layer; tests install their own.

#include "shell/app/display_mode.hpp"

#include <string>
#include <vector>

/// The platform side of the configuration reader and writer.
class ConfigurationHost {
public:
    virtual ~ConfigurationHost() = default;

    /// Every display mode the screen offers.
    virtual std::vector<DisplayMode> displayModes() = 0;
    /// The desktop's size, colour depth and refresh rate.
    virtual DisplayMode desktopMode() = 0;
    /// Makes the 2D drawing extension's OpenGL driver current, with back buffer and alpha
    /// buffer as the default window flags. Called before any window is opened.
    virtual void selectGraphicsDriver() = 0;
    /// Opens the game window: full screen at exactly width x height, depth and rate when depth
    /// is not 0, otherwise a window of width x height. Returns whether a window is open.
    virtual bool openWindow(int width, int height, int depth, int rate) = 0;
    /// Shows text in a modal system message box marked as serious, titled title.
    virtual void showSeriousMessage(const std::string& title, const std::string& text) = 0;
    /// The virtual resolution the game draws in, in virtual pixels.
    virtual void setVirtualResolution(float width, float height) = 0;
    /// Default flags of images loaded from now on: 2 smooths them, 0 does not.
    virtual void setDefaultImageFlags(int flags) = 0;
    /// Mask colour (255, 0, 255) for images loaded from now on, alpha blending, and the
    /// graphics context kept for the tile drawing.
    virtual void finishGraphicsSetup() = 0;

    /// Whether the OpenAL driver can be enabled on this system.
    virtual bool openALAvailable() = 0;
    /// Selects the audio driver by name ("openal", "null"); the software mixer is the default.
    virtual void selectAudioDriver(const std::string& name) = 0;
    /// The sound system's master volume (0 to 1) and music flag (1 on, 0 off).
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() = 0;
    virtual void setMusicPlay(int on) = 0;
    virtual int musicPlay() = 0;
};

/// Installs the host used by the configuration reader and writer (not owned; it must outlive
/// their calls). nullptr removes it.
void setConfigurationHost(ConfigurationHost* host);

/// The installed host, or nullptr.
ConfigurationHost* configurationHost();
