#pragma once
// The in-game heads-up display of the ui manager: a stroke pad for each of up to four players
// in the screen corners and the timer label of the two timed modes, with the par rules that end
// a game. Its windows are children of the menu sheet.

/// The HUD: type functions over its windows and the players' stroke counts.
class THud {
  public:
    THud() = delete;

    /// Builds the four pads with their labels and the timer label under the menu sheet (all
    /// hidden), pad k in the colours of team k. Windows already made are reused. Nothing
    /// without a GUI.
    static void Init();

    /// Colours each pad by its player's team.
    static void setParInterface();
    /// `setParInterface`, then shows the pads of players 1..n and hides the others (all hidden
    /// while the par-interface option is off).
    static void showParInterface(int n);
    /// Writes the pad text of player n (1-4) for c strokes, then applies the par rules: in
    /// capture the rabbit the first player at the par wins; otherwise the game is over once
    /// every player is out of strokes.
    static void refreshParGUI(int n, int c);
    /// The par rule: 0 while the par option is off; with several active players 1 when all of
    /// them have used up the par; with one, 1 only for n = 1 when player 1 needed more strokes
    /// than the par.
    static int checkPlayerPar(int n);
    /// 0 while the par option is off; else the number of the first player in the player list
    /// at or above the par, or 0.
    static int checkMaxPlayerPar();
    /// The timer label from the level timer, each step: elapsed time in time attack, remaining
    /// time in time limit, hidden otherwise, at 0 and while the editor is active; a stopped
    /// timer leaves it as it is.
    static void refreshTimerGUI();
};
