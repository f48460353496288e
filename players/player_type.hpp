#pragma once
// TPlayerType: what both player kinds share: the player number 1 to 4, skins and colours per
// team, the stroke counter, invulnerability after a respawn, the respawn placement and the type
// functions that work on every player at once.

#include "entities/entity_list.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "players/special_type.hpp"

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <memory>

/// Base of the golfer and the rolling-stone player.
class TPlayerType : public TSpecialType {
  public:
    static constexpr int _LEFT = -1;
    static constexpr int _RIGHT = 1;

    int backupScrollX = 0; ///< scroll of the view following this player, pixels (camera code)
    int backupScrollY = 0;
    int death = 0;                    ///< 1 while the death animation runs
    T_Int number;                     ///< player number 1 to 4
    T_Float surfaceDamping;           ///< own velocity damping factor
    T_Float invulnerability;          ///< ms of invulnerability after a respawn
    float groundVelocity = -1.0f;     ///< damping of the terrain touched; -1 none
    int isRunning = 0;                ///< exactly one of left and right held
    int isFlying = 0;                 ///< touching no wall, floor, ceiling or water
    float invulnerabilityTime = 0.0f; ///< clock ms until which it cannot be killed
    int golfBallHit = 0;              ///< stroke counter shown on the HUD
    T_Skin aimCursorEmptySkin, aimRedCursorEmptySkin, aimBlueCursorEmptySkin, aimGreenCursorEmptySkin,
        aimPurpleCursorEmptySkin;
    T_Skin aimCursorFullSkin, aimRedCursorFullSkin, aimBlueCursorFullSkin, aimGreenCursorFullSkin,
        aimPurpleCursorFullSkin;
    T_Skin characterSkin, redCharacterSkin, blueCharacterSkin, greenCharacterSkin, purpleCharacterSkin;
    T_Skin rollingStonesSkin, redRollingStonesSkin, blueRollingStonesSkin, greenRollingStonesSkin,
        purpleRollingStonesSkin;
    T_Color color, redColor, blueColor, greenColor, purpleColor;

    /// The active wrappers: the neutral ones, or those of the player's team (`setupDefaultSkin`).
    T_Skin* activeAimCursorEmptySkin = &aimCursorEmptySkin;
    T_Skin* activeAimCursorFullSkin = &aimCursorFullSkin;
    T_Skin* activeCharacterSkin = &characterSkin;
    T_Skin* activeRollingStonesSkin = &rollingStonesSkin;
    T_Color* activeColor = &color;

    TPlayerType();
    ~TPlayerType() override;

    /// Removes the body (the player stays in the lists, invisible and inert).
    virtual void disable() = 0;
    /// Rebuilds the body from the stored definitions.
    virtual void enable() = 0;
    /// Respawn: alive again at the respawn place, invulnerable for a while.
    virtual void lifeAnimation() = 0;
    /// Dies: the death effect, no controls until `lifeAnimation`.
    virtual void deathAnimation() = 0;
    /// `number`'s value and setter (clamped to 1..4).
    virtual int getNumber() const;
    virtual void setNumber(int n);
    /// The body shape's collision filter; nothing without a shape.
    virtual const b2Filter* GetFilterData();
    virtual void SetFilterData(const b2Filter& filter);
    /// The active colour: the name is drawn in it and touched balls take it for their trail.
    virtual T_Color& GetColor();
    /// `invulnerabilityTime` := t; 0 or less stores `invulnerability`'s value instead.
    virtual void SetInvulnerabilityTime(float t);
    virtual float GetInvulnerabilityTime() const;
    /// True while `invulnerabilityTime` is later than the clock.
    virtual bool isInvulnerable() const;
    /// Puts the player at its respawn place (a starting point or a level box of the level just
    /// left); nothing without a body.
    virtual void movePlayer();
    /// Ground damping, once per step: the terrain's factor (or the player's own) on the
    /// horizontal speed (both speeds without gravity); then `groundVelocity` := -1.
    virtual void reduceVelocity(const b2Vec2& velocity);

    /// The rule of teams: the active wrappers become those of the player's team, or the
    /// neutral wrappers with their default skins and white.
    void setupDefaultSkin();

    // Type functions.

    /// A golfer, or a boulder in rolling stones; null when creation failed. With an element the
    /// number comes from its attribute "number"; without, `number` and `position` (pixels).
    static std::shared_ptr<TPlayerType> createType(xmlNode* element, int number, const b2Vec2* position);
    /// The team of player `number` (1-4) from the table of teams; 0 for any other number.
    static int getTeam(int number);
    /// Players in the list that have a body.
    static int activePlayer();
    /// Zoom 1.0 for one active player, 0.5 for more; nothing with none.
    static void setEachPlayerDefaultZoomFactor();
    /// `lifeAnimation` of every player with a body.
    static void respawnAllPlayer();
    /// `n` strokes for the player `number` (nothing while the win box shows).
    static void addPar(int number, int n);
    /// `n` penalty strokes for player `number` (the ball put back by the respawn key): a lone
    /// player taken past the stroke limit has lost, and the hole ends as the level's result
    /// for that player (the lose panel).
    static void addPenalty(int number, int n);
    /// `n` strokes for every player of the team of player `number`.
    static void addParTeam(int number, int n);
    /// The HUD pad of player `number` shows `strokes` and the par rules run (TUIManager's
    /// `refreshParGUI`).
    static void refreshParPad(int number, int strokes);
    /// Every player, in creation order.
    static EntityList<TPlayerType>& playerList();
    /// Registers the tween-called methods by name (start-up; later calls do nothing).
    static void registerType();

  protected:
    /// Joins the player list (creation).
    static void joinPlayerList(std::shared_ptr<TPlayerType> player);
    /// Leaves the player list (`Remove`).
    void leavePlayerList();
};
