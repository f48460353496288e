#pragma once
// The screen choice of the configuration panel, read by the configuration writer.

#include <optional>
#include <string>

/// What the configuration panel shows for the window.
struct ScreenChoice {
    /// Text of the resolution list, "width x height" (may be empty).
    std::string resolutionText;
    /// Whether the full-screen check box is selected.
    bool fullscreen = false;
};

/// The panel's choice: the text of "cmboxResolutionConfig" and the state of
/// "chkFullscreenConfig"; nothing while the resolution list does not exist.
std::optional<ScreenChoice> configPanelScreenChoice();
