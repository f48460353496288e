#pragma once
// TB2Object: the base of every level entity. It owns the settings every entity shares as
// property wrappers, the entity's physics body, its element name and object kind, and the
// virtual operations through which the level updates, draws, triggers, saves and inspects
// entities. As type-level state it holds the global entity list (update, draw-batch and save
// order) and the three per-camera draw lists.
//
// Every property wrapper made with the entity as owner joins the entity's property list in
// declaration order (base properties first); saving, loading and cloning walk that list.

#include "entities/properties/float_property.hpp"
#include "entities/properties/int_property.hpp"
#include "entities/properties/pos_property.hpp"
#include "entities/properties/string_property.hpp"
#include "entities/properties/vec2_property.hpp"
#include "shell/physics/physics_entity.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class b2Fixture;
struct TMessage;

/// Danger levels of entities for creatures (`dangerLevel`).
enum DangerLevel : int { NO_DANGER = 0, LOW_DANGER = 1, MEDIUM_DANGER = 2, HIGH_DANGER = 3 };

/// The draw lists an entity's `cullingBatch` can put it in.
enum class DrawPass { Before, Normal, After };

/// Values drawing interpolates with (see `interpolateSpacialCoordinates`).
struct InterpolationInputs {
    float stepTween = 0.0f; ///< fraction of a fixed step left over in the frame, 0..1
    bool paused = false;    ///< physics paused: the last stepped values, no interpolation
    float zoomScaleX = 1.0f;
    float zoomScaleY = 1.0f;
};

/// The drawing angle (degrees) and position (screen-scaled level pixels) between two steps'
/// values (`oldCenter`/`center` metres, `oldAngle`/`angle` degrees) at the inputs' weight; the
/// last step's values while the physics is paused. Entities and the parts they own (turbine
/// blades) draw with it.
void interpolateSpacialValues(const b2Vec2& oldCenter, const b2Vec2& center, float oldAngle, float angle,
                              const InterpolationInputs& inputs, float& angleOut, float& x, float& y);

/// Base of every level entity. Entities are shared objects: make them with `createEntity`. The
/// physics part (`OType`, `body`, `oneSide`, `passDown`, contact delivery) comes from
/// `PhysicsEntity`.
class TB2Object : public PhysicsEntity, public std::enable_shared_from_this<TB2Object> {
    // Declared before every wrapper: the wrappers join it while they are constructed.
    std::vector<TOI*> m_properties;
    std::size_t m_baseProperties = 0; // how many of them the base type declares

  public:
    /// Entities refuse to be created while the main world holds this many broad-phase proxies.
    static constexpr int PROXY_LIMIT = 1976;
    /// The same limit for terrain polygons, which bring many proxies at once.
    static constexpr int GROUND_PROXY_LIMIT = 1968;

    std::string nodeName = "Null"; ///< element name in the entities file; set by `Init`
    b2BodyDef bodyDef;             ///< definition `body` is built from (respawns reuse it)
    T_String name;                 ///< the name other entities link to it by
    T_Int life;                    ///< 0: removed at the next step; -1 never removed by it
    T_Pos Pos;                     ///< position, level pixels (y down)
    T_Float angle;                 ///< angle, degrees
    T_Float opacity;               ///< drawing alpha
    T_Float scaling;               ///< drawing and shape scale
    float oldScaling = 0.0f;       ///< `scaling` at the last `Init`; `Resize` works from it
    T_Int dangerLevel;             ///< DangerLevel for creatures
    T_Int preventJump;             ///< 0/1, read by players and creatures touching it
    T_Int ungrippable;             ///< 0/1, read by players touching it
    T_b2vec2 shift;                ///< drawing offset of the skin from the body, pixels
    float isUnderwater = 0.0f;     ///< depth in water set by water; 0 out of water
    T_Int fixedRotation;           ///< 0/1, the body may not rotate
    T_Float density;               ///< shape density (0 makes a static body)
    T_Float friction;              ///< shape friction
    T_Float restitution;           ///< shape restitution
    T_Float linearDamping;         ///< body linear damping
    T_Float angularDamping;        ///< body angular damping
    T_Int animationSpeed;          ///< skin animation duration, ms
    T_Int animationTween;          ///< skin animation tween type: 0 once, 1 yoyo, 2 loop
    T_Int animationEase;           ///< ease kind: 0 in, 1 out, 2 in-out
    T_Int animationFunction;       ///< easing function 0-10
    T_Float shootFactor;           ///< factor applied when a player's shot hits it
    T_Float splashFactor;          ///< factor of the splash water makes for it
    T_Float buoyancyForce;         ///< buoyancy factor read by water
    T_Int XBuoyancyAtom;           ///< buoyancy sample points across
    T_Int YBuoyancyAtom;           ///< buoyancy sample points down
    std::uint8_t unSelectable = 0; ///< 1: the level editor may not select it
    std::uint8_t unRotable = 0;    ///< 1: the level editor may not rotate it
    b2Vec2 center{0.0f, 0.0f};     ///< body position at the last step, metres
    b2Vec2 oldCenter{0.0f, 0.0f};  ///< body position at the step before, metres
    float oldBodyAngle = 0.0f;     ///< drawing angle at the step before, degrees
    float bodyAngle = 0.0f;        ///< drawing angle at the last step (minus the body's), degrees
    float cameraViewX = 0.0f;      ///< per-camera values kept by some entity types
    float cameraViewY = 0.0f;
    int _cameraViewX = 0;
    int _cameraViewY = 0;
    int cameraView = 0;
    float oldZoomFactor = 1.0f; ///< zoom of entities a camera follows
    float currentZoomFactor = 1.0f;
    float defaultZoomFactor = 1.0f;

