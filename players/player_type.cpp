/*
 * Holds what the kinds of player share: the number, the team's look, the invulnerability clock,
 * the stroke count and the list of players. The number leads through the team table to a team, and
 * setupDefaultSkin points the active skins and colour at that team's members, which drawing then
 * uses. The static methods walk the shared list to count players, set zooms and add strokes, and
 * pass new totals to the menu through a hook. A player without a body stays in the list but does
 * not count as active.
 */
#include "players/player_type.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/level_parameters.hpp"
#include "entities/team_table.hpp"
#include "platform/clock.hpp"
#include "platform/reflect/type_builder.hpp"
#include "players/level_box.hpp"
#include "players/menu_hooks.hpp"
#include "players/player.hpp"
#include "players/rolling_stones.hpp"
#include "players/starting_point.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"

#include <box2d/b2_body.h>

#include <mutex>

namespace {

// Titles of a team colour: built from the neutral colour's titles and the team word.
T_Color::Titles teamColourTitles(const T_Color& neutral, const std::string& team) {
    const std::string colourWord = localisedText("color");
    // T_Color stores the blend title with its "[B] " prefix; the team title gets it again.
    std::string blend = neutral.inspectorTitleBlend;
    if (blend.rfind("[B] ", 0) == 0) blend = blend.substr(4);
    // Each title names the channel first and the team second: a channel title "Red" with team
    // "Blue" and the word "color" reads "Red [Blue] color".
    return {neutral.inspectorTitleRed + " [" + team + "] " + colourWord,
            neutral.inspectorTitleGreen + " [" + team + "] " + colourWord,
            neutral.inspectorTitleBlue + " [" + team + "] " + colourWord,
            team + " " + neutral.inspectorTitleAlpha, team + " " + localisedText("blend")};
}

// An unset hook counts as no win box, so strokes are still counted when no menu is connected.
bool winBoxShown() {
    const LevelHooks& hooks = levelHooks();
    return hooks.winBoxVisible && hooks.winBoxVisible();
}

} // namespace

// Each look has a neutral property and four team versions. The string names identify the
// properties in saved levels, so changing one would cut off existing data; the localised text is
// only the title.
TPlayerType::TPlayerType()
    : number(this, 1, 1, 4, "number", localisedText("number")),
      surfaceDamping(this, 0.9f, 0.0f, 10.0f, "surfaceDamping", localisedText("surfaceDamping")),
      invulnerability(this, 3000.0f, 0.0f, 12000.0f, "invulnerability", localisedText("invulnerability")),
      aimCursorEmptySkin(this, "Aim Cursor Empty", "aimCursorEmptySkin", localisedText("aimCursorEmpty")),
      aimRedCursorEmptySkin(this, "Aim Red Cursor Empty", "aimRedCursorEmptySkin",
                            localisedText("aimRedCursorEmpty")),
      aimBlueCursorEmptySkin(this, "Aim Blue Cursor Empty", "aimBlueCursorEmptySkin",
                             localisedText("aimBlueCursorEmpty")),
      aimGreenCursorEmptySkin(this, "Aim Green Cursor Empty", "aimGreenCursorEmptySkin",
                              localisedText("aimGreenCursorEmpty")),
      aimPurpleCursorEmptySkin(this, "Aim Purple Cursor Empty", "aimPurpleCursorEmptySkin",
                               localisedText("aimPurpleCursorEmpty")),
      aimCursorFullSkin(this, "Aim Cursor Full", "aimCursorFullSkin", localisedText("aimCursorFull")),
      aimRedCursorFullSkin(this, "Aim Red Cursor Full", "aimRedCursorFullSkin",
                           localisedText("aimRedCursorFull")),
      aimBlueCursorFullSkin(this, "Aim Blue Cursor Full", "aimBlueCursorFullSkin",
                            localisedText("aimBlueCursorFull")),
      aimGreenCursorFullSkin(this, "Aim Green Cursor Full", "aimGreenCursorFullSkin",
                             localisedText("aimGreenCursorFull")),
      aimPurpleCursorFullSkin(this, "Aim Purple Cursor Full", "aimPurpleCursorFullSkin",
                              localisedText("aimPurpleCursorFull")),
      characterSkin(this, "Player", "characterSkin", localisedText("character")),
      redCharacterSkin(this, "Red Player", "redCharacterSkin", localisedText("redCharacter")),
      blueCharacterSkin(this, "Blue Player", "blueCharacterSkin", localisedText("blueCharacter")),
      greenCharacterSkin(this, "Green Player", "greenCharacterSkin", localisedText("greenCharacter")),
      purpleCharacterSkin(this, "Purple Player", "purpleCharacterSkin", localisedText("purpleCharacter")),
      rollingStonesSkin(this, "Boulder", "rollingStonesSkin", localisedText("rollingStones")),
      redRollingStonesSkin(this, "Red Boulder", "redRollingStonesSkin", localisedText("redRollingStones")),
      blueRollingStonesSkin(this, "Blue Boulder", "blueRollingStonesSkin",
                            localisedText("blueRollingStones")),
      greenRollingStonesSkin(this, "Green Boulder", "greenRollingStonesSkin",
                             localisedText("greenRollingStones")),
      purpleRollingStonesSkin(this, "Purple Boulder", "purpleRollingStonesSkin",
                              localisedText("purpleRollingStones")),
      color(this, 255, 255, 255, 1.0f, 3, "color"), redColor(this, 255, 50, 50, 1.0f, 4, "redColor"),
      blueColor(this, 80, 80, 255, 1.0f, 4, "blueColor"),
      greenColor(this, 80, 255, 80, 1.0f, 4, "greenColor"),
      purpleColor(this, 255, 50, 255, 1.0f, 4, "purpleColor") {
    // The team colours get their titles here, in the body, because these are built from the
    // finished neutral colour. Init repeats the channel values of the initialiser list, so a
    // changed default has to be changed in both places.
    redColor.Init(255, 50, 50, 1.0f, 4, teamColourTitles(color, color.inspectorTitleRed));
    blueColor.Init(80, 80, 255, 1.0f, 4, teamColourTitles(color, color.inspectorTitleBlue));
    greenColor.Init(80, 255, 80, 1.0f, 4, teamColourTitles(color, color.inspectorTitleGreen));
    // Purple is no colour channel, so its team word comes from the text table instead of a channel
    // title.
    purpleColor.Init(255, 50, 255, 1.0f, 4, teamColourTitles(color, localisedText("purple")));
}

