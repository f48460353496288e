// The seven ball kinds on a real world: the kind the level parameters name, their bodies (shape,
// mass, restitution, friction), buoyancy, the sensors that weigh nothing and the radii that
// never go below the builders' minimum; and every kind through the entities file.
#include "players_fixture.hpp"

#include "entities/object_kind.hpp"
#include "players/cubic_ball.hpp"
#include "players/death_ball.hpp"
#include "players/hedgehog.hpp"
#include "players/magic_ball.hpp"
#include "players/rugby_ball.hpp"
#include "players/sticky_ball.hpp"

#include <functional>
#include <typeinfo>

namespace players_test {
namespace {

// Seven decimal digits are all a float can hold here. The mass checks multiply it by radii in
// metres and compare within 1e-4.
constexpr float kPi = 3.14159265f;

using KindsTest = PlayersTest;

// One row for each parameter value. The type is kept as a pointer because std::type_info can't be
// copied, and the pointed-to object lives as long as the program.
struct KindCase {
    int code;
    const std::type_info* type;
    const char* skin; ///< default of `golfBallSkin`
};

// Codes 0 to 6 name a kind each. The rows for 7 and -1 lie just outside that range on either side
// and expect the plain golf ball, so a damaged parameter still yields a ball.
TEST_F(KindsTest, TheLevelParametersChooseTheKind) {
    const KindCase cases[] = {
        {0, &typeid(TGolfBall), "Neutral Golf Ball"},     {1, &typeid(THedgehog), "Neutral Hedgehog"},
        {2, &typeid(TMagicBall), "Neutral Magic Ball"},   {3, &typeid(TDeathBall), "Neutral Death Ball"},
        {4, &typeid(TRugbyBall), "Neutral Rugby Ball"},   {5, &typeid(TCubicBall), "Neutral Cubic Ball"},
        {6, &typeid(TStickyBall), "Neutral Sticky Ball"}, {7, &typeid(TGolfBall), "Neutral Golf Ball"},
        {-1, &typeid(TGolfBall), "Neutral Golf Ball"}};
    const b2Vec2 at(300.0f, 300.0f);
    for (const KindCase& c : cases) {
        // The code has to be set before createType runs, since the kind is taken from the
        // parameters and isn't passed in.
        menuLevelParameters().golfBallType = c.code;
        std::shared_ptr<TGolfBallType> made = TGolfBallType::createType(nullptr, &at);
        ASSERT_TRUE(made) << c.code;
        // typeid on the dereferenced pointer gives the exact dynamic type. A dynamic_cast to
        // TGolfBall wouldn't do, because it succeeds for all the kinds, as the next check shows.
        EXPECT_EQ(typeid(*made), *c.type) << c.code;
        auto* ball = dynamic_cast<TGolfBall*>(made.get());
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->golfBallSkin.defaultSkinName, c.skin) << c.code;
        EXPECT_EQ(ball->nodeName, "GolfBall");
        EXPECT_EQ(ball->OType, OTYPE_GOLF_BALL);
        // Addresses are compared, not names, so the skin shown must be the very object that stands
        // first in kindSkins(). A new ball therefore starts without any team's colour.
        EXPECT_EQ(&ball->skinShown(), ball->kindSkins()[0]) << "the kind's neutral skin";
        EXPECT_TRUE(TGolfBallType::golfBallList().contains(made.get()));
    }
}

// The body gets 1.8 times the property, capped at 0.9. So 0.4 gives 0.72 and 0.5 gives exactly
// 0.9, while 0.6 would give 1.08 and is cut back; zero stays zero.
TEST_F(KindsTest, TheMagicBallBouncesAtMostPointNine) {
    const struct {
        float restitution, body;
    } cases[] = {{0.4f, 0.72f}, {0.5f, 0.9f}, {0.6f, 0.9f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        // The callback sets the property during creation, so the first fixture is already built
        // with it and no second Init is needed.
        auto magic = TB2Object::createEntity<TMagicBall>(nullptr, [&](TMagicBall& b) {
            b.Pos.Set(b2Vec2(200.0f, 200.0f));
            b.restitution.Set(c.restitution);
        });
        ASSERT_TRUE(magic && magic->shape);
        // The body and the property are checked apart: the factor and the cap belong to the
        // fixture alone. If they leaked into the property, each save and load would raise the
        // value again.
        EXPECT_NEAR(magic->shape->GetRestitution(), c.body, 1e-5f) << c.restitution;
        EXPECT_FLOAT_EQ(magic->restitution.Get(), c.restitution) << "the property keeps its value";
    }
}

TEST_F(KindsTest, RadiusRulesOfTheKinds) {
    // A shift of (6, 0) tells the width rule (golf, death, sticky) from the height rule
    // (magic, hedgehog, rugby); every built-in ball skin of these kinds is 16 pixels wide
    // but the hedgehog's (20 x 16) and the death ball's (32 x 32).
    const b2Vec2 shift(6.0f, 0.0f);
    // The parameter is auto because each call passes a shared pointer to another kind. Init is
    // what makes the new shift count, and the radius is read afterwards from the shape it leaves.
    // The factor 12 turns metres into pixels.
    const auto radiusOf = [&](auto made) {
        made->shift.Set(shift);
        made->Init();
        return made->shape->GetShape()->m_radius * 12.0f;
    };
    EXPECT_NEAR(radiusOf(ballOf<TGolfBall>(b2Vec2(100, 100))), (16.0f - 6.0f) / 2.0f, 1e-4f);
    // The height rule subtracts shift.y, which is 0 here, so the full 8 pixels remain. The width
    // rule would have given 5.
    EXPECT_NEAR(radiusOf(ballOf<TMagicBall>(b2Vec2(200, 100))), 16.0f / 2.0f, 1e-4f);
    EXPECT_NEAR(radiusOf(ballOf<THedgehog>(b2Vec2(300, 100))), 16.0f / 2.0f, 1e-4f);
    // The death ball's body takes a quarter of the shifted width, not half: (32 - 6) / 4 = 6.5
    // pixels. The rest of the picture is left to its sensor, which has twice the body's radius.
    EXPECT_NEAR(radiusOf(ballOf<TDeathBall>(b2Vec2(400, 100))), (32.0f - 6.0f) / 4.0f, 1e-4f);
    EXPECT_NEAR(radiusOf(ballOf<TStickyBall>(b2Vec2(500, 100))), (16.0f - 6.0f) / 2.0f, 1e-4f);
}

// Three circles in a row stand in for the oval. The end circles reach 7.5 + 3.75 = 11.25 pixels
// from the middle, close to half the skin's 23 pixels.
TEST_F(KindsTest, TheRugbyBallsShapeAndMass) {
    auto rugby = ballOf<TRugbyBall>(b2Vec2(400.0f, 300.0f));
    ASSERT_TRUE(rugby && rugby->shape && rugby->tinyShapeA && rugby->tinyShapeB);
    // The skin is 23 x 15: r = 7.5 pixels, end circles of 3.75 centred 7.5 pixels aside.
    const float r = 7.5f / 12.0f;
    // The static_cast is unchecked and relies on all three fixtures being circles. With another
    // shape type the radius and centre read below would be meaningless.
    const auto* middle = static_cast<const b2CircleShape*>(rugby->shape->GetShape());
    const auto* a = static_cast<const b2CircleShape*>(rugby->tinyShapeA->GetShape());
    const auto* b = static_cast<const b2CircleShape*>(rugby->tinyShapeB->GetShape());
    EXPECT_NEAR(middle->m_radius, r, 1e-5f);
    EXPECT_NEAR(a->m_radius, r / 2.0f, 1e-5f);
    EXPECT_NEAR(b->m_radius, r / 2.0f, 1e-5f);
    // A circle's m_p is its centre in the body's own coordinates, so the two ends lie mirrored
    // about the origin and turn with the body.
    EXPECT_NEAR(a->m_p.x, -r, 1e-5f);
    EXPECT_NEAR(b->m_p.x, r, 1e-5f);
    EXPECT_FLOAT_EQ(rugby->tinyShapeA->GetDensity(), 0.25f);
    // This radius is in pixels, unlike the fixtures' metres. Being twice the middle radius, it
    // also covers the 11.25 pixels the end circles reach.
    EXPECT_NEAR(rugby->frustrumCullingRadius, 15.0f, 1e-4f);
    // Box2D would add the end circles; after Init the ball weighs its middle circle alone.
    const float middleMass = kPi * r * r * 1.0f;
    // With r = 0.625 m the middle weighs about 1.227 and each end about 0.077. The mass is thus
    // about 1.227 after Init and 1.381 after lifeAnimation, a gap far wider than the tolerance.
    const float endMass = kPi * (r / 2.0f) * (r / 2.0f) * 0.25f;
    EXPECT_NEAR(rugby->body->GetMass(), middleMass, 1e-4f);
    rugby->lifeAnimation();
    ASSERT_TRUE(rugby->body);
    EXPECT_NEAR(rugby->body->GetMass(), middleMass + 2.0f * endMass, 1e-4f) << "enable weighs all three";
}

TEST_F(KindsTest, TheRugbyBallBouncesAndTurnsAsSaved) {
    const struct { float restitution, body; } cases[] = {{0.8f, 0.9f}, {0.5f, 0.625f}};
    for (const auto& c : cases) {
        auto rugby = TB2Object::createEntity<TRugbyBall>(nullptr, [&](TRugbyBall& ball) {
            ball.Pos.Set(b2Vec2(300.0f, 300.0f));
            ball.restitution.Set(c.restitution);
            ball.angle.Set(30.0f);
            ball.forceEnable.Set(1);
        });
        ASSERT_TRUE(rugby);
        // All three circles must carry the same value, or the bounce would depend on which part of
        // the ball hits the ground.
        for (b2Fixture* f : {rugby->shape, rugby->tinyShapeA, rugby->tinyShapeB})
            EXPECT_NEAR(f->GetRestitution(), c.body, 1e-5f);
        // The property is in degrees and Box2D's angle in radians, so 30 becomes about 0.524.
        EXPECT_NEAR(rugby->body->GetAngle(), 30.0f * kPi / 180.0f, 1e-4f) << "starts turned as saved";
        // The saved angle holds for the first body only. After this call the body stands at angle
        // zero, though the property was set to 30.
        rugby->lifeAnimation();
        EXPECT_NEAR(rugby->body->GetAngle(), 0.0f, 1e-6f) << "lies level after a respawn";
    }
}

// The fixture differs from the properties: density 0.8 against 1.0 and friction 0.4 against 0.1.
// The properties must keep their own values, since they are what the entities file stores.
TEST_F(KindsTest, TheCubicBallIsALighterGrippingBox) {
    auto cube = ballOf<TCubicBall>(b2Vec2(300.0f, 300.0f));
    ASSERT_TRUE(cube && cube->shape);
    EXPECT_EQ(cube->shape->GetType(), b2Shape::e_polygon);
    EXPECT_FLOAT_EQ(cube->shape->GetDensity(), 0.8f);
    EXPECT_FLOAT_EQ(cube->shape->GetFriction(), 0.4f);
    EXPECT_FLOAT_EQ(cube->density.Get(), 1.0f);
    EXPECT_FLOAT_EQ(cube->friction.Get(), 0.1f);
    b2AABB box;
    // The identity transform gives the box in the body's own coordinates, so its upper bound is
    // simply the half height. Child 0 is the only child a polygon has.
    cube->shape->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0.0f)), 0);
    // Box2D puts a thin skin of b2_polygonRadius around polygons and counts it in the bounding
    // box. Half of 16 pixels is 8, and the skin comes on top of that.
    EXPECT_NEAR(box.upperBound.y * 12.0f, 8.0f + b2_polygonRadius * 12.0f, 1e-3f) << "the skin's 16 pixels";
    cube->lifeAnimation();
    ASSERT_TRUE(cube->body && cube->shape);
    // The shape is read again through the ball after lifeAnimation, because a fixture pointer
    // taken before a rebuild would dangle.
    EXPECT_EQ(cube->shape->GetType(), b2Shape::e_polygon) << "enable rebuilds the box";
}

