#pragma once
// TWinBoxManager: the win and lose panel "winBoxWnd" ("winBoxPanel.layout"). Its buttons and
// pictures come with the panel; for now the manager loads the layout when it exists and can hide
// the panel and tell whether it shows.

#include "shell/core/singleton.hpp"

/// The win and lose box singleton; type-level state.
class TWinBoxManager : public TSingleton<TWinBoxManager> {
public:
    TWinBoxManager() = default;

    /// The instance, created on first use.
    static TWinBoxManager* Create();

    /// Start-up: logs "Win Box Manager"; loads "winBoxPanel.layout" and puts "winBoxWnd" hidden
    /// and always on top under the GUI sheet.
    static void Init();

    /// Hides the panel (at each level load). Nothing without the panel.
    static void hide();
    /// Non-zero while the panel is shown.
    static int isVisible();
};