    /// A new entity with the base properties at their defaults (New); entity types re-default
    /// them in their own constructors through the wrappers' `Init`.
    TB2Object();
    virtual ~TB2Object();
    TB2Object(const TB2Object&) = delete;
    TB2Object& operator=(const TB2Object&) = delete;

    // Virtual operations, in the order of the game's entity interface.

    /// Clears the base part: names, kind, body, every base property wrapper (`Remove`), flags,
    /// angles, camera values and zoom factors.
    virtual void RemoveSuper();
    /// Ends the entity: hands its body to deferred destruction, leaves every list (the global
    /// list with `removeFromLevel`, its type's own list) and drops its own fields. Safe to call
    /// from inside a walk of the global list and more than once.
    virtual void Remove() = 0;
    /// Once per fixed step from `UpdateAll`.
    virtual void Update() = 0;
    /// Builds the body from the properties, sets `nodeName`, `OType` and `oldScaling`, calls
    /// `initSpacialCoordinates`. Returns 1 on success, 0 when the entity cannot exist.
    virtual int Init() = 0;
    /// Puts the entity into one of the draw lists when it is visible in the current camera view.
    virtual void cullingBatch() = 0;
    /// Drawing in the normal, behind and over passes; default nothing.
    virtual void draw();
    virtual void drawBefore();
    virtual void drawAfter();
    /// The trigger protocol: `trigger` is called once per fixed step while a trigger button
    /// holding the entity is pressed (so it must change nothing after the first call), `unTrigger`
    /// when the button is released (it must tolerate a repeated call). Default: nothing, 0.
    virtual int trigger();
    virtual int unTrigger();
    /// The kill of a player, golf ball or creature (they die and respawn); every other entity
    /// ignores it. Spiked balls, kill blocks, spiky ground and death fields call it.
    virtual void Reset();
    /// True for the entities whose body is destroyed and rebuilt while the level runs (players,
    /// balls, creatures, falling and destructible platforms): nothing may hold on to their body.
    /// Default false.
    virtual bool isBodyRebuiltAtRunTime() const;
    /// Called on every entity once a whole entities file has been read: an entity that links to
    /// others by name finds those written after it in the file. Default nothing.
    virtual void resolveLinks();
    /// With a body: `center`, `oldCenter` := body position; `bodyAngle`, `oldBodyAngle` :=
    /// minus the body angle in degrees; `oldZoomFactor` := `currentZoomFactor`.
    virtual void initSpacialCoordinates();
    /// The last step's values become the old ones; with a body, the current ones are read anew.
    /// Moving entities call it once per step from `Update`.
    virtual void storeSpacialCoordinates();
    /// The drawing angle (degrees) and position (screen-scaled level pixels) between the last
    /// two steps at the context's weight; the last step's values while the physics is paused.
    virtual void interpolateSpacialCoordinates(float& angleOut, float& x, float& y);
    /// Adds a child element `nodeName` to `parent` and fills it by the property walk. Types that
    /// write more override it.
    virtual void saveToXML(xmlNode* parent);
    /// The body (may be null).
    b2Body* GetBody() const { return body; }
    /// The entity's main shape.
    virtual b2Fixture* GetShape() = 0;
    /// `buoyancyForce`'s value.
    virtual float GetBuoyancyForce();
    /// `opacity`'s value.
    virtual float getOpacity();
    /// The level editor's drag (metres, body required): `Pos` := (x × 12, −y × 12), the angle
    /// follows the body, the body moves there, `center` := the position.
    virtual void moveObject(b2Vec2 positionMetres);
    /// `scaling` := `oldScaling` + delta.x / 10, clamped by the wrapper (0..40).
    virtual void Resize(b2Vec2 deltaMetres);
    /// Stores the angle (degrees, clamped to ±720) and turns the body to it in place.
    virtual void rotate(float angleDeg);
    /// Sets the drawing state for the entity: blend `blend` and the effective alpha of `alpha`
    /// (`effectiveOpacity`), with the main layer's red, green and blue when `useLayerColour`.
    virtual void setOpacity(float alpha, int blend, int useLayerColour);
    /// Adds the entity's rows to the editor's inspector; default nothing.
    virtual void inspectObject();
    /// Message hook; default does nothing and returns 1.
    virtual int HandleMessage(TMessage& message);