// GetBuoyancyForce returns the property scaled by a factor of the kind. With the property at 8,
// the rugby ball gives 4.4 and the cubic ball 5.2, while golf and magic balls return it unchanged.
TEST_F(KindsTest, BuoyancyFactors) {
    const struct {
        // Each row holds a maker and not a ball, so a ball comes into being only when its row is
        // run. The common return type lets one table hold different kinds.
        std::function<std::shared_ptr<TGolfBall>()> make;
        float factor;
    } cases[] = {{[&] { return ballOf<TGolfBall>(b2Vec2(100, 100)); }, 1.0f},
                 {[&] { return ballOf<TMagicBall>(b2Vec2(200, 100)); }, 1.0f},
                 {[&] { return ballOf<TRugbyBall>(b2Vec2(300, 100)); }, 0.55f},
                 {[&] { return ballOf<TCubicBall>(b2Vec2(400, 100)); }, 0.65f}};
    for (const auto& c : cases) {
        std::shared_ptr<TGolfBall> made = c.make();
        made->buoyancyForce.Set(8.0f);
        EXPECT_NEAR(made->GetBuoyancyForce(), 8.0f * c.factor, 1e-5f);
    }
}

// Box2D weighs sensors like any other fixture when they have a density. A sensor of twice the
// body's radius and equal density would add four times the body's mass, so every shot would move
// the ball far less.
TEST_F(KindsTest, SensorsAddNoMass) {
    auto hedgehog = ballOf<THedgehog>(b2Vec2(100.0f, 100.0f));
    auto death = ballOf<TDeathBall>(b2Vec2(300.0f, 100.0f));
    auto sticky = ballOf<TStickyBall>(b2Vec2(500.0f, 100.0f));
    for (TGolfBall* ball : {static_cast<TGolfBall*>(hedgehog.get()), static_cast<TGolfBall*>(death.get()),
                            static_cast<TGolfBall*>(sticky.get())}) {
        const float r = ball->shape->GetShape()->m_radius;
        // The expected mass is that of the body circle alone, pi times r squared times density,
        // with r read from the ball itself so that one formula serves all three kinds.
        EXPECT_NEAR(ball->body->GetMass(), kPi * r * r * ball->density.Get(), 1e-4f);
        // lifeAnimation gives the body its mass anew, so the rule has to hold a second time.
        ball->lifeAnimation();
        EXPECT_NEAR(ball->body->GetMass(), kPi * r * r * ball->density.Get(), 1e-4f) << "after enable";
    }
    // Sensor radii follow from the body's radius. With an 8 pixel body the hedgehog senses out to
    // 16 pixels; the sticky ball's factor is 1.5 and gives 12.
    EXPECT_NEAR(hedgehog->sensorShape->GetShape()->m_radius, 2.0f * hedgehog->shape->GetShape()->m_radius,
                1e-5f);
    EXPECT_NEAR(death->sensorShape->GetShape()->m_radius, 2.0f * death->shape->GetShape()->m_radius, 1e-5f);
    EXPECT_NEAR(sticky->sensorShape->GetShape()->m_radius, 1.5f * sticky->shape->GetShape()->m_radius, 1e-5f);
    for (b2Fixture* sensor : {hedgehog->sensorShape, death->sensorShape, sticky->sensorShape}) {
        EXPECT_TRUE(sensor->IsSensor());
        EXPECT_EQ(sensor->GetFilterData().categoryBits, 0x02);
        // The mask admits every category but 0x04 and 0x40, the two bits that 0xFFBB leaves clear.
        EXPECT_EQ(sensor->GetFilterData().maskBits, 0xFFBB);
    }
}

