/*
 * Common code of the ball kinds: it builds the skins that each ball carries, chooses the concrete
 * kind from the menu's level parameters and keeps the one list that all kinds share. A ball is
 * constructed first and joins the list afterwards through `joinBallList`, as
 * `TGolfBall::createKind` does; `leaveBallList` takes it out again. `createKind` also calls
 * `registerType` before it builds anything, so the reflected names exist before the first ball
 * made that way.
 */
#include "players/golf_ball_type.hpp"

#include "entities/entity_text.hpp"
#include "entities/level_parameters.hpp"
#include "platform/reflect/type_builder.hpp"
#include "players/cubic_ball.hpp"
#include "players/death_ball.hpp"
#include "players/golf_ball.hpp"
#include "players/hedgehog.hpp"
#include "players/magic_ball.hpp"
#include "players/rugby_ball.hpp"
#include "players/sticky_ball.hpp"

#include <mutex>

// Whatever kind it is, a ball holds 41 skins: 7 kinds x 5 teams, 5 compass skins and the
// highlight. Members are built in the header's declaration order, not in the order written here,
// so keep both lists alike. The strings are independent of the C++ names, so renaming a member
// does not rename its property. The localisation key normally equals the property name, but
// `reflectGolfBallSkin` uses the key "reflectGolfBall".
TGolfBallType::TGolfBallType()
    : forceEnable(this, 0, 0, 1, "forceEnable", localisedText("forceEnable")),
      reflectGolfBallSkin(this, "Reflect Golf Ball", "reflectGolfBallSkin", localisedText("reflectGolfBall")),
      neutralGolfBallSkin(this, "Neutral Golf Ball", "neutralGolfBallSkin",
                          localisedText("neutralGolfBallSkin")),
      redGolfBallSkin(this, "Red Golf Ball", "redGolfBallSkin", localisedText("redGolfBallSkin")),
      blueGolfBallSkin(this, "Blue Golf Ball", "blueGolfBallSkin", localisedText("blueGolfBallSkin")),
      greenGolfBallSkin(this, "Green Golf Ball", "greenGolfBallSkin", localisedText("greenGolfBallSkin")),
      purpleGolfBallSkin(this, "Purple Golf Ball", "purpleGolfBallSkin", localisedText("purpleGolfBallSkin")),
      neutralHedgehogSkin(this, "Neutral Hedgehog", "neutralHedgehogSkin",
                          localisedText("neutralHedgehogSkin")),
      redHedgehogSkin(this, "Red Hedgehog", "redHedgehogSkin", localisedText("redHedgehogSkin")),
      blueHedgehogSkin(this, "Blue Hedgehog", "blueHedgehogSkin", localisedText("blueHedgehogSkin")),
      greenHedgehogSkin(this, "Green Hedgehog", "greenHedgehogSkin", localisedText("greenHedgehogSkin")),
      purpleHedgehogSkin(this, "Purple Hedgehog", "purpleHedgehogSkin", localisedText("purpleHedgehogSkin")),
      neutralMagicBallSkin(this, "Neutral Magic Ball", "neutralMagicBallSkin",
                           localisedText("neutralMagicBallSkin")),
      redMagicBallSkin(this, "Red Magic Ball", "redMagicBallSkin", localisedText("redMagicBallSkin")),
      blueMagicBallSkin(this, "Blue Magic Ball", "blueMagicBallSkin", localisedText("blueMagicBallSkin")),
      greenMagicBallSkin(this, "Green Magic Ball", "greenMagicBallSkin", localisedText("greenMagicBallSkin")),
      purpleMagicBallSkin(this, "Purple Magic Ball", "purpleMagicBallSkin",
                          localisedText("purpleMagicBallSkin")),
      neutralDeathBallSkin(this, "Neutral Death Ball", "neutralDeathBallSkin",
                           localisedText("neutralDeathBallSkin")),
      redDeathBallSkin(this, "Red Death Ball", "redDeathBallSkin", localisedText("redDeathBallSkin")),
      blueDeathBallSkin(this, "Blue Death Ball", "blueDeathBallSkin", localisedText("blueDeathBallSkin")),
      greenDeathBallSkin(this, "Green Death Ball", "greenDeathBallSkin", localisedText("greenDeathBallSkin")),
      purpleDeathBallSkin(this, "Purple Death Ball", "purpleDeathBallSkin",
                          localisedText("purpleDeathBallSkin")),
      neutralRugbyBallSkin(this, "Neutral Rugby Ball", "neutralRugbyBallSkin",
                           localisedText("neutralRugbyBallSkin")),
      redRugbyBallSkin(this, "Red Rugby Ball", "redRugbyBallSkin", localisedText("redRugbyBallSkin")),
      blueRugbyBallSkin(this, "Blue Rugby Ball", "blueRugbyBallSkin", localisedText("blueRugbyBallSkin")),
      greenRugbyBallSkin(this, "Green Rugby Ball", "greenRugbyBallSkin", localisedText("greenRugbyBallSkin")),
      purpleRugbyBallSkin(this, "Purple Rugby Ball", "purpleRugbyBallSkin",
                          localisedText("purpleRugbyBallSkin")),
      neutralCubicBallSkin(this, "Neutral Cubic Ball", "neutralCubicBallSkin",
                           localisedText("neutralCubicBallSkin")),
      redCubicBallSkin(this, "Red Cubic Ball", "redCubicBallSkin", localisedText("redCubicBallSkin")),
      blueCubicBallSkin(this, "Blue Cubic Ball", "blueCubicBallSkin", localisedText("blueCubicBallSkin")),
      greenCubicBallSkin(this, "Green Cubic Ball", "greenCubicBallSkin", localisedText("greenCubicBallSkin")),
      purpleCubicBallSkin(this, "Purple Cubic Ball", "purpleCubicBallSkin",
                          localisedText("purpleCubicBallSkin")),
      neutralStickyBallSkin(this, "Neutral Sticky Ball", "neutralStickyBallSkin",
                            localisedText("neutralStickyBallSkin")),
      redStickyBallSkin(this, "Red Sticky Ball", "redStickyBallSkin", localisedText("redStickyBallSkin")),
      blueStickyBallSkin(this, "Blue Sticky Ball", "blueStickyBallSkin", localisedText("blueStickyBallSkin")),
      greenStickyBallSkin(this, "Green Sticky Ball", "greenStickyBallSkin",
                          localisedText("greenStickyBallSkin")),
      purpleStickyBallSkin(this, "Purple Sticky Ball", "purpleStickyBallSkin",
                           localisedText("purpleStickyBallSkin")),
      neutralCompassSkin(this, "Neutral Compass", "neutralCompassSkin", localisedText("neutralCompassSkin")),
      redCompassSkin(this, "Red Compass", "redCompassSkin", localisedText("redCompassSkin")),
      blueCompassSkin(this, "Blue Compass", "blueCompassSkin", localisedText("blueCompassSkin")),
      greenCompassSkin(this, "Green Compass", "greenCompassSkin", localisedText("greenCompassSkin")),
      purpleCompassSkin(this, "Purple Compass", "purpleCompassSkin", localisedText("purpleCompassSkin")) {}

