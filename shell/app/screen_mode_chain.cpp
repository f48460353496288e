#include "shell/app/screen_mode_chain.hpp"

#include "shell/app/configuration_host.hpp"
#include "shell/core/program_settings.hpp"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<int, int>, 3> kStandardSizes{{{1024, 768}, {800, 600}, {640, 480}}};
constexpr int kWindowedRate = 60;

// The first choice: returns whether a candidate passed its test, and sets open to the
// opening's result.
bool firstChoice(ConfigurationHost& host, const std::vector<DisplayMode>& modes, const ScreenRequest& r,
                 bool& open) {
    auto fullScreen = [&](int w, int h) { open = host.openWindow(w, h, r.depth, r.refreshRate); };
    auto windowed = [&](int w, int h) { open = host.openWindow(w, h, 0, kWindowedRate); };

    if (hasDisplayMode(modes, r.width, r.height, 0, 0)) {
        if (r.fullscreen == 0) {
            windowed(r.width, r.height);
            return true;
        }
        if (hasDisplayMode(modes, r.width, r.height, r.depth, 0)) {
            fullScreen(r.width, r.height);
            return true;
        }
        for (auto [w, h] : kStandardSizes) {
            if (hasDisplayMode(modes, w, h, r.depth, 0)) {
                fullScreen(w, h);
                return true;
            }
        }
        windowed(r.width, r.height);
        return true;
    }
    // A window that is not a display mode's size still opens as asked while it fits the
    // desktop: turning it into full screen would lose the player's choice at the next save.
    if (r.fullscreen == 0) {
        const DisplayMode desktop = host.desktopMode();
        if (r.width > 0 && r.height > 0 && r.width <= desktop.width && r.height <= desktop.height) {
            windowed(r.width, r.height);
            return true;
        }
    }
    // A size that cannot open as asked: standard modes, full screen first.
    for (auto [w, h] : kStandardSizes) {
        if (hasDisplayMode(modes, w, h, r.depth, r.refreshRate)) {
            fullScreen(w, h);
            return true;
        }
    }
    for (auto [w, h] : kStandardSizes) {
        if (hasDisplayMode(modes, w, h, 0, 0)) {
            windowed(w, h);
            return true;
        }
    }
    return false;
}
} // namespace

ScreenOpening openScreen(ConfigurationHost& host, const ScreenRequest& request) {
    const std::vector<DisplayMode> modes = host.displayModes();
    ScreenOpening result;
    firstChoice(host, modes, request, result.open);
    if (result.open) return result;

    result.lastResort = true;
    if (request.fullscreen != 0) {
        DisplayMode desktop = host.desktopMode();
        if (hasDisplayMode(modes, desktop.width, desktop.height, request.depth, 0))
            result.open = host.openWindow(desktop.width, desktop.height, request.depth, kWindowedRate);
    }
    if (!result.open) result.open = host.openWindow(request.width, request.height, 0, kWindowedRate);
    for (auto [w, h] : kStandardSizes) {
        if (result.open) break;
        result.open = host.openWindow(w, h, 0, kWindowedRate);
    }
    return result;
}

void probeScreenDepthAndRate(ConfigurationHost& host) {
    DisplayMode desktop = host.desktopMode();
    screenDepth = probeScreenDepth(desktop.depth, host.displayModes());
    screenRefreshRate = desktop.rate;
}
