/*
 * Forwards display, window and audio requests to the platform layer and to T_Audio, converting
 * types where the two sides differ. The methods here keep no state of their own: settings go
 * straight through, and queries are answered afresh on each call.
 */
#include "shell/app/platform_configuration_host.hpp"

#include "entities/properties/audio_property.hpp"

#include "platform/audio/audio.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/message_box.hpp"
#include "platform/gfx/window.hpp"
#include "shell/draw/gl_extended2d_driver.hpp"

std::vector<DisplayMode> PlatformConfigurationHost::displayModes() {
    std::vector<DisplayMode> modes;
    // The platform's DisplayMode and the one returned here are separate types, so each mode is
    // copied field by field in the order width, height, depth, hz: 1920 by 1080 at 32 bits and 60
    // Hz becomes {1920, 1080, 32, 60}. The platform's order of modes is kept, and an empty list
    // stays empty.
    for (const platform::DisplayMode& m : platform::displayModes())
        modes.push_back(DisplayMode{m.width, m.height, m.depth, m.hz});
    return modes;
}

DisplayMode PlatformConfigurationHost::desktopMode() {
    const platform::DisplayMode m = platform::desktopMode();
    return DisplayMode{m.width, m.height, m.depth, m.hz};
}

void PlatformConfigurationHost::selectGraphicsDriver() {
    // The driver is asked for a back buffer, which mainLoop draws into before flipping, and an
    // alpha buffer.
    platform::setGraphicsDriver(getGLDriverExtension(), platform::GRAPHICS_BACKBUFFER | platform::GRAPHICS_ALPHABUFFER);
}

bool PlatformConfigurationHost::openWindow(int width, int height, int depth, int rate) {
    // A null result from openGraphics is reported as false; the handle itself is not passed on.
    return platform::openGraphics(width, height, depth, rate, -1) != nullptr;
}

void PlatformConfigurationHost::showSeriousMessage(const std::string& title, const std::string& text) {
    platform::showSeriousMessage(title, text);
}

void PlatformConfigurationHost::setVirtualResolution(float width, float height) {
    platform::setVirtualResolution(width, height);
}

void PlatformConfigurationHost::setDefaultImageFlags(int flags) { platform::setAutoImageFlags(flags); }

void PlatformConfigurationHost::finishGraphicsSetup() {
    platform::setMaskColor(255, 0, 255);
    // The same blend mode that mainLoop restores in each frame before the GUI is drawn.
    platform::setBlend(platform::ALPHABLEND);
}

bool PlatformConfigurationHost::openALAvailable() { return platform::canEnableOpenAl(); }

void PlatformConfigurationHost::selectAudioDriver(const std::string& name) { platform::setAudioDriver(name); }

// The volume is set on T_Audio, not on the platform's audio layer, and masterVolume reads it back
// from there.
void PlatformConfigurationHost::setMasterVolume(float volume) { T_Audio::SetMasterVolume(volume); }

float PlatformConfigurationHost::masterVolume() { return T_Audio::GetMasterVolume(); }

void PlatformConfigurationHost::setMusicPlay(int on) { T_Audio::SetMusicPlay(on); }

int PlatformConfigurationHost::musicPlay() { return T_Audio::GetMusicPlay(); }
