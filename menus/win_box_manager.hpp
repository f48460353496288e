#pragma once
// TWinBoxManager: the win and lose panel "winBoxWnd" ("winBoxPanel.layout") that ends a game:
// who won (a player by name, or a team) or that the game is over, the time and strokes used, a
// win or lose picture and jingle, and the replay, home-level and next-level buttons. Opening it
// for a winner runs the progression rule that unlocks levels in the save game.

#include "shell/core/singleton.hpp"

#include <string>

namespace CEGUI {
class EventArgs;
class Window;
}

/// The win and lose box singleton; type-level state.
class TWinBoxManager : public TSingleton<TWinBoxManager> {
  public:
    /// Image names of the two pictures ("set:winPanelIMG image:full_image" and the lose one).
    static constexpr const char* kWinImage = "winPanelIMG/full_image";
    static constexpr const char* kLoseImage = "losePanelIMG/full_image";

    TWinBoxManager() = default;

    /// The instance, created on first use.
    static TWinBoxManager* Create();

    /// Start-up: logs "Win Box Manager". The panel is built when a game first ends
    /// (`buildPanel`); once it exists, a second call makes its pictures again (the panel lets go
    /// of its picture first).
    static void Init();
    /// The panel, built on the first call while the GUI runs: loads "winBoxPanel.layout" and
    /// puts "winBoxWnd" hidden and always on top under the GUI sheet; binds the three buttons;
    /// captions it in the language in force; makes the pictures "winPanelIMG" and
    /// "losePanelIMG" from "winBoxPanel.png" and "loseBoxPanel.png" of the imagesets folder when
    /// the files exist. Null when the GUI does not run or the layout cannot be loaded.
    static CEGUI::Window* buildPanel();

    /// Ends the game for `winner` (1-4, 0 for nobody). Returns 1 when this call opened the
    /// panel; 0 when it was already shown or a winner without team wins nothing. A lost game
    /// (time out, or a par rule) shows the lose panel; a won one the winner or the team and
    /// records the levels this level unlocks.
    static int show(int winner);
    /// Whether a result for `winner` (0 nobody) is a lost game: the time ran out or a par rule
    /// says so, outside capture the rabbit.
    static bool isLost(int winner);
    /// Fills the time line and the strokes line (`strokes` before "/" + the par) and empties
    /// the HUD timer label.
    static void setupWinPanel(const std::string& strokes);
    /// Hides the panel (at each level load). Nothing without the panel.
    static void hide();
    /// Non-zero while the panel is shown.
    static int isVisible();

    /// The three buttons: replay the level; load the home level; load the next level (each
    /// only when such a level is available).
    static bool ReplayCurrentLevel(const CEGUI::EventArgs& args);
    static bool LoadHomeLevel(const CEGUI::EventArgs& args);
    static bool LoadNextLevel(const CEGUI::EventArgs& args);
};