// Each circle is clamped from its own raw radius, not derived from the clamped body. A sensor
// built as twice the clamped 2 pixels would come out at 4, yet 2 is expected here too.
TEST_F(KindsTest, ExtraCirclesKeepTheBuildersMinimumRadius) {
    // A shift larger than the skin makes every raw radius negative.
    const b2Vec2 shift(64.0f, 64.0f);
    // The minimum is 2 pixels, about 0.167 m. As an example of a raw radius, the death ball's
    // would be (32 - 64) / 4 = -8 pixels.
    const float minimum = 2.0f / 12.0f;
    auto hedgehog = ballOf<THedgehog>(b2Vec2(100.0f, 100.0f));
    auto death = ballOf<TDeathBall>(b2Vec2(300.0f, 100.0f));
    auto sticky = ballOf<TStickyBall>(b2Vec2(500.0f, 100.0f));
    auto rugby = ballOf<TRugbyBall>(b2Vec2(700.0f, 100.0f));
    for (TGolfBall* ball : {static_cast<TGolfBall*>(hedgehog.get()), static_cast<TGolfBall*>(death.get()),
                            static_cast<TGolfBall*>(sticky.get()), static_cast<TGolfBall*>(rugby.get())}) {
        ball->shift.Set(shift);
        ball->Init();
        ASSERT_TRUE(ball->shape);
        EXPECT_NEAR(ball->shape->GetShape()->m_radius, minimum, 1e-6f);
    }
    // The pointers are collected only now, after every ball went through Init, so they name the
    // rebuilt fixtures.
    for (b2Fixture* extra : {hedgehog->sensorShape, death->sensorShape, sticky->sensorShape,
                             rugby->tinyShapeA, rugby->tinyShapeB}) {
        ASSERT_NE(extra, nullptr);
        EXPECT_NEAR(extra->GetShape()->m_radius, minimum, 1e-6f);
    }
    // A few steps let the solver work on the tiny circles. A bad radius or mass would soon show as
    // a position that is not finite.
    step(3);
    for (TGolfBall* ball : {static_cast<TGolfBall*>(hedgehog.get()), static_cast<TGolfBall*>(rugby.get())})
        EXPECT_TRUE(finite(ball->body->GetPosition()));
}