TPlayerType::~TPlayerType() = default;

int TPlayerType::getNumber() const {
    return number.Get();
}

void TPlayerType::setNumber(int n) {
    number.Set(n);
}

// Returns null without a body or shape. The filter belongs to the fixture, so the pointer must not
// be kept beyond the fixture's life.
const b2Filter* TPlayerType::GetFilterData() {
    b2Fixture* shape = body ? GetShape() : nullptr;
    return shape ? &shape->GetFilterData() : nullptr;
}

// Does nothing without a shape and does not remember the filter, so it has to be called again once
// a body exists.
void TPlayerType::SetFilterData(const b2Filter& filter) {
    b2Fixture* shape = body ? GetShape() : nullptr;
    if (shape) shape->SetFilterData(filter);
}

// Returns the active team's own property, so changes through the reference affect that team's
// colour and what is saved for it.
T_Color& TPlayerType::GetColor() {
    return *activeColor;
}

void TPlayerType::SetInvulnerabilityTime(float t) {
    invulnerabilityTime = t > 0.0f ? t : invulnerability.Get();
}

float TPlayerType::GetInvulnerabilityTime() const {
    return invulnerabilityTime;
}

// The stored value is a moment on the millisecond clock, not a duration: with 5000 stored, the
// player is protected at 4999 and no longer at 5000.
bool TPlayerType::isInvulnerable() const {
    return invulnerabilityTime > static_cast<float>(platform::millisecs());
}

// Places the player at the starting point that carries the same number, then lets a level box
// override it. With neither, the player stays put.
void TPlayerType::movePlayer() {
    if (!body) return;
    if (TStartingPoint* point = TStartingPoint::searchAllStartingPoint(getNumber())) {
        if (point->body) {
            moveObject(point->body->GetPosition());
            // Turns the point's Box2D radians into the drawing's clockwise degrees: an angle of
            // -pi / 2 gives 90.
            rotate(-point->body->GetAngle() * 180.0f / b2_pi);
        }
    }
    // In a hub, the box of the level just left wins over a starting point.
    if (const TLevelBox* box = TLevelBox::searchAllLevelBox()) {
        // The place beside the box depends on the player number, so several players can be told
        // apart. This runs second because the later move is the one that lasts.
        moveObject(box->besidePosition(getNumber()));
        rotate(-body->GetAngle() * 180.0f / b2_pi);
    }
}