    /// `angle`'s value, degrees (for the physics core).
    float angleValue() const override;
    /// `dangerLevel`'s value (for the creatures' rays).
    int dangerLevelValue() const override;
    /// The body left the level: life := 0, so the next `UpdateAll` removes the entity.
    void boundaryViolation() override;

    /// Drawing alpha actually used for `alpha`: in the level editor at least 0.25; with a
    /// physics debug-draw option on (editor inactive) 0.35; otherwise `alpha`.
    static float effectiveOpacity(float alpha);

    // The property walk.

    /// Calls the method named `methodName` (any case: "loadFromXml", "saveToXML",
    /// "setInspectorValor", "Remove") of every property wrapper of `object`, in declaration order,
    /// with `element`. Links to other entities are never followed. Returns how many wrappers
    /// were called; an unknown name calls none.
    static int invokeObjectMethod(TB2Object& object, xmlNode* element, std::string_view methodName);
    /// The wrappers in declaration order.
    const std::vector<TOI*>& properties() const { return m_properties; }
    /// The wrapper whose node name (or attribute name) is `nodeName` ignoring case, or null.
    TOI* findProperty(std::string_view nodeName) const;
    /// Called by each wrapper's constructor: appends it to the property list.
    void declareProperty(TOI* property) { m_properties.push_back(property); }

    /// `interpolateSpacialCoordinates` with explicit inputs.
    void interpolateSpacialCoordinates(float& angleOut, float& x, float& y,
                                       const InterpolationInputs& inputs) const;

    // Type-level operations.

    /// Once per fixed step: for every entity of the global list in order, `Remove` when its life
    /// is exactly 0, otherwise `Update`. An entity removed during the walk (by itself or another)
    /// is skipped from then on; entities created during the walk are first updated at the next
    /// step.
    static void UpdateAll();
    /// `saveToXML` of every entity in list order with `parent`.
    static void SaveAllToXML(xmlNode* parent);
    /// `cullingBatch` of every entity in list order; once per camera view.
    static void cullingBatchAll();
    /// `Remove` of every entity in list order; level loading calls it before building a level.
    static void removeAll();
    /// `drawBefore`, `draw`, `drawAfter` of every entity of the matching draw list.
    static void DrawBeforeAll();
    static void DrawAll();
    static void DrawAfterAll();
    /// The first entity of the global list whose name equals `text` exactly, or null.
    static TB2Object* FindB2ObjectFromName(std::string_view text);
    /// Number of entities in the global list.
    static int Count();
    /// Empties the three draw lists; after each camera view.
    static void clearDrawList();
    /// The entities of the global list in order.
    static std::vector<TB2Object*> objects();
    /// True while `entity` is in the global list (created and not removed).
    static bool isListed(const TB2Object* entity);
    /// The entities of one draw list in order.
    static const std::vector<TB2Object*>& drawListOf(DrawPass pass);
    /// Frees the entities removed since the last call; `UpdateAll` and `removeAll` call it when
    /// they finish, the level after its step.
    static void releaseRemoved();