TEST_F(KindsTest, ABallDroppedOnTheLevelGroundComesToRest) {
    // Each step of the level's gravity (-96 m/s²) is 1.6 m/s, above Box2D's default restitution
    // threshold: without the balls' own threshold a ball would bounce on the spot for ever.
    ground(b2Vec2(600.0f, 520.0f), b2Vec2(600.0f, 20.0f));
    auto golf = ballOf<TGolfBall>(b2Vec2(300.0f, 400.0f));
    auto sticky = ballOf<TStickyBall>(b2Vec2(500.0f, 400.0f));
    auto rugby = ballOf<TRugbyBall>(b2Vec2(700.0f, 400.0f));
    // At 60 steps a second this is ten seconds, ample for a fall of about 92 pixels and the
    // bounces after it.
    step(600);
    for (TGolfBall* ball : {static_cast<TGolfBall*>(golf.get()), static_cast<TGolfBall*>(sticky.get()),
                            static_cast<TGolfBall*>(rugby.get())}) {
        EXPECT_LT(std::fabs(ball->body->GetLinearVelocity().y), 1e-3f);
        // World y points up and is in metres, so the sign is turned and the value scaled by 12.
        // The floor's top is 520 - 20 = 500; a radius of 8 rests at 492 and the rugby ball's 7.5
        // at 492.5, inside the tolerance.
        EXPECT_NEAR(-ball->body->GetPosition().y * 12.0f, 500.0f - 8.0f, 1.0f) << "lying on the ground";
    }
    golf->lifeAnimation(); // a rebuilt body keeps the rule
    step(600);
    EXPECT_LT(std::fabs(golf->body->GetLinearVelocity().y), 1e-3f);
}

