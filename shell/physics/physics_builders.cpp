/*
 * Turns pixel sizes, degrees and material values into Box2D bodies with their fixtures. An entity
 * builder first fills its shape definition, then a shared helper adds material, owner and
 * placement and creates the body in the main world, and last the shape definition puts its fixture
 * on that body. Tile bodies take the same path in a world the caller names, with definitions that
 * live only during the call. Bodies must be created outside a physics step, because Box2D refuses
 * them while its world is locked.
 */
#include "shell/physics/physics_builders.hpp"

#include "shell/physics/circle_def.hpp"
#include "shell/physics/edge_chain_def.hpp"
#include "shell/physics/geometry.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/physics/polygon_def.hpp"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <vector>

namespace {

constexpr float DEG_TO_RAD = 0.017453292519943295f;
constexpr float MINIMUM_SIZE_PX = 2.0f;

// NaN fails the comparison too and becomes 0.
float nonNegative(float value) {
    return value > 0.0f ? value : 0.0f;
}

// Box2D asserts on negative density; the body type is decided on the density as given.
void setMaterial(b2FixtureDef& def, float density, float friction, float restitution,
                 std::uint16_t categoryBits, std::int16_t groupIndex, std::uint16_t maskBits) {
    def.density = nonNegative(density);
    def.friction = friction;
    def.restitution = restitution;
    def.filter.categoryBits = categoryBits;
    def.filter.groupIndex = groupIndex;
    def.filter.maskBits = maskBits;
}

// Box2D 2.4.1 gives a dynamic body without mass a mass of 1; the game's rule is that a body with
// density 0 stays where it is.
b2BodyType bodyTypeFor(float density) {
    // Zero, negative and NaN densities all give a static body, which matches the density of 0 that
    // the fixture receives for them.
    return density > 0.0f ? b2_dynamicBody : b2_staticBody;
}

// Builds a new vector, so the caller's vertices stay in pixels. The y sign is kept: (24, 36)
// becomes (2, 3), whereas a position of (24, 36) becomes (2, -3).
std::vector<b2Vec2> convertVertices(std::span<const b2Vec2> vertices) {
    std::vector<b2Vec2> converted;
    converted.reserve(vertices.size());
    for (const b2Vec2& v : vertices)
        converted.push_back(vertexToMetres(v));
    return converted;
}

// Steps shared by the four entity builders: shape definition, body definition, body in the main
// world. Returns null without a main world.
b2Body* createEntityBody(PhysicsEntity* owner, b2BodyDef& bodyDef, b2FixtureDef& shapeDef,
                         const b2Vec2& position, float angle, const int* fixedRotation, float density,
                         float friction, float restitution, float angularDamping, float linearDamping,
                         std::uint16_t categoryBits, std::int16_t groupIndex, std::uint16_t maskBits) {
    // The same owner tag goes on the fixture definition and the body definition, so the entity can
    // be found from either.
    const BodyOwner tag = BodyOwner::entity(owner);
    setMaterial(shapeDef, density, friction, restitution, categoryBits, groupIndex, maskBits);
    tag.attachTo(shapeDef);
    applyBodyDefSettings(tag, bodyDef, position, angle, angularDamping, linearDamping);
    // A null pointer leaves the flag as the caller's body definition already has it.
    if (fixedRotation) bodyDef.fixedRotation = *fixedRotation != 0;
    // The type must be set before CreateBody, which copies the definition; later changes to it do
    // not reach the body.
    bodyDef.type = bodyTypeFor(density);
    PhysicsWorld* world = PhysicsWorld::main();
    // Without a main world the definitions have still been filled, and only the body is missing.
    return world ? world->world().CreateBody(&bodyDef) : nullptr;
}

} // namespace

b2Vec2 pixelsToMetres(const b2Vec2& position) {
    return b2Vec2(position.x / pixelsPerMetreX, -position.y / pixelsPerMetreY);
}

b2Vec2 vertexToMetres(const b2Vec2& vertex) {
    return b2Vec2(vertex.x / pixelsPerMetreX, vertex.y / pixelsPerMetreY);
}

void ensureMinimumSize(float& width, float& height) {
    // The negated test also catches NaN, which a plain "less than" would let through.
    if (!(width >= MINIMUM_SIZE_PX)) width = MINIMUM_SIZE_PX;
    if (!(height >= MINIMUM_SIZE_PX)) height = MINIMUM_SIZE_PX;
}

