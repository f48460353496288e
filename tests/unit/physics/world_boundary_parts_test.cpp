#include "physics_test_support.hpp"

#include "shell/physics/body_owner.hpp"

#include <vector>

namespace {

using namespace physics_test;

// Bodies of several shapes or of a chain: the box around all of their parts is what must overlap
// the level's bounds (x -8.3 to 108.3 m, y -58.3 to 8.3 m here), awake or asleep.
class WorldBoundaryParts : public PhysicsTest {};

struct PartsCase {
    const char* what;
    std::vector<b2Vec2> circles; // centres of 0.5 m circles, body frame (metres)
    std::vector<b2Vec2> chain;   // vertices of a chain shape, body frame, when not empty
    bool reported;
};

TEST_F(WorldBoundaryParts, TheBoxAroundAllPartsDecidesAwakeOrAsleep) {
    const PartsCase cases[] = {
        {"two circles outside on the left", {{-20, -10}, {-30, -10}}, {}, true},
        {"one circle inside, one outside", {{-30, -10}, {50, -10}}, {}, false},
        {"one circle outside, one inside", {{50, -10}, {-30, -10}}, {}, false},
        {"outside on both sides: the box spans the level", {{-20, -10}, {130, -10}}, {}, false},
        {"above and to the left: the box misses", {{-20, 20}, {-40, 30}}, {}, true},
        {"a chain outside", {}, {{-40, -10}, {-30, -12}, {-20, -10}, {-12, -14}}, true},
        {"a chain whose last segment comes in", {}, {{-40, -10}, {-30, -12}, {-20, -10}, {5, -14}}, false},
        {"a chain and a circle, both outside below",
         {{-20, -80}},
         {{-40, -70}, {-30, -72}, {-20, -70}},
         true},
        {"a chain outside and a circle inside", {{20, -20}}, {{-40, -70}, {-30, -72}, {-20, -70}}, false},
    };
    for (const bool asleep : {false, true}) {
        for (const PartsCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (asleep ? ", asleep" : ", awake"));
            TestEntity& e = entity();
            b2BodyDef def;
            def.type = b2_dynamicBody;
            b2Body* body = b2w().CreateBody(&def);
            BodyOwner::entity(&e).attachTo(body);
            e.body = body;
            b2FixtureDef fixture;
            fixture.density = 1.0f;
            fixture.filter.maskBits = 0; // touches nothing: only its place matters
            for (const b2Vec2& at : c.circles) {
                b2CircleShape circle;
                circle.m_radius = 0.5f;
                circle.m_p = at;
                fixture.shape = &circle;
                body->CreateFixture(&fixture);
            }
            if (!c.chain.empty()) {
                b2ChainShape chain;
                chain.CreateChain(c.chain.data(), static_cast<int>(c.chain.size()), c.chain.front(),
                                  c.chain.back());
                fixture.shape = &chain;
                body->CreateFixture(&fixture);
            }
            body->SetAwake(!asleep);
            step();
            EXPECT_EQ(e.violations, c.reported ? 1 : 0);
            world->destructionQueue().addBody(body);
            world->destructionQueue().validateBodies();
            e.body = nullptr;
        }
    }
}

} // namespace