TGolfBallType::~TGolfBallType() = default;

// The array parameter is really a pointer, so its length goes unchecked: callers must pass five
// non-null skins in the order neutral, red, blue, green, purple.
T_Skin& TGolfBallType::teamSkin(T_Skin* kindSkins[5], int team) {
    // Team 3 gives index 3, green; 0, -1 or 5 fall outside 1 to 4 and give index 0, neutral, so an
    // unowned ball needs no special case.
    return *kindSkins[team >= 1 && team <= 4 ? team : 0];
}

// The kind comes from the menu setting alone and `element` is not consulted for it, so the same
// stored ball can load as a different kind under another setting.
std::shared_ptr<TGolfBallType> TGolfBallType::createType(xmlNode* element, const b2Vec2* position) {
    switch (menuLevelParameters().golfBallType) {
    case 1:
        return THedgehog::Create(element, position);
    case 2:
        return TMagicBall::Create(element, position);
    case 3:
        return TDeathBall::Create(element, position);
    case 4:
        return TRugbyBall::Create(element, position);
    case 5:
        return TCubicBall::Create(element, position);
    case 6:
        return TStickyBall::Create(element, position);
    // Takes 0 and also any value outside 1 to 6, so an unknown setting still yields a standard
    // ball.
    default:
        return TGolfBall::Create(element, position);
    }
}

// Does not call `Reset`, so the kill and respawn sequence is not started; the result is always 0
// and carries no status.
int TGolfBallType::respawnAllGolfBall() {
    golfBallList().walk([](TGolfBallType& ball) {
        // A disabled ball has had its body destroyed and is passed over. The `death` flag is not
        // looked at, so a dying ball that still has a body is included.
        if (ball.body) ball.lifeAnimation();
    });
    return 0;
}

EntityList<TGolfBallType>& TGolfBallType::golfBallList() {
    // Built on the first call, which makes the list usable even from another file's static
    // initialisation; every later call returns the same object.
    static EntityList<TGolfBallType> list;
    return list;
}

// Needs a `shared_ptr`, which exists only once construction is complete, so a constructor cannot
// do this job. The by-value parameter is moved on, while the creator keeps its own reference to
// return.
void TGolfBallType::joinBallList(std::shared_ptr<TGolfBallType> ball) {
    golfBallList().append(std::move(ball));
}

void TGolfBallType::leaveBallList() {
    // Removal comes before the release so that this ball is among the removed entries when they
    // are let go. Touch no member after the release: the list may have held the last reference to
    // the ball.
    golfBallList().remove(this);
    golfBallList().releaseRemoved();
}

void TGolfBallType::registerType() {
    static std::once_flag once;
    // Concurrent first callers wait here until the registration is finished. If it throws, the
    // flag stays unset and the next call tries again.
    std::call_once(once, [] {
        TB2Object::registerType();
        // The base type is registered just before, since this chain refers to it. The method
        // pointers name virtual functions, so a call through them reaches the override of the
        // ball's actual kind and the derived types below need no entries of their own.
        platform::registerType<TGolfBallType>("TGolfBallType")
            .base<TB2Object>()
            .field("touchedByPlayer", &TGolfBallType::touchedByPlayer)
            .field("death", &TGolfBallType::death)
            .method("disable", &TGolfBallType::disable)
            .method("enable", &TGolfBallType::enable)
            .method("lifeAnimation", &TGolfBallType::lifeAnimation)
            .method("deathAnimation", &TGolfBallType::deathAnimation);
        platform::registerType<TGolfBall>("TGolfBall").base<TGolfBallType>();
        platform::registerType<THedgehog>("THedgehog").base<TGolfBall>();
        platform::registerType<TMagicBall>("TMagicBall").base<TGolfBall>();
        // Registered ahead of the death and sticky balls because both name it as their base; keep
        // each base above its derived types when adding a kind. `createType` has no case for this
        // one.
        platform::registerType<TModeBall>("TModeBall").base<TGolfBall>();
        platform::registerType<TDeathBall>("TDeathBall").base<TModeBall>();
        platform::registerType<TStickyBall>("TStickyBall").base<TModeBall>();
        platform::registerType<TRugbyBall>("TRugbyBall").base<TGolfBall>();
        platform::registerType<TCubicBall>("TCubicBall").base<TGolfBall>();
    });
}
