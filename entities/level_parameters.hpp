#pragma once
// The level parameters a level is meant to be played with (ball kind, game type, gravity, par,
// time mode...): the values of a level's settings file and of the menu's level panel. The menu
// keeps its widgets in step with `menuLevelParameters`; gameplay and the files read this state.

#include <functional>
#include <string>

/// The thirteen level parameters with their defaults.
struct LevelParameters {
    /// Number of ball kinds (codes 0 golf ball .. 6 sticky ball) and of game types (0 regular
    /// golf, 1 rolling stones, 2 capture the rabbit): the items of the menu's two combo boxes.
    static constexpr int GOLF_BALL_TYPE_COUNT = 7;
    static constexpr int GAME_TYPE_COUNT = 3;

    int golfBallType = 0;    ///< ball kind code
    int gameType = 0;        ///< game type code
    int noGravity = 0;       ///< 1: no gravity
    int autoShoot = 0;       ///< 1: shots always at full power
    int creatures = 1;       ///< 0: creatures off
    int par = 0;             ///< 1: stroke limit on
    int parTime = 7;         ///< the stroke limit
    int bigHole = 0;         ///< 1: big holes
    int golfBallContact = 1; ///< 0: balls do not collide with each other
    int timeAttack = 0;      ///< 1: time attack
    int timeLimit = 0;       ///< 1: time limit
    int timeMinute = 2;      ///< minutes of the time mode
    int timeSecond = 30;     ///< seconds of the time mode

    /// Value by value: two sets of parameters are the same level set-up.
    bool operator==(const LevelParameters&) const = default;

    /// The values as the menu can show them: the two codes clamped to their combo boxes' items,
    /// every switch 0 or 1, and at most one time mode (time limit wins over time attack).
    LevelParameters asMenuShows() const;
};

/// The menu's current level parameters.
LevelParameters& menuLevelParameters();

/// The settings file last read into `menuLevelParameters` (as its path was given), empty
/// before any: the level editor writes the menu's parameters only into the level they were
/// read from, and keeps another level's own settings file.
std::string& menuLevelParametersSource();

/// Installs the function the menu runs after the files changed `menuLevelParameters`, to bring
/// its widgets in step; an empty function removes it.
void setMenuLevelParametersListener(std::function<void()> listener);
/// Runs the installed listener (when there is one).
void notifyMenuLevelParametersChanged();