void applyBodyDefSettings(BodyOwner owner, b2BodyDef& bodyDef, const b2Vec2& position, float angle,
                          float angularDamping, float linearDamping) {
    // Box2D asserts on a negative or NaN damping, so both are brought to 0 here.
    bodyDef.angularDamping = nonNegative(angularDamping);
    bodyDef.linearDamping = nonNegative(linearDamping);
    // Box2D asserts on a body placed at a non-finite position.
    const b2Vec2 metres = pixelsToMetres(position);
    // Each coordinate is replaced on its own: a position of (NaN, 24) gives (0, -2).
    bodyDef.position.Set(std::isfinite(metres.x) ? metres.x : 0.0f,
                         std::isfinite(metres.y) ? metres.y : 0.0f);
    // Box2D asserts on a non-finite angle as well. The sign is not flipped along with y, so a
    // positive angle turns counter-clockwise in the y-up world.
    bodyDef.angle = std::isfinite(angle) ? angle * DEG_TO_RAD : 0.0f;
    owner.attachTo(bodyDef);
}

// Only fills the two definitions: the caller still has to set the geometry, create the body and
// add the fixture. The fixed rotation flag is not touched.
void setupTileShapeDef(BodyOwner owner, b2BodyDef& bodyDef, b2FixtureDef& shapeDef, const b2Vec2& position,
                       float angle, float density, float friction, float restitution, float angularDamping,
                       float linearDamping, std::uint16_t categoryBits, std::int16_t groupIndex,
                       std::uint16_t maskBits) {
    setMaterial(shapeDef, density, friction, restitution, categoryBits, groupIndex, maskBits);
    owner.attachTo(shapeDef);
    applyBodyDefSettings(owner, bodyDef, position, angle, angularDamping, linearDamping);
    bodyDef.type = bodyTypeFor(density);
}

void createBoxShape(PhysicsEntity* owner, b2Body*& body, b2BodyDef& bodyDef, b2Fixture*& shape,
                    PolygonDef& shapeDef, const b2Vec2& position, float angle, b2Vec2& size,
                    int fixedRotation, float density, float friction, float restitution, float angularDamping,
                    float linearDamping, std::uint16_t categoryBits, std::int16_t groupIndex,
                    std::uint16_t maskBits) {
    // This must come before the box is built, so that the shape and the caller's size agree.
    ensureMinimumSize(size.x, size.y);
    // A size of (0, 30) has been raised to (2, 30) by now, giving half-width 2.01 / 12 = 0.1675
    // and half-height 2.5 metres.
    shapeDef.setAsBox((size.x + 0.01f) / pixelsPerMetreX, size.y / pixelsPerMetreY);
    body =
        createEntityBody(owner, bodyDef, shapeDef.fixture, position, angle, &fixedRotation, density, friction,
                         restitution, angularDamping, linearDamping, categoryBits, groupIndex, maskBits);
    // The fixture comes last because it needs the body as well as the material and owner that
    // createEntityBody wrote into the shape definition.
    shape = shapeDef.createFixture(body);
}

void createCircleShape(PhysicsEntity* owner, b2Body*& body, b2BodyDef& bodyDef, b2Fixture*& shape,
                       CircleDef& shapeDef, const b2Vec2& position, float angle, float radius,
                       int fixedRotation, float density, float friction, float restitution,
                       float angularDamping, float linearDamping, std::uint16_t categoryBits,
                       std::int16_t groupIndex, std::uint16_t maskBits) {
    // The radius is a copy, so unlike the box size the raised value does not reach the caller.
    if (!(radius >= MINIMUM_SIZE_PX)) radius = MINIMUM_SIZE_PX;
    // The definition belongs to the caller and may hold an earlier centre, so it is reset.
    shapeDef.circle.m_p.SetZero();
    // The horizontal scale alone sets the radius; a radius of 1 is raised to 2 and gives 2 / 12 =
    // 0.167 metres.
    shapeDef.circle.m_radius = radius / pixelsPerMetreX;
    body =
        createEntityBody(owner, bodyDef, shapeDef.fixture, position, angle, &fixedRotation, density, friction,
                         restitution, angularDamping, linearDamping, categoryBits, groupIndex, maskBits);
    shape = shapeDef.createFixture(body);
}

