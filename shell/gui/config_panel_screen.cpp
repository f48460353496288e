/*
 * Takes the resolution text and the full-screen state from the live widgets, looked up by name on
 * each call, so the answer follows what the panel shows at that moment.
 */
#include "shell/gui/config_panel_screen.hpp"

#include "shell/gui/cegui_text.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/widgets/ToggleButton.h>
#include <CEGUI/Window.h>

std::optional<ScreenChoice> configPanelScreenChoice() {
    CEGUI::Window* list = WindowRegistry::find("cmboxResolutionConfig");
    if (!list) return std::nullopt;
    ScreenChoice choice;
    choice.resolutionText = fromCeguiString(list->getText());
    // The cast gives null for a missing window or one of another type; full screen then counts as
    // off.
    auto* box = dynamic_cast<CEGUI::ToggleButton*>(WindowRegistry::find("chkFullscreenConfig"));
    choice.fullscreen = box && box->isSelected();
    return choice;
}
