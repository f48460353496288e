#pragma once
// TGolfBallType: the base of every ball kind: the owner (the last player to touch the ball), the
// death flag, the force-enable option and the skins of every kind in every team colour. The
// kind a level uses is a level parameter: every ball is stored as "GolfBall".

#include "entities/entity_list.hpp"
#include "entities/properties/skin_property.hpp"
#include "players/special_type.hpp"

#include <memory>

/// Base of the ball kinds (object kind 2, element "GolfBall").
class TGolfBallType : public TSpecialType {
  public:
    static constexpr int _LEFT = -1;
    static constexpr int _RIGHT = 1;

    int touchedByPlayer = 0; ///< number of the last player who touched the ball; 0 nobody
    int death = 0;           ///< 1 while dying (between `deathAnimation` and `lifeAnimation`)
    T_Int forceEnable;       ///< 1: present from the start, without the spawn delay
    T_Skin reflectGolfBallSkin;
    /// The team skins of every kind (neutral, red, blue, green, purple), then the compass skins.
    T_Skin neutralGolfBallSkin, redGolfBallSkin, blueGolfBallSkin, greenGolfBallSkin, purpleGolfBallSkin;
    T_Skin neutralHedgehogSkin, redHedgehogSkin, blueHedgehogSkin, greenHedgehogSkin, purpleHedgehogSkin;
    T_Skin neutralMagicBallSkin, redMagicBallSkin, blueMagicBallSkin, greenMagicBallSkin, purpleMagicBallSkin;
    T_Skin neutralDeathBallSkin, redDeathBallSkin, blueDeathBallSkin, greenDeathBallSkin, purpleDeathBallSkin;
    T_Skin neutralRugbyBallSkin, redRugbyBallSkin, blueRugbyBallSkin, greenRugbyBallSkin, purpleRugbyBallSkin;
    T_Skin neutralCubicBallSkin, redCubicBallSkin, blueCubicBallSkin, greenCubicBallSkin, purpleCubicBallSkin;
    T_Skin neutralStickyBallSkin, redStickyBallSkin, blueStickyBallSkin, greenStickyBallSkin,
        purpleStickyBallSkin;
    T_Skin neutralCompassSkin, redCompassSkin, blueCompassSkin, greenCompassSkin, purpleCompassSkin;

    TGolfBallType();
    ~TGolfBallType() override;

    /// Makes the ball nobody's again (owner, skin, trail colour).
    virtual void resetGolfBallSettings() = 0;
    /// Destroys / creates the body.
    virtual void disable() = 0;
    virtual void enable() = 0;
    /// The appearing and dying effects.
    virtual void lifeAnimation() = 0;
    virtual void deathAnimation() = 0;
    /// 1 when the ball has a body and lies in the current camera view.
    virtual int cullingQuery() = 0;
    /// The compass skin of the owner's team.
    virtual T_Skin& compassSkinQuery() = 0;

    /// The team skin of kind `kindSkins` (its five skins from neutral to purple) for `team`.
    static T_Skin& teamSkin(T_Skin* kindSkins[5], int team);

    /// A ball of the kind chosen in the menu; null when creation failed.
    static std::shared_ptr<TGolfBallType> createType(xmlNode* element, const b2Vec2* position);
    /// `lifeAnimation` of every ball with a body. Returns 0.
    static int respawnAllGolfBall();
    /// Every ball of every kind, in creation order.
    static EntityList<TGolfBallType>& golfBallList();
    /// Registers the tween-called methods by name (start-up; later calls do nothing).
    static void registerType();

  protected:
    static void joinBallList(std::shared_ptr<TGolfBallType> ball);
    void leaveBallList();
};