// Slows the player by the ground's factor. With velocity (10, -4) and factor 0.9 the result is (9,
// -4) under gravity, where falling and jumping stay untouched, and (9, -3.6) without gravity.
void TPlayerType::reduceVelocity(const b2Vec2& velocity) {
    // A groundVelocity of -1 means no surface has set a factor, so the player's own surfaceDamping
    // is used. A factor of 1 leaves the velocity alone.
    if (groundVelocity == -1.0f) groundVelocity = surfaceDamping.Get();
    if (groundVelocity != 1.0f && body) {
        if (menuLevelParameters().noGravity != 0)
            body->SetLinearVelocity(b2Vec2(velocity.x * groundVelocity, velocity.y * groundVelocity));
        else
            body->SetLinearVelocity(b2Vec2(velocity.x * groundVelocity, velocity.y));
    }
    // Clears the factor even without a body, so a surface counts for one call and has to set it
    // again to keep its effect.
    groundVelocity = -1.0f;
}

// Points the five active members at one team's properties. They must change together, or the
// player would show a mix of teams. Nothing is copied, so later edits to a team property show at
// once.
void TPlayerType::setupDefaultSkin() {
    switch (getTeam(getNumber())) {
    case 1:
        activeCharacterSkin = &redCharacterSkin;
        activeRollingStonesSkin = &redRollingStonesSkin;
        activeAimCursorEmptySkin = &aimRedCursorEmptySkin;
        activeAimCursorFullSkin = &aimRedCursorFullSkin;
        activeColor = &redColor;
        break;
    case 2:
        activeCharacterSkin = &blueCharacterSkin;
        activeRollingStonesSkin = &blueRollingStonesSkin;
        activeAimCursorEmptySkin = &aimBlueCursorEmptySkin;
        activeAimCursorFullSkin = &aimBlueCursorFullSkin;
        activeColor = &blueColor;
        break;
    case 3:
        activeCharacterSkin = &greenCharacterSkin;
        activeRollingStonesSkin = &greenRollingStonesSkin;
        activeAimCursorEmptySkin = &aimGreenCursorEmptySkin;
        activeAimCursorFullSkin = &aimGreenCursorFullSkin;
        activeColor = &greenColor;
        break;
    case 4:
        activeCharacterSkin = &purpleCharacterSkin;
        activeRollingStonesSkin = &purpleRollingStonesSkin;
        activeAimCursorEmptySkin = &aimPurpleCursorEmptySkin;
        activeAimCursorFullSkin = &aimPurpleCursorFullSkin;
        activeColor = &purpleColor;
        break;
    default:
        // Back to the neutral wrappers: renaming the team wrappers that were active before
        // would change what the level saves.
        activeCharacterSkin = &characterSkin;
        activeRollingStonesSkin = &rollingStonesSkin;
        activeAimCursorEmptySkin = &aimCursorEmptySkin;
        activeAimCursorFullSkin = &aimCursorFullSkin;
        activeColor = &color;
        // Puts the neutral properties back to the defaults given in the constructor, overwriting
        // other values set on them.
        characterSkin.Set("Player");
        rollingStonesSkin.Set("Boulder");
        aimCursorEmptySkin.Set("Aim Cursor Empty");
        aimCursorFullSkin.Set("Aim Cursor Full");
        color.Set(TColor::Create(255, 255, 255, 1.0f, 3));
        break;
    }
}

// The game mode alone picks the kind of player; callers work with the shared base type and pass
// the same arguments for both.
std::shared_ptr<TPlayerType> TPlayerType::createType(xmlNode* element, int n, const b2Vec2* position) {
    if (entityContext().gameMode == TLevel::ROLLING_STONES)
        return TRollingStones::Create(element, n, position);
    return TPlayer::Create(element, n, position);
}

int TPlayerType::getTeam(int n) {
    // Team 0 stands for no team and leads setupDefaultSkin to the neutral look. The check also
    // protects the array, whose index is one below the number: player 3 reads entry 2.
    if (n < 1 || n > 4) return 0;
    return teamTable()[static_cast<std::size_t>(n - 1)];
}

// Counts the players that have a body, not the length of the list, so one who has lost the body no
// longer counts for zoom or stroke rules.
int TPlayerType::activePlayer() {
    int count = 0;
    for (TPlayerType* player : playerList().items())
        if (player->body) ++count;
    return count;
}

