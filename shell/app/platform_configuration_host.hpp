#pragma once
// The configuration reader's host over the real platform: the screen's modes and the window
// through the 2D drawing layer and its OpenGL drawing extension, the sound system through the
// audio layer.

#include "shell/app/configuration_host.hpp"

/// The host installed by the program start. Master volume and music flag are kept here until
/// the sound properties take them over.
class PlatformConfigurationHost : public ConfigurationHost {
public:
    std::vector<DisplayMode> displayModes() override;
    DisplayMode desktopMode() override;
    /// Installs the OpenGL drawing extension with back buffer and alpha buffer as window flags.
    void selectGraphicsDriver() override;
    /// Opens the window through the installed 2D driver and makes it current.
    bool openWindow(int width, int height, int depth, int rate) override;
    void showSeriousMessage(const std::string& title, const std::string& text) override;
    void setVirtualResolution(float width, float height) override;
    void setDefaultImageFlags(int flags) override;
    /// Mask colour (255, 0, 255), alpha blending.
    void finishGraphicsSetup() override;

    bool openALAvailable() override;
    void selectAudioDriver(const std::string& name) override;
    void setMasterVolume(float volume) override;
    float masterVolume() override;
    void setMusicPlay(int on) override;
    int musicPlay() override;
};
