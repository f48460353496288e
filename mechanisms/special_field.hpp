#pragma once
// TSpecialField: a rectangle stretched over part of a level that filters or pushes what passes
// through it. Its kind (`fieldType`, sixteen kinds) decides the collision mask, whether the box
// is a sensor, its one-sided flag and danger level, its picture and colours and what a contact
// does: a deadly zone, one-way walls for players or balls, walls that let only one kind of body
// through or stop only one kind, and zones that repel, accelerate or amplify.

#include "entities/b2_object.hpp"
#include "entities/properties/size_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <array>
#include <cstdint>
#include <memory>

struct ContactPoint;

/// The sixteen field kinds (`fieldType`).
enum SpecialFieldKind : int {
    DEATH_FIELD = 0,
    PLAYER_DIRECTION_FIELD = 1,
    PLAYER_ONLY_FIELD = 2,
    PLAYER_DENY_FIELD = 3,
    GOLFBALL_DIRECTION_FIELD = 4,
    GOLFBALL_ONLY_FIELD = 5,
    GOLFBALL_DENY_FIELD = 6,
    OBJECT_ONLY_FIELD = 7,
    OBJECT_DENY_FIELD = 8,
    ENEMY_ONLY_FIELD = 9,
    ENEMY_DENY_FIELD = 10,
    UNIVERSAL_FIELD = 11,
    UNIVERSAL_ACCELERATOR_FIELD = 12,
    UNIVERSAL_AMPLIFICATOR_FIELD = 13,
    GOLFBALL_ACCELERATOR_FIELD = 14,
    GOLFBALL_AMPLIFICATOR_FIELD = 15
};

/// Special field (`OType` 7, element "SpecialField").
class TSpecialField : public TB2Object {
  public:
    static constexpr int KIND_COUNT = 16;

    /// When a kind's box is a sensor.
    enum class SensorRule { Always, Never, WhenForceNotZero, WhenDensityNotPositive };
    /// What a contact of a kind does.
    enum class Effect { None, Kill, Repel, Accelerate, Amplify };
    /// What a kind is made of.
    struct Kind {
        SensorRule sensor;
        std::uint16_t mask;
        bool oneSide;
        int danger;
        Effect effect;
        bool ballsOnly; ///< the force acts on balls alone
        std::array<int, 3> fill;
        std::array<int, 3> border;
    };
    /// The kind `fieldType` (clamped to 0..15).
    static const Kind& kind(int fieldType);
    /// True when a field of kind `fieldType` with these values has a sensor box.
    static bool isSensorKind(int fieldType, float force, float densityValue);

    T_Skin deathSkin, playerDirectionSkin, playerOnlySkin, playerDenySkin, golfBallDirectionSkin,
        golfBallOnlySkin, golfBallDenySkin, objectOnlySkin, objectDenySkin, enemyOnlySkin, enemyDenySkin,
        universalRepulsorSkin, universalAcceleratorSkin, universalAmplificatorSkin, golfBallAcceleratorSkin,
        golfBallAmplificatorSkin;
    T_Skin* skin = nullptr;     ///< the picture of the current kind (set by `Init`)
    T_Size size;                ///< the rectangle, pixels
    b2Vec2 oldSize{0.0f, 0.0f}; ///< size at the last `Init`, base of `Resize`
    T_Int fieldType;            ///< the kind, 0-15
    T_Float force;              ///< strength of the force kinds 11-15
    T_Int uniformForce;         ///< 1: force impulses times the touched body's mass
    T_Int luminescent;          ///< 1: the fill is drawn with light blending
    T_Int drawBorder;           ///< 1: an outline around the fill
    PolygonDef shapeDef;
    b2Fixture* shape = nullptr;

    TSpecialField();

    /// The creation contract: from `element` (position and size from its attributes), or at
    /// `position` with `size` (pixels) without one.
    static std::shared_ptr<TSpecialField> Create(xmlNode* element, const b2Vec2* position = nullptr,
                                                 const b2Vec2* sizePx = nullptr);
    /// Every special field, in creation order.
    static const std::vector<TSpecialField*>& specialFieldList();

    void Remove() override;
    /// Nothing: a field keeps no run-time state.
    void Update() override;
    /// Builds the box of the current kind; returns 1.
    int Init() override;
    void cullingBatch() override;
    void drawAfter() override;
    b2Fixture* GetShape() override { return shape; }
    /// `Pos` follows the position (metres), the size shrinks to stay inside the level.
    void moveObject(b2Vec2 positionMetres) override;
    /// `size` := `oldSize` + 4 × delta, kept inside the level; rebuilt by the next `Init`.
    void Resize(b2Vec2 deltaMetres) override;
    void inspectObject() override;
    /// The kind's contact effect on the entity touching it (sensors and shapes without an
    /// entity ignored). Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;

    /// Impulse `force` away from the field's centre through the contact point.
    int repulseObject(TB2Object* object, const ContactPoint& point);
    /// Impulse `force` along the field's up direction.
    int accelerateObject(TB2Object* object);
    /// Impulse of the body's own velocity times `force` / 100.
    int amplificateObject(TB2Object* object);

  private:
    T_Skin& kindSkin(int fieldType);
    // Scales an impulse by the touched body's mass when `uniformForce` asks for it.
    b2Vec2 scaled(b2Vec2 impulse, const b2Body& touched) const;
};