// ------------------------------------------------------------------ the entities file

using KindFilesTest = FilesTest;

// Each kind is run twice, with default values and with edited ones, because a property left at its
// default may hide a mistake in reading or writing.
TEST_F(KindFilesTest, EveryKindSavesWhatItLoads) {
    const b2Vec2 at(320.0f, 240.0f);
    for (int code = 0; code < LevelParameters::GOLF_BALL_TYPE_COUNT; ++code) {
        menuLevelParameters().golfBallType = code;
        for (bool edited : {false, true}) {
            // The world is emptied before each run. A ball left over from the last one would be
            // saved too and break the count of exactly one further down.
            TB2Object::removeAll();
            TB2Object::releaseRemoved();
            std::shared_ptr<TGolfBallType> made = TGolfBallType::createType(nullptr, &at);
            ASSERT_TRUE(made);
            if (edited) {
                // The unchecked cast holds for every code, as all the kinds derive from TGolfBall.
                // Properties that only one kind has need the dynamic_cast below.
                auto* ball = static_cast<TGolfBall*>(made.get());
                ball->spawnDelay.Set(750);
                ball->angle.Set(15.0f);
                ball->greenCubicBallSkin.Set("Red Cubic Ball");
                if (auto* death = dynamic_cast<TDeathBall*>(ball)) death->swinAudio.SetVolume(0.3f);
                if (auto* sticky = dynamic_cast<TStickyBall*>(ball)) sticky->unstickAudio.SetVolume(0.2f);
            }
            // The files and the list read below are what this call leaves behind, so it has to
            // come first.
            expectRoundTrip("kind " + std::to_string(code) + (edited ? " edited" : " default"));
            const std::string text = read("first.xml");
            EXPECT_NE(text.find("<GolfBall"), std::string::npos) << "every kind is written as a golf ball";
            if (edited) {
                EXPECT_NE(text.find("<spawnDelay>750</spawnDelay>"), std::string::npos) << text;
            }
            if (code == 3 && edited) {
                EXPECT_NE(text.find("<swinAudio volume=\"0.30\"/>"), std::string::npos) << text;
            }
            ASSERT_EQ(TGolfBallType::golfBallList().items().size(), 1u);
            // The loaded ball is compared with the one first made, which the shared pointer keeps
            // alive after the world was emptied. Comparing exact types catches a load that falls
            // back to the plain golf ball.
            EXPECT_EQ(typeid(*TGolfBallType::golfBallList().items().front()), typeid(*made))
                << "the file loads as the kind the parameters name";
        }
    }
}