    /// The creation contract: refuses at `proxyLimit` proxies in the main world; makes a `T`;
    /// with an element reads the placement attributes, hands every element child to the
    /// wrappers ("loadFromXml"), otherwise calls `place` (position, size or points given by the
    /// caller); then `Init`. Returns the entity appended to the global list, or null (limit
    /// reached or `Init` gave 0). The caller appends it to its type's own list.
    template <typename T, typename Place>
    static std::shared_ptr<T> createEntity(xmlNode* element, Place&& place, int proxyLimit = PROXY_LIMIT) {
        if (mainWorldProxyCount() >= proxyLimit) return nullptr;
        auto entity = std::make_shared<T>();
        if (element)
            entity->loadFromElement(element);
        else
            place(*entity);
        if (entity->Init() == 0) {
            // A refused entity may have built its body already: it goes with the entity.
            entity->handBodyToDestruction();
            return nullptr;
        }
        appendToObjectList(entity);
        return entity;
    }

    /// Registers the base type's number fields by name (for tweens); derived types name it as
    /// their base. Start-up calls it once; later calls do nothing.
    static void registerType();

    /// Broad-phase proxies of the main physics world (0 without one).
    static int mainWorldProxyCount();

    /// The cell that weak links (`EntityLink`) read: it holds this entity until the entity
    /// leaves the level (`removeFromLevel`) or is destroyed, then null.
    std::shared_ptr<TB2Object* const> presence() const { return m_presence; }

    /// Called with every entity that leaves the level, after its tweens were removed; rooms above
    /// the entity base (particles) end what the entity owned there. Registering twice does nothing.
    using RemovalListener = void (*)(TB2Object& entity);
    static void addRemovalListener(RemovalListener listener);

  protected:
    /// Reads the placement attributes of `element`, hands every element child to the wrappers,
    /// then lets the type read what it writes beyond its wrappers (`readOwnData`).
    void loadFromElement(xmlNode* element);
    /// Types that write more than their wrappers (players, terrain polygons) read it here from
    /// their element, before `Init`; default nothing.
    virtual void readOwnData(xmlNode* element);
    /// Appends `entity` to the global list before its `Init` (terrain polygons, whose `Init`
    /// places them in the list); the type takes it out again when `Init` refuses it.
    static void listBeforeInit(std::shared_ptr<TB2Object> entity);
    /// Re-sorts the global list by `compare` (see `EntityList::mergeSort`): an entity goes before
    /// an earlier one only when comparing the earlier one with it gives a value greater than 0.
    /// Nothing while the list is being walked.
    static void sortObjectList(int (*compare)(TB2Object& a, TB2Object& b));
    /// `sortObjectList` with the comparison "1 when both entities have a key and the first key
    /// is greater, else 0", each entity's key read once (see `EntityList::mergeSortByPartialKey`).
    static void sortObjectListByPartialKey(std::optional<int> (*keyOf)(const TB2Object& entity));
    /// Takes the entity out of the global list and the draw lists, hands its body to deferred
    /// destruction, removes every tween aiming at it, ends the emitters it parents (through the
    /// removal listeners) and empties every weak link to it. Entity types call it from `Remove`;
    /// a second call does nothing.
    void removeFromLevel();
    /// Adds the entity to one draw list (from `cullingBatch`).
    void addToDrawList(DrawPass pass);
    /// Moves the entity to the end of the global list when it is in it (entities that link to
    /// others by name go after them, so that a saved level creates the targets first).
    void moveToEndOfObjectList();
    /// Moves `other` to just before this entity in the global list when both are in it (an
    /// entity that holds another by name goes after it, so that a saved level creates it first).
    /// Nothing while the list is being walked.
    void moveBeforeInObjectList(TB2Object& other);

    /// Hands the body (if any) to deferred destruction and forgets it; `Init` calls it before
    /// building a new body.
    void handBodyToDestruction();

  private:
    void leaveLinksAndTweens();

    std::shared_ptr<TB2Object*> m_presence = std::make_shared<TB2Object*>(this);
    static void appendToObjectList(std::shared_ptr<TB2Object> entity);
};