void createPolygonShape(PhysicsEntity* owner, b2Body*& body, b2BodyDef& bodyDef, b2Fixture*& shape,
                        PolygonDef& shapeDef, const b2Vec2& position, float angle,
                        std::span<const b2Vec2> vertices, int fixedRotation, float density, float friction,
                        float restitution, float angularDamping, float linearDamping,
                        std::uint16_t categoryBits, std::int16_t groupIndex, std::uint16_t maskBits) {
    // Replaces the vertices held in the caller's definition with the converted ones before the
    // fixture is made from them.
    shapeDef.setVertices(convertVertices(vertices));
    body =
        createEntityBody(owner, bodyDef, shapeDef.fixture, position, angle, &fixedRotation, density, friction,
                         restitution, angularDamping, linearDamping, categoryBits, groupIndex, maskBits);
    shape = shapeDef.createFixture(body);
}

void createEdgeShape(PhysicsEntity* owner, b2Body*& body, b2BodyDef& bodyDef, b2Fixture*& shape,
                     EdgeChainDef& shapeDef, const b2Vec2& position, float angle,
                     std::span<const b2Vec2> vertices, int loop, float density, float friction,
                     float restitution, float angularDamping, float linearDamping, std::uint16_t categoryBits,
                     std::int16_t groupIndex, std::uint16_t maskBits) {
    shapeDef.vertices = convertVertices(vertices);
    // The flag decides whether a closing segment is added: three distinct vertices give three
    // edges as a loop and two as an open chain.
    shapeDef.loop = loop != 0 || shapeDef.vertices.size() <= 1;
    // Null is passed for the fixed rotation, so this builder never writes that flag.
    body = createEntityBody(owner, bodyDef, shapeDef.fixture, position, angle, nullptr, density, friction,
                            restitution, angularDamping, linearDamping, categoryBits, groupIndex, maskBits);
    // A chain may make several fixtures, but only the first is handed back; the others are reached
    // through the body's fixture list. A null body gives a null shape.
    shape = shapeDef.createFixtures(body);
}

b2Body* createTileBody(b2World& world, const b2Vec2& position, float angle,
                       std::span<const b2Vec2> polygonVertices, std::optional<b2Vec2> boxHalfSize,
                       float radius, std::span<const b2Vec2> edgeVertices, float density, float friction,
                       float restitution, float angularDamping, float linearDamping,
                       std::uint16_t categoryBits, std::int16_t groupIndex, std::uint16_t maskBits,
                       BodyOwner owner) {
    b2BodyDef bodyDef;
    // Runs only inside the branch that is taken, so no empty body is left in the world when no
    // shape is given.
    auto build = [&](b2FixtureDef& shapeDef) {
        setupTileShapeDef(owner, bodyDef, shapeDef, position, angle, density, friction, restitution,
                          angularDamping, linearDamping, categoryBits, groupIndex, maskBits);
        return world.CreateBody(&bodyDef);
    };
    // The first shape given wins and the later ones are ignored, so a call with both polygon
    // vertices and a radius makes only the polygon.
    if (!polygonVertices.empty()) {
        PolygonDef def;
        def.setVertices(convertVertices(polygonVertices));
        b2Body* body = build(def.fixture);
        def.createFixture(body);
        return body;
    }
    if (boxHalfSize) {
        PolygonDef def;
        // The half size is used as given, without the minimum or the extra 0.01 of the entity box:
        // (6, 12) gives 0.5 by 1 metre.
        def.setAsBox(boxHalfSize->x / pixelsPerMetreX, boxHalfSize->y / pixelsPerMetreY);
        b2Body* body = build(def.fixture);
        def.createFixture(body);
        return body;
    }
    // A radius of 0 stands for "no circle" and passes on to the edge vertices.
    if (radius != 0.0f) {
        CircleDef def;
        def.circle.m_radius = radius / pixelsPerMetreX;
        b2Body* body = build(def.fixture);
        def.createFixture(body);
        return body;
    }
    if (!edgeVertices.empty()) {
        EdgeChainDef def;
        // The definition's loop flag keeps its default of true, so four distinct corners give four
        // edges and a closed outline.
        def.vertices = convertVertices(edgeVertices);
        b2Body* body = build(def.fixture);
        def.createFixtures(body);
        return body;
    }
    return nullptr;
}