// The file says only GolfBall, so the same text can load as any kind. The second ball carries a
// death ball's swinAudio, which a magic ball doesn't have; it must neither stop the load nor come
// back on saving.
TEST_F(KindFilesTest, AFileLoadsAsTheKindNamedAtThatTime) {
    folder.write("balls.xml", "<?xml version=\"1.0\"?>\n<Entities>\n  <GolfBall x=\"100.0\" y=\"100.0\"/>\n"
                              "  <GolfBall x=\"200.0\" y=\"100.0\"><swinAudio volume=\"0.10\"/></GolfBall>\n"
                              "</Entities>\n");
    menuLevelParameters().golfBallType = 2;
    // The result 1 means success and is no count, as the file holds two balls.
    ASSERT_EQ(EntitiesFile::loadEntities(layer, (folder.path() / "balls.xml").string()), 1);
    ASSERT_EQ(TGolfBallType::golfBallList().items().size(), 2u);
    for (TGolfBallType* ball : TGolfBallType::golfBallList().items())
        EXPECT_NE(dynamic_cast<TMagicBall*>(ball), nullptr);
    ASSERT_EQ(EntitiesFile::saveEntities((folder.path() / "saved.xml").string()), 1);
    const std::string saved = read("saved.xml");
    EXPECT_EQ(saved.find("swinAudio"), std::string::npos) << "a property the kind lacks is ignored";
}

} // namespace
} // namespace players_test
