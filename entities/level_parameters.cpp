/*
 * Holds one program-wide set of menu level parameters, the path they were read from and one change
 * listener, each a static built on first call. Writing through the returned references notifies
 * nobody, so the writer calls notifyMenuLevelParametersChanged afterwards.
 */
#include "entities/level_parameters.hpp"

#include <algorithm>

namespace {

std::function<void()>& listener() {
    static std::function<void()> installed;
    return installed;
}

int asSwitch(int value) {
    return value != 0 ? 1 : 0;
}

} // namespace

LevelParameters LevelParameters::asMenuShows() const {
    // parTime, timeMinute and timeSecond pass through this copy unchanged, whatever their range.
    LevelParameters shown = *this;
    // A code the combo box has no item for selects its nearest item instead of nothing.
    shown.golfBallType = std::clamp(golfBallType, 0, GOLF_BALL_TYPE_COUNT - 1);
    shown.gameType = std::clamp(gameType, 0, GAME_TYPE_COUNT - 1);
    shown.noGravity = asSwitch(noGravity);
    shown.autoShoot = asSwitch(autoShoot);
    shown.creatures = asSwitch(creatures);
    shown.par = asSwitch(par);
    shown.bigHole = asSwitch(bigHole);
    shown.golfBallContact = asSwitch(golfBallContact);
    // Three radio buttons: exactly one is selected.
    shown.timeLimit = asSwitch(timeLimit);
    // Tests the switch already normalised above: timeLimit 5 with timeAttack 1 gives 1 and 0.
    shown.timeAttack = shown.timeLimit ? 0 : asSwitch(timeAttack);
    return shown;
}

std::string& menuLevelParametersSource() {
    static std::string source;
    return source;
}

LevelParameters& menuLevelParameters() {
    static LevelParameters parameters;
    return parameters;
}

void setMenuLevelParametersListener(std::function<void()> fn) {
    listener() = std::move(fn);
}

void notifyMenuLevelParametersChanged() {
    if (listener()) listener()();
}
