// Spawning from the debug panel on a real world: the wheel position picks the kind (none and the
// 14 kinds, either way round), each kind is made through its type's creation at the position,
// joins the level's entity list with the factory's object kind for its element, has a preview
// skin, and follows the entity lifetime rules (a removed spawn's body goes after the step, and a
// mouse joint on it goes first).
#include "unit/players/players_fixture.hpp"

#include "editor/debug_mouse_joint.hpp"
#include "editor/debug_spawn.hpp"
#include "entities/object_kind.hpp"

namespace {

using players_test::PlayersTest;

class DebugSpawn : public PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        ground(b2Vec2(2000.0f, 1020.0f), b2Vec2(2000.0f, 20.0f));
    }
};

TEST_F(DebugSpawn, TheWheelStepsThroughNoneAndTheFourteenKinds) {
    struct Case {
        int wheel;
        int kind;
        const char* element; // "" for none
    };
    const Case cases[] = {
        {0, 0, ""},         {1, 1, "Ball"},     {2, 2, "Cube"},        {3, 3, "FallingPlatform"},
        {4, 4, "Domino"},   {5, 5, "GolfBall"}, {6, 6, "GolfBall"},    {7, 7, "GolfBall"},
        {8, 8, "GolfBall"}, {9, 9, "Anvil"},    {10, 10, "SpikeBall"}, {11, 11, "Bunny"},
        {12, 12, "Bird"},   {13, 13, "Snail"},  {14, 14, "Fish"},      {15, 0, ""},
        {16, 1, "Ball"},    {-1, 1, "Ball"},    {-13, 13, "Snail"},    {-14, 14, "Fish"},
        {-15, 0, ""},       {29, 14, "Fish"},   {30, 0, ""},
    };
    float x = 200.0f;
    for (const Case& c : cases) {
        const int kind = spawnKindFromWheel(c.wheel);
        ASSERT_EQ(kind, c.kind) << "wheel " << c.wheel;
        const int before = TB2Object::Count();
        const b2Vec2 at(x, 900.0f);
        x += 150.0f;
        const std::shared_ptr<TB2Object> made = spawnDebugEntity(kind, at);
        if (c.kind == 0) {
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(TB2Object::Count(), before) << "wheel " << c.wheel;
            continue;
        }
        ASSERT_NE(made, nullptr) << "wheel " << c.wheel;
        EXPECT_TRUE(TB2Object::isListed(made.get())) << c.element;
        EXPECT_EQ(TB2Object::Count(), before + 1) << c.element;
        const EntityFactory::Entry* entry = EntityFactory::instance().find(c.element);
        ASSERT_NE(entry, nullptr) << c.element;
        EXPECT_EQ(made->OType, entry->kind) << c.element;
        EXPECT_FLOAT_EQ(made->Pos.v.x, at.x) << c.element;
        EXPECT_FLOAT_EQ(made->Pos.v.y, at.y) << c.element;
        const DebugSpawnKind* row = findSpawnKind(kind);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(TSkinEditor::FindImageSkinFromName(row->previewSkin), nullptr) << row->previewSkin;
    }
    step(5);
}

TEST_F(DebugSpawn, ASpawnedEntityFollowsTheLifetimeRulesWithTheMouseJointReleasedFirst) {
    const std::shared_ptr<TB2Object> crate = spawnDebugEntity(2, b2Vec2(600.0f, 900.0f));
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->body, nullptr);
    b2Body* body = crate->body;
    DebugMouseJoint mouse;
    ASSERT_TRUE(mouse.grab(*world, body->GetWorldCenter()));
    mouse.moveTo(body->GetWorldCenter() + b2Vec2(0.0f, 5.0f));
    step(3);
    ASSERT_NE(mouse.joint(), nullptr);

    const int bodies = world->world().GetBodyCount();
    crate->life.v = 0;
    step(1);
    EXPECT_FALSE(TB2Object::isListed(crate.get()));
    EXPECT_EQ(mouse.joint(), nullptr) << "released before its body went";
    EXPECT_EQ(world->world().GetJointCount(), 0);
    EXPECT_EQ(world->world().GetBodyCount(), bodies - 1);
    step(2);
}

TEST_F(DebugSpawn, NoKindAndKindsOutsideTheTableMakeNothing) {
    for (int kind : {0, -1, 15, 99}) {
        EXPECT_EQ(findSpawnKind(kind), nullptr) << kind;
        EXPECT_EQ(spawnDebugEntity(kind, b2Vec2(300.0f, 300.0f)), nullptr) << kind;
    }
    EXPECT_EQ(TB2Object::Count(), 0);
}

} // namespace