void TPlayerType::setEachPlayerDefaultZoomFactor() {
    const int n = activePlayer();
    // With nobody active the zooms keep their values.
    if (n == 0) return;
    // One active player gets the full zoom, two or more get half. It is set on every listed
    // player, including those without a body.
    const float zoom = n == 1 ? 1.0f : 0.5f;
    for (TPlayerType* player : playerList().items()) {
        player->defaultZoomFactor = zoom;
        player->currentZoomFactor = zoom;
    }
}

void TPlayerType::respawnAllPlayer() {
    playerList().walk([](TPlayerType& player) {
        // Only players with a body are animated; this does not bring back one that has none.
        if (player.body) player.lifeAnimation();
    });
}

// Adds strokes without testing the limit, as shootObject does that before the shot. Each listed
// player with this number is updated, and a number nobody has changes nothing.
void TPlayerType::addPar(int n, int strokes) {
    // Once the win box is up the score is final, so late hits no longer alter it.
    if (winBoxShown()) return;
    for (TPlayerType* player : playerList().items())
        if (player->getNumber() == n) {
            player->golfBallHit += strokes;
            refreshParPad(n, player->golfBallHit);
        }
}

// Adds strokes and then checks the limit for a lone player. With more active players shootObject
// refuses the next shot instead.
void TPlayerType::addPenalty(int n, int strokes) {
    // addPar tests this too, but returning here also keeps the limit check below from calling
    // gameWin while the box is already shown.
    if (winBoxShown()) return;
    addPar(n, strokes);
    const LevelParameters& parameters = menuLevelParameters();
    // The limit counts only if par is switched on, exactly one player is active and the mode is
    // not the rabbit one.
    if (parameters.par == 0 || activePlayer() != 1 || entityContext().gameMode == TLevel::CAPTURE_THE_RABBIT)
        return;
    for (TPlayerType* player : playerList().items())
        if (player->getNumber() == n && player->golfBallHit > parameters.parTime) {
            // The comparison is strict: with parTime 10 the tenth stroke is still allowed and the
            // eleventh ends up here. Returning at once keeps it to one call per penalty.
            TLevel::gameWin(n);
            return;
        }
}

// Charges the whole team of player n, and each member's display gets that member's own total.
// Numbers without a team share team 0, so they would be charged together.
void TPlayerType::addParTeam(int n, int strokes) {
    if (winBoxShown()) return;
    const int team = getTeam(n);
    for (TPlayerType* player : playerList().items())
        if (getTeam(player->getNumber()) == team) {
            player->golfBallHit += strokes;
            refreshParPad(player->getNumber(), player->golfBallHit);
        }
}

void TPlayerType::refreshParPad(int number, int strokes) {
    // Without a connected menu the display call is skipped; the count itself lives in golfBallHit
    // and is not affected.
    if (const auto& refresh = playerMenuHooks().refreshParGUI) refresh(number, strokes);
}

EntityList<TPlayerType>& TPlayerType::playerList() {
    // A static inside the function is built on first use, so the list exists even if another
    // file's start-up code asks for it early.
    static EntityList<TPlayerType> list;
    return list;
}

void TPlayerType::joinPlayerList(std::shared_ptr<TPlayerType> player) {
    playerList().append(std::move(player));
}

void TPlayerType::leavePlayerList() {
    // The global list keeps the entity alive until the level frees removed entities.
    playerList().remove(this);
    playerList().releaseRemoved();
}

void TPlayerType::registerType() {
    static std::once_flag once;
    // Registration may be asked for more than once, but the description is built a single time.
    // The base type goes first because the builder refers to it.
    std::call_once(once, [] {
        TB2Object::registerType();
        // The strings are the names by which tweens look up fields and methods, so renaming a C++
        // member must leave them as they are or update the callers too.
        platform::registerType<TPlayerType>("TPlayerType")
            .base<TB2Object>()
            .field("death", &TPlayerType::death)
            .field("golfBallHit", &TPlayerType::golfBallHit)
            .field("invulnerabilityTime", &TPlayerType::invulnerabilityTime)
            .method("disable", &TPlayerType::disable)
            .method("enable", &TPlayerType::enable)
            .method("lifeAnimation", &TPlayerType::lifeAnimation)
            .method("deathAnimation", &TPlayerType::deathAnimation);
    });
}
