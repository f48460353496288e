#pragma once
// TChain: a string of round links hung between two handle points. Each end is held by an anchor
// of the chain's own or by another entity named in its properties, which the chain moves to that
// end. Links are small dynamic bodies tied with distance joints (soft when `frequency` is above
// 0); the strong mode adds a rotation-locked attachment per link. A chain breaks when a joint
// carries too much force, when two inner links are pulled too far apart, or once in its middle
// when a trigger button fires it.
//
// Held entities are linked weakly and every joint that Box2D destroys together with a body (a
// held entity removed or rebuilt) leaves the joint lists through the world's destruction
// listener, so the chain never reads a dead joint or body.

#include "entities/b2_object.hpp"
#include "entities/entity_link.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "entities/properties/two_pos_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <memory>
#include <string>
#include <vector>

class b2Joint;
class PhysicsWorld;
struct ContactPoint;

/// Chain (`OType` 6, element "Chain").
class TChain : public TB2Object {
  public:
    /// Narrowest link the chain builds, pixels: a narrower skin or scaling counts as this.
    static constexpr float MINIMUM_LINK_WIDTH_PX = 2.0f;
    /// Most links one chain builds, however far apart its handles are.
    static constexpr int MAX_LINKS = 200;

    T_Skin linkSkin, anchorStartSkin, anchorEndSkin;
    T_Audio chainBreakAudio, chainAudio;
    T_Int strong;                    ///< 1: each link also gets an attachment to the start holder
    T_String objectStart, objectEnd; ///< names of the held entities; empty: own anchors
    T_b2vec2 objectStartShift;       ///< offset of the held entity from the handle, pixels
    T_b2vec2 objectEndShift;
    T_Int intersections;             ///< link count; 0: as many as fit
    T_Float dampingRatio, frequency; ///< softness of the distance joints (frequency 0: rigid)
    T_Float breakingForce;           ///< break threshold; 0: never breaks
    std::vector<b2Body*> linkList;   ///< the links, start to end
    std::vector<b2Joint*> distanceJointList, revoluteJointList, prismaticJointList;
    std::vector<b2Body*> attachementBodyList;
    b2Body* anchorBodyStart = nullptr; ///< start holder: a held entity's body or an own anchor
    b2Body* anchorBodyEnd = nullptr;
    b2Vec2 Length{0.0f, 0.0f}; ///< half extents of the chain's own box, pixels
    T_2Pos Pos;                ///< the two handle points, pixels (in place of the base position)
    T_Int forefront;           ///< 1: drawn over the other entities
    int selectedHandle = 0;    ///< editor drag: 0 none, 1 whole chain, 2 start, 3 end
    PolygonDef shapeDef;       ///< the chain's own sensor box
    b2Fixture* shape = nullptr;
    float defaultDiameter = 0.0f; ///< stretch limit, metres; 0 once the stretch test fired
    int triggered = 0;            ///< 1 once a trigger broke the chain
    b2Vec2 minXY{0.0f, 0.0f};     ///< culling box, pixels
    b2Vec2 maxXY{0.0f, 0.0f};
    int nLinkList = 0; ///< number of links

    TChain();
    ~TChain() override;

    /// The creation contract: from `element` (handle points from its attributes), or between
    /// `start` and `end` (pixels) without one.
    static std::shared_ptr<TChain> Create(xmlNode* element, const b2Vec2* start = nullptr,
                                          const b2Vec2* end = nullptr);
    /// Every chain, in creation order.
    static const std::vector<TChain*>& chainList();
    /// The link count a chain builds between points `distancePx` apart with links `linkWidthPx`
    /// wide and `intersections` asked for: at least one, at most `MAX_LINKS`.
    static int linkCount(float distancePx, float linkWidthPx, int intersections);

    /// `removing`, then out of every list.
    void Remove() override;
    /// Breaking tests and the level's gravity on each awake link.
    void Update() override;
    /// Tears the previous build down and builds links, holders, joints and the box; returns 1.
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    void drawBefore() override;
    void drawAfter() override;
    /// Breaks the middle joint once, when `breakingForce` is above 0.
    int trigger() override;
    /// The editor's drag of the whole chain or of one handle.
    void moveObject(b2Vec2 positionMetres) override;
    /// Chains do not turn.
    void rotate(float angleDeg) override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    /// The rattle when a body begins or stops touching it. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;
    /// After a whole entities file was read: a holder named but not found at `Init` (written
    /// later in the file) is looked up again and the chain rebuilt.
    void resolveLinks() override;

    /// Queues every joint and body of the build for destruction and lets go of the holders.
    int removing();
    /// Breaks joint `index` of each joint list and frees the attachments beside it.
    int breakLink(int index);

    /// The entity held at the start (end), while it is in the level.
    TB2Object* startHolder() const { return m_startHolder.get(); }
    TB2Object* endHolder() const { return m_endHolder.get(); }

  private:
    b2Body* resolveHolder(T_String& objectName, const T_b2vec2& objectShift, const b2Vec2& pointPx,
                          float angleDeg, T_Skin& anchorSkin, EntityLink& holder, std::string& pending);
    void forgetJoint(b2Joint* joint);
    /// The place in `distanceJointList` of the joint that still ties link `i` to the body before
    /// it (link i - 1, or the start holder); -1 once a break has cut them apart.
    int jointBefore(std::size_t i) const;
    void forgetDeadHolders();
    void listenForJointGoodbyes();
    void stopListening();
    bool isHolderBody(const b2Body* candidate) const;

    EntityLink m_startHolder; // the held entities (empty: own anchors)
    EntityLink m_endHolder;
    b2Body* m_startHeldBody = nullptr; // the held entities' bodies when they were taken
    b2Body* m_endHeldBody = nullptr;
    std::string m_pendingStart; // names not found at the last `Init`
    std::string m_pendingEnd;
    PhysicsWorld* m_listenedWorld = nullptr;
    int m_goodbyeId = 0;
};
