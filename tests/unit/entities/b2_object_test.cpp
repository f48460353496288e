// The entity base type: the global list and its walks, removal at life 0, names, draw lists,
// drawing interpolation and opacity, and the editor's move, rotate and resize.
#include "entities/entity_context.hpp"
#include "platform/gfx/draw2d.hpp"
#include "shell/tiles/layer.hpp"
#include "test_entities.hpp"
#include "xml_helpers.hpp"

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class Entities : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTestEntityTypes();
        resetEntityWorld();
    }
    void TearDown() override { resetEntityWorld(); }

    // The list keeps the entity alive, so a caller may ignore the returned pointer. The life range
    // reaches down to -1 because that value marks an entity that never dies.
    std::shared_ptr<TestCrate> crate(const std::string& name, int life = 100) {
        auto made = TestCrate::Create(nullptr);
        made->name.Set(name);
        made->life.Init(life, -1, 1000);
        return made;
    }

    // Names come out in list order, which is also creation order, so tests can compare whole
    // sequences.
    static std::vector<std::string> listedNames() {
        std::vector<std::string> names;
        for (TB2Object* entity : TB2Object::objects())
            names.push_back(entity->name.Get());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(Entities, CreationAppendsInOrderAndAFailedInitListsNothing) {
    crate("a");
    crate("b");
    // The switch is static and affects every test entity, so it is put back before the next one is
    // created.
    TestEntity::failInit = true;
    EXPECT_EQ(TestCrate::Create(nullptr), nullptr);
    TestEntity::failInit = false;
    crate("c");
    EXPECT_EQ(listedNames(), (Names{"a", "b", "c"}));
    EXPECT_EQ(TB2Object::Count(), 3);
}

TEST_F(Entities, OnlyALifeOfExactlyZeroRemovesAnEntity) {
    // The three lives surround the rule: -1 shows that the test is not "zero or less", and 1 shows
    // that updating does not use life up.
    auto forever = crate("forever", -1);
    auto dying = crate("dying", 1);
    auto dead = crate("dead", 0);
    TB2Object::UpdateAll();
    EXPECT_EQ(listedNames(), (Names{"forever", "dying"}));
    EXPECT_TRUE(dead->removed);
    EXPECT_EQ(dead->updates, 0) << "a removed entity is not updated";
    for (int i = 0; i < 5; ++i)
        TB2Object::UpdateAll();
    // One step before the loop and five in it make six updates.
    EXPECT_EQ(forever->updates, 6);
    EXPECT_EQ(dying->updates, 6);
}

TEST_F(Entities, RemovalDuringTheWalkNeitherStopsNorSkipsTheOthers) {
    struct Case {
        const char* title;
        int remover;            // index of the entity that removes during its update
        int victim;             // index of the entity it removes (itself or a neighbour)
        Names updatedFirstStep; // names updated in the step of the removal
        Names listedAfter;      // the list after that step
    };
    // An entity that has begun its update is still logged when it is removed, as with "itself" and
    // "the previous one". A victim further along the list is missing from the log, because the
    // walk must not reach it after its removal.
    const Case cases[] = {
        {"itself", 1, 1, {"e0", "e1", "e2", "e3"}, {"e0", "e2", "e3"}},
        {"the next one", 1, 2, {"e0", "e1", "e3"}, {"e0", "e1", "e3"}},
        {"the previous one", 2, 1, {"e0", "e1", "e2", "e3"}, {"e0", "e2", "e3"}},
        {"the last one", 0, 3, {"e0", "e1", "e2"}, {"e0", "e1", "e2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        resetEntityWorld();
        std::vector<std::shared_ptr<TestCrate>> made;
        for (int i = 0; i < 4; ++i)
            made.push_back(crate("e" + std::to_string(i)));
        // A raw pointer, because a shared one captured in the callback would keep the victim alive
        // and the final check would fail. It stays valid since only one step is run.
        TestCrate* victim = made[c.victim].get();
        made[c.remover]->onUpdate = [victim](TestEntity&) { victim->Remove(); };
        std::weak_ptr<TestCrate> watch = made[c.victim];
        made.clear(); // the list alone keeps them

        TB2Object::UpdateAll();
        EXPECT_EQ(TestEntity::updateLog, c.updatedFirstStep);
        EXPECT_EQ(listedNames(), c.listedAfter);
        EXPECT_TRUE(watch.expired()) << "freed once the walk is over";
    }
}

TEST_F(Entities, EntitiesCreatedDuringTheWalkAreFirstUpdatedAtTheNextStep) {
    auto spawner = crate("spawner");
    spawner->onUpdate = [this](TestEntity& self) {
        // The update counter is already 1 when the callback first runs, so exactly one entity is
        // spawned however many steps follow.
        if (self.updates == 1) crate("spawned");
    };
    crate("after");
    TB2Object::UpdateAll();
    // The spawned entity is listed at once but not updated in the same step; otherwise an entity
    // that spawns on its first update could keep one walk going without end.
    EXPECT_EQ(TestEntity::updateLog, (Names{"spawner", "after"}));
    EXPECT_EQ(listedNames(), (Names{"spawner", "after", "spawned"}));
    TestEntity::updateLog.clear();
    TB2Object::UpdateAll();
    EXPECT_EQ(TestEntity::updateLog, (Names{"spawner", "after", "spawned"}));
}

TEST_F(Entities, RemoveAllEmptiesTheListAndTheEntitiesGo) {
    // The temporary shared pointer is gone after this line, so only the list keeps the entity. The
    // weak pointer then shows whether removeAll() really let go of it.
    std::weak_ptr<TestCrate> watch = crate("a");
    crate("b");
    TB2Object::removeAll();
    EXPECT_EQ(TB2Object::Count(), 0);
    EXPECT_TRUE(watch.expired());
}

TEST_F(Entities, FindByNameIsExactAndReturnsTheFirstCreated) {
    EXPECT_EQ(TB2Object::FindB2ObjectFromName("Box"), nullptr) << "no entity yet";
    auto first = crate("Box");
    auto second = crate("Box");
    crate("box");
    EXPECT_EQ(TB2Object::FindB2ObjectFromName("Box"), first.get());
    // Case counts here, unlike in the catalogue look-ups by name, and "BOX" does not fall back to
    // "Box".
    EXPECT_EQ(TB2Object::FindB2ObjectFromName("BOX"), nullptr);
    first->Remove();
    EXPECT_EQ(TB2Object::FindB2ObjectFromName("Box"), second.get());
}

TEST_F(Entities, SavingNeverFollowsALinkToAnotherEntity) {
    auto target = crate("target");
    // Gives the target a changed value that would show up in the text if saving went through the
    // link. The holder's life is absent from the text too, since a value set through Init is not
    // written.
    target->hits.Set(4);
    auto holder = crate("holder");
    holder->link = target.get();
    EXPECT_EQ(savedText(*holder), "<TestCrate><name>holder</name></TestCrate>");
}

TEST_F(Entities, UnknownWalkMethodsCallNothing) {
    auto one = crate("one");
    // The return value is the number of properties called. An unknown method gives 0, while
    // "REMOVE" is recognised whatever its case and called once for each property.
    EXPECT_EQ(TB2Object::invokeObjectMethod(*one, nullptr, "draw"), 0);
    EXPECT_EQ(TB2Object::invokeObjectMethod(*one, nullptr, "REMOVE"),
              static_cast<int>(one->properties().size()));
}

TEST_F(Entities, DrawListsAreFilledPerCameraAndLeftByRemovedEntities) {
    // Created first but drawn in the last pass: the pass decides the list, not the order of
    // creation. The hidden entity must appear in none of them.
    auto front = crate("front");
    front->pass = DrawPass::After;
    auto hidden = crate("hidden");
    hidden->visible = false;
    auto normal = crate("normal");
    auto back = crate("back");
    back->pass = DrawPass::Before;
    TB2Object::cullingBatchAll();
    EXPECT_EQ(TB2Object::drawListOf(DrawPass::Normal), (std::vector<TB2Object*>{normal.get()}));
    EXPECT_EQ(TB2Object::drawListOf(DrawPass::Before), (std::vector<TB2Object*>{back.get()}));
    EXPECT_EQ(TB2Object::drawListOf(DrawPass::After), (std::vector<TB2Object*>{front.get()}));
    // The draw lists hold plain pointers, so removal has to take the entity out at once and not
    // wait for the next culling.
    back->Remove();
    EXPECT_TRUE(TB2Object::drawListOf(DrawPass::Before).empty());
    TB2Object::clearDrawList();
    EXPECT_TRUE(TB2Object::drawListOf(DrawPass::Normal).empty());
    EXPECT_TRUE(TB2Object::drawListOf(DrawPass::After).empty());
}

TEST_F(Entities, DrawingInterpolatesBetweenStepsUnlessPaused) {
    auto one = crate("one");
    one->oldCenter = b2Vec2(1.0f, 2.0f);
    one->center = b2Vec2(3.0f, 6.0f);
    one->oldBodyAngle = 10.0f;
    one->bodyAngle = 30.0f;
    float angle = 0.0f, x = 0.0f, y = 0.0f;
    // A quarter of the way from the old to the new state: the angle is 10 + 0.25 * 20 = 15, x is
    // 1.5 and y is 3. Positions are then scaled by 12 pixels per unit and the given zoom, 2 for x
    // and 1 for y, with y flipped because it points down on screen.
    one->interpolateSpacialCoordinates(angle, x, y, InterpolationInputs{0.25f, false, 2.0f, 1.0f});
    EXPECT_FLOAT_EQ(angle, 15.0f);
    EXPECT_FLOAT_EQ(x, 1.5f * 24.0f);
    EXPECT_FLOAT_EQ(y, 3.0f * -12.0f);
    // While paused the fraction is ignored and the newest state is used, so the picture stands
    // still.
    one->interpolateSpacialCoordinates(angle, x, y, InterpolationInputs{0.25f, true, 2.0f, 1.0f});
    EXPECT_FLOAT_EQ(angle, 30.0f);
    EXPECT_FLOAT_EQ(x, 3.0f * 24.0f);
    EXPECT_FLOAT_EQ(y, 6.0f * -12.0f);
}

TEST_F(Entities, OpacityFollowsTheEditorAndTheDebugDraw) {
    struct Case {
        bool editor, debugDraw;
        float alpha, expected;
    };
    // The editor raises faint entities to 0.25 so that they stay visible, and leaves 0.6 alone.
    // The editor rule wins when debug drawing is on as well; outside the editor debug drawing
    // turns 0.9 into 0.35.
    for (Case c :
         {Case{true, false, 0.1f, 0.25f}, Case{true, false, 0.6f, 0.6f}, Case{true, true, 0.1f, 0.25f},
          Case{false, true, 0.9f, 0.35f}, Case{false, false, 0.1f, 0.1f}}) {
        entityContext().levelEditorActive = c.editor;
        entityContext().debugDrawActive = c.debugDraw;
        EXPECT_FLOAT_EQ(TB2Object::effectiveOpacity(c.alpha), c.expected);
    }
}

TEST_F(Entities, SetOpacitySetsTheDrawingStateWithOrWithoutTheLayerColour) {
    TLayer layer;
    layer.Color.Set(10, 20, 30, 1.0f, 3);
    entityContext().mainLayer = &layer;
    entityContext().levelEditorActive = true;
    auto one = crate("one");
    // A colour unlike the layer's, so that it is clear whether setOpacity touched it.
    platform::setColor(1, 2, 3);
    // The arguments are opacity, blend mode and whether to take the layer's colour. The editor is
    // active, so 0.1 arrives as 0.25.
    one->setOpacity(0.1f, 4, 0);
    int r = 0, g = 0, b = 0;
    platform::getColor(r, g, b);
    EXPECT_FLOAT_EQ(platform::getAlpha(), 0.25f);
    EXPECT_EQ(platform::getBlend(), 4);
    EXPECT_EQ(r, 1) << "the colour stays without the layer colour";
    one->setOpacity(0.6f, 3, 1);
    platform::getColor(r, g, b);
    EXPECT_FLOAT_EQ(platform::getAlpha(), 0.6f);
    EXPECT_EQ(platform::getBlend(), 3);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{10, 20, 30}));
}

TEST_F(Entities, ResizeWorksFromTheScalingOfTheLastInit) {
    auto one = crate("one");
    one->Resize(b2Vec2(25.0f, 0.0f));
    EXPECT_FLOAT_EQ(one->scaling.Get(), 3.5f);
    // A drag this large goes past the upper limit, so the scaling stops at 40.
    one->Resize(b2Vec2(500.0f, 0.0f));
    EXPECT_FLOAT_EQ(one->scaling.Get(), 40.0f);
}

TEST_F(Entities, TheEditorMovesAndRotatesTheBody) {
    b2World world(b2Vec2(0.0f, 0.0f));
    auto one = crate("one");
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(1.0f, -1.0f);
    def.angle = 0.5f;
    one->body = world.CreateBody(&def);

    // The argument is in physics units, while Pos is kept in pixels with y pointing down: 10 * 12
    // = 120 and -20 * -12 = 240. Body and centre keep the physics values.
    one->moveObject(b2Vec2(10.0f, -20.0f));
    EXPECT_FLOAT_EQ(one->Pos.Get().x, 120.0f);
    EXPECT_FLOAT_EQ(one->Pos.Get().y, 240.0f);
    EXPECT_NEAR(one->angle.Get(), 0.5f * 180.0f / std::numbers::pi_v<float>, 1e-3f)
        << "the angle follows the body";
    EXPECT_FLOAT_EQ(one->body->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(one->center.y, -20.0f);

    // Degrees are limited to 720, two full turns, which the body receives as 4 pi radians with the
    // same sign.
    one->rotate(900.0f);
    EXPECT_FLOAT_EQ(one->angle.Get(), 720.0f);
    EXPECT_NEAR(one->body->GetAngle(), 4.0f * std::numbers::pi_v<float>, 1e-4f);

    // The drawing angle is in degrees with the sign turned, matching the flipped y axis. The old
    // centre is set equal to the new one, so interpolation has no jump to smooth over.
    one->initSpacialCoordinates();
    EXPECT_NEAR(one->bodyAngle, -720.0f, 1e-2f);
    EXPECT_EQ(one->oldCenter.x, one->center.x);
    // The local world and its bodies are destroyed before TearDown releases the entity, so the
    // pointer is cleared first.
    one->body = nullptr;
}

} // namespace
