/*
 * Fills the level's and the input module's hook tables, so that those modules can ask about
 * players, balls, holes and targets without knowing their types. Entities cross this border as
 * TB2Object, and a hook that needs a member of the real type casts back to it; a mismatch gives a
 * neutral answer or does nothing. The lambdas capture nothing and read the lists and level
 * parameters at the time of the call.
 */
#include "players/player_hooks.hpp"

#include "entities/assets/skin.hpp"
#include "entities/level_parameters.hpp"
#include "entities/team_table.hpp"
#include "players/golf_ball.hpp"
#include "players/golf_hole.hpp"
#include "players/player.hpp"
#include "players/round_target.hpp"
#include "shell/input/control_hooks.hpp"
#include "shell/level/level_hooks.hpp"

namespace {

// Returns a snapshot of plain pointers that own nothing. Later changes to the list do not reach
// it, so callers should use it at once and not store it.
template <typename T> std::vector<TB2Object*> entitiesOf(const EntityList<T>& list) {
    std::vector<TB2Object*> result;
    for (T* item : list.items())
        result.push_back(item);
    return result;
}

LevelHooks::CompassSkin compassOf(T_Skin& skin) {
    LevelHooks::CompassSkin result;
    const std::shared_ptr<TSkin> image = skin.Get();
    // The raw pointer outlives the local shared pointer, so it stays valid only as long as
    // something else holds the image. Without a skin image it keeps its default.
    if (image) result.image = image->image.get();
    result.frame = skin.getCurrentFrame();
    return result;
}

} // namespace

void registerPlayerTypes() {
    TPlayer::registerType();
    TGolfBallType::registerType();
}

void connectPlayerHooks() {
    registerPlayerTypes();
    LevelHooks& hooks = levelHooks();
    hooks.teamTable = [] { return teamTable(); };
    hooks.setTeamTable = [](const std::array<int, 4>& teams) { setTeamTable(teams); };

    hooks.players = [] { return entitiesOf(TPlayerType::playerList()); };
    hooks.playerNumber = [](TB2Object& player) {
        auto* p = dynamic_cast<TPlayerType*>(&player);
        // Player numbers run from 1 to 4, so 0 cannot be mistaken for a player.
        return p ? p->getNumber() : 0;
    };
    hooks.respawnPlayer = [](TB2Object& player) { player.Reset(); };
    hooks.disablePlayer = [](TB2Object& player) {
        if (auto* p = dynamic_cast<TPlayerType*>(&player)) p->disable();
    };
    hooks.activePlayers = [] { return TPlayerType::activePlayer(); };
    hooks.resetPlayerZooms = [] { TPlayerType::setEachPlayerDefaultZoomFactor(); };
    // Goes through addPenalty rather than addPar, so strokes added by the level also face the
    // stroke limit of a lone player.
    hooks.addPar = [](int player, int strokes) { TPlayerType::addPenalty(player, strokes); };
    hooks.storeBackupScroll = [](TB2Object& player, int x, int y) {
        if (auto* p = dynamic_cast<TPlayerType*>(&player)) {
            // arcControl subtracts this scroll to place the player on the screen, so a stale value
            // would turn the mouse aim.
            p->backupScrollX = x;
            p->backupScrollY = y;
        }
    };

    hooks.golfBalls = [] { return entitiesOf(TGolfBallType::golfBallList()); };
    hooks.ballIsDead = [](TB2Object& ball) {
        auto* b = dynamic_cast<TGolfBallType*>(&ball);
        return b && b->death != 0;
    };
    hooks.resetBall = [](TB2Object& ball) { ball.Reset(); };
    hooks.golfHoles = [] { return entitiesOf(TGolfHole::golfHoleList()); };
    hooks.roundTargets = [] { return entitiesOf(TRoundTarget::roundTargetList()); };
    hooks.zeroGravityOnly = [](TB2Object& target) {
        auto* t = dynamic_cast<TRoundTarget*>(&target);
        return t && t->zeroGravityOnly.Get() == 1;
    };
    // Each type has its own culling query, so the casts are tried in turn. An object of another
    // type counts as visible.
    hooks.inView = [](TB2Object& object) {
        if (auto* ball = dynamic_cast<TGolfBallType*>(&object)) return ball->cullingQuery() != 0;
        if (auto* hole = dynamic_cast<TGolfHole*>(&object)) return hole->cullingQuery();
        if (auto* target = dynamic_cast<TRoundTarget*>(&object)) return target->cullingQuery();
        return true;
    };
    hooks.compassSkin = [](TB2Object& object) {
        if (auto* ball = dynamic_cast<TGolfBallType*>(&object)) return compassOf(ball->compassSkinQuery());
        if (auto* hole = dynamic_cast<TGolfHole*>(&object)) return compassOf(hole->holeCompassSkin);
        if (auto* target = dynamic_cast<TRoundTarget*>(&object)) return compassOf(target->targetCompassSkin);
        // Other types get a default CompassSkin.
        return LevelHooks::CompassSkin{};
    };

    ControlHooks& control = controlHooks();
    control.activePlayerCount = [] { return TPlayerType::activePlayer(); };
    control.noGravity = [] { return menuLevelParameters().noGravity != 0; };
}
