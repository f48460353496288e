// The rolling-stone player on a real world: made for game type 1, its round body, winning
// through its body or its shot sensor on a cup floor, its landing sound, its mouse aim in every
// direction and the entities file.
#include "players_fixture.hpp"

#include "entities/object_kind.hpp"
#include "players/rolling_stones.hpp"

#include <typeinfo>

namespace players_test {
namespace {

// Replaces the landing sound with a counter, so a test can read how often playHit ran without any
// audio.
class CountingBoulder : public TRollingStones {
  public:
    int hits = 0;

  protected:
    void playHit() override { ++hits; }
};

class RollingStonesTest : public PlayersTest {
  protected:
    // The mode is set after the base SetUp has run, so it is the one in force when the test body
    // starts.
    void SetUp() override {
        PlayersTest::SetUp();
        entityContext().gameMode = TLevel::ROLLING_STONES;
    }

    // Builds a CountingBoulder directly instead of going through TPlayerType::createType, which
    // would pick the class from the game type. Number and position are set inside the callback, as
    // part of creation. The number must be 1 or more because number - 1 indexes controlType.
    std::shared_ptr<CountingBoulder> boulder(int number, b2Vec2 at) {
        controlType[static_cast<std::size_t>(number - 1)] = 0;
        TPlayer::registerType();
        auto made = TB2Object::createEntity<CountingBoulder>(nullptr, [&](CountingBoulder& b) {
            b.number.Set(number);
            b.Pos.Set(at);
        });
        // The boulder is put on the player list by hand here, and a failed creation is returned as
        // null without being listed.
        if (made) TPlayerType::playerList().append(made);
        return made;
    }
};

TEST_F(RollingStonesTest, TheGameTypeChoosesThePlayerKind) {
    const struct {
        int mode;
        const std::type_info* type;
    } cases[] = {{TLevel::REGULAR_GOLF, &typeid(TPlayer)},
                 {TLevel::ROLLING_STONES, &typeid(TRollingStones)},
                 {TLevel::CAPTURE_THE_RABBIT, &typeid(TPlayer)}};
    const b2Vec2 at(300.0f, 300.0f);
    for (const auto& c : cases) {
        entityContext().gameMode = c.mode;
        std::shared_ptr<TPlayerType> made = TPlayerType::createType(nullptr, 1, &at);
        ASSERT_TRUE(made);
        // typeid of the dereferenced pointer compares the exact class. A dynamic_cast to TPlayer
        // would also accept a rolling stone, since TRollingStones derives from TPlayer.
        EXPECT_EQ(typeid(*made), *c.type) << c.mode;
        EXPECT_EQ(made->nodeName, "Player");
        EXPECT_EQ(made->OType, OTYPE_PLAYER);
        made->Remove();
    }
}

TEST_F(RollingStonesTest, ARoundBodyThatTurns) {
    auto stone = boulder(1, b2Vec2(300.0f, 300.0f));
    ASSERT_TRUE(stone && stone->shape && stone->sensorShape);
    EXPECT_EQ(stone->shape->GetType(), b2Shape::e_circle);
    // The 32-pixel boulder at scaling 0.85: radius 13.6 pixels; the sensor 2.5 radii.
    const float r = 32.0f * 0.85f / 2.0f / 12.0f;
    // Box2D works in metres at 12 pixels each, so 13.6 pixels become about 1.133 m, and the
    // sensor's 2.5 radii about 2.833 m.
    EXPECT_NEAR(stone->shape->GetShape()->m_radius, r, 1e-5f);
    EXPECT_NEAR(stone->sensorShape->GetShape()->m_radius, 2.5f * r, 1e-5f);
    EXPECT_NEAR(stone->shape->GetDensity(), 1.4f, 1e-5f) << "density 0.56 x 2.5";
    EXPECT_FLOAT_EQ(stone->sensorShape->GetDensity(), 0.0f);
    // Area times density: 3.1416 x 1.133² x 1.4 gives about 5.65. A sensor with any density would
    // add to this.
    EXPECT_NEAR(stone->body->GetMass(), 3.14159265f * r * r * 1.4f, 1e-4f) << "the sensor weighs nothing";
    EXPECT_EQ(stone->shape->GetFilterData().categoryBits, 0x20);
    EXPECT_EQ(stone->sensorShape->GetFilterData().categoryBits, 0x04);
    EXPECT_FALSE(stone->body->IsFixedRotation());
    EXPECT_FALSE(stone->body->IsSleepingAllowed());
    EXPECT_EQ(stone->unRotable, 0);
    EXPECT_FLOAT_EQ(stone->jumpForce.Get(), 80.0f);
    EXPECT_FLOAT_EQ(stone->surfaceDamping.Get(), 0.908f);
    stone->lifeAnimation();
    // Both pointers are checked again because the shapes tested above may have been replaced by
    // now.
    ASSERT_TRUE(stone->shape && stone->sensorShape);
    EXPECT_EQ(stone->shape->GetType(), b2Shape::e_circle) << "enable rebuilds the circles";
}

TEST_F(RollingStonesTest, WinsThroughItsBodyOnACupFloor) {
    const b2Vec2 cupAt(600.0f, 500.0f);
    auto cup = TGolfHole::Create(nullptr, &cupAt);
    ASSERT_TRUE(cup && cup->holeShape);
    auto stone = boulder(2, b2Vec2(600.0f, 420.0f));
    // Falls from 80 pixels above the cup's position and stops at the first win, with 120 steps as
    // the limit so that a miss fails instead of hanging.
    for (int i = 0; i < 120 && winners.empty(); ++i)
        step(1);
    ASSERT_FALSE(winners.empty());
    EXPECT_EQ(winners.front(), 2);
}

TEST_F(RollingStonesTest, WinsThroughItsSensorWithinTwoAndAHalfRadii) {
    // Without gravity the stone stays at the height it was given, so each case tests one exact
    // distance.
    layer.GravityY = 0.0f;
    const b2Vec2 cupAt(600.0f, 500.0f);
    auto cup = TGolfHole::Create(nullptr, &cupAt);
    ASSERT_TRUE(cup && cup->holeShape);
    const b2AABB floor = cup->holeShape->GetAABB(0);
    // Box2D's y axis points up and pixel y points down, so the floor's upper bound is negated as
    // well as scaled by 12.
    const float floorTopPx = -floor.upperBound.y * 12.0f;
    const float r = 32.0f * 0.85f / 2.0f;
    const struct {
        float distance; ///< body centre above the floor, radii
        bool wins;
    } cases[] = {{2.0f, true}, {3.0f, false}};
    // At 2 radii the centre is 27.2 pixels above the floor: the 34-pixel sensor reaches it and the
    // 13.6-pixel body does not, so a win can only come from the sensor. At 3 radii, 40.8 pixels,
    // neither touches.
    for (const auto& c : cases) {
        winners.clear();
        auto stone = boulder(3, b2Vec2(600.0f, floorTopPx - c.distance * r));
        step(2);
        EXPECT_EQ(!winners.empty(), c.wins) << c.distance;
        if (c.wins) {
            EXPECT_EQ(winners.front(), 3);
        }
        // The stone is removed and the world stepped before the next case, so that a sensor left
        // over from this one cannot win for it. Wins are cleared at the top of the loop.
        stone->Remove();
        step(1);
    }
}

TEST_F(RollingStonesTest, ARoundTargetNeedsTheBody) {
    layer.GravityY = 0.0f;
    const b2Vec2 targetAt(600.0f, 300.0f);
    auto target = TRoundTarget::Create(nullptr, &targetAt);
    ASSERT_TRUE(target && target->body);
    b2AABB box = target->GetShape()->GetAABB(0);
    const float targetRightPx = box.upperBound.x * 12.0f;
    const float r = 32.0f * 0.85f / 2.0f;
    // The centre is 20.4 pixels from the target's right edge, which leaves a gap of 6.8 pixels to
    // the body while the sensor overlaps by 13.6.
    auto stone = boulder(1, b2Vec2(targetRightPx + 1.5f * r, 300.0f)); // sensor over it, body off
    step(2);
    EXPECT_TRUE(winners.empty()) << "round targets do not meet shot sensors";
    for (int i = 0; i < 60 && winners.empty(); ++i) {
        // 3 m/s is 36 pixels a second, so the 6.8-pixel gap closes in about 0.19 s.
        stone->body->SetLinearVelocity(b2Vec2(-3.0f, 0.0f)); // against its ground damping
        step(1);
    }
    ASSERT_FALSE(winners.empty());
    EXPECT_EQ(winners.front(), 1);
}

TEST_F(RollingStonesTest, HardLandingsRingOnce) {
    ground(b2Vec2(600.0f, 520.0f), b2Vec2(600.0f, 20.0f));
    const struct {
        float dropPx;
        int hits;
    } cases[] = {{4.0f, 0}, {300.0f, 1}};
    for (const auto& c : cases) {
        // The ground's top is at y 500, so subtracting the radius and the drop puts the boulder's
        // lower edge exactly dropPx above it: centre at 482.4 for the short drop, 186.4 for the
        // long one.
        auto stone = boulder(1, b2Vec2(600.0f, 500.0f - 13.6f - c.dropPx));
        // Runs well past the landing, so a boulder that rang again while lying on the ground would
        // push the count above 1.
        step(150);
        EXPECT_EQ(stone->hits, c.hits) << c.dropPx << ": persisting contacts never ring";
        stone->Remove();
        step(1);
    }
}

TEST_F(RollingStonesTest, TheMouseAimsStraightDownWithGravity) {
    const struct {
        bool rolling;
        int arc;
    } cases[] = {{false, 180}, {true, 270}};
    for (const auto& c : cases) {
        std::shared_ptr<TPlayer> p;
        if (c.rolling) {
            p = boulder(1, b2Vec2(300.0f, 300.0f));
        } else {
            entityContext().gameMode = TLevel::REGULAR_GOLF;
            p = player(1, b2Vec2(300.0f, 300.0f));
        }
        // Set after the player is made, because boulder() puts this entry back to 0.
        controlType[0] = 5;
        // The body's position is read at each call, so the pointer stays 200 pixels straight below
        // the player even if it moves.
        controlHooks().virtualMouse = [&] {
            return std::make_pair(p->body->GetPosition().x * 12.0f,
                                  -p->body->GetPosition().y * 12.0f + 200.0f);
        };
        p->arcControl();
        // The same pointer gives two angles: the boulder aims straight down at 270, while the
        // golfer gets 180, the angle a level aim to the right has.
        EXPECT_EQ(p->arcAngle, c.arc) << (c.rolling ? "boulder" : "golfer");
        p->Remove();
        step(1);
    }
}

TEST_F(RollingStonesTest, ItNeverShootsItself) {
    auto stone = boulder(1, b2Vec2(300.0f, 300.0f));
    // The velocity is copied before the shot, and the exact comparison lets not even a tiny
    // impulse pass.
    const b2Vec2 v = stone->body->GetLinearVelocity();
    stone->shootObject(*stone);
    EXPECT_EQ(stone->body->GetLinearVelocity().x, v.x);
    EXPECT_EQ(stone->body->GetLinearVelocity().y, v.y);
}

using RollingFilesTest = FilesTest;

TEST_F(RollingFilesTest, TheBoulderSavesWhatItLoads) {
    // The saved element is a plain Player for either kind, so the game type has to be set for
    // loading to build a rolling stone again.
    entityContext().gameMode = TLevel::ROLLING_STONES;
    const b2Vec2 at(320.0f, 240.0f);
    for (bool edited : {false, true}) {
        TB2Object::removeAll();
        TB2Object::releaseRemoved();
        auto made = TRollingStones::Create(nullptr, 2, &at);
        ASSERT_TRUE(made);
        if (edited) {
            made->hitAudio.SetVolume(0.5f);
            made->jumpForce.Set(70.0f);
        }
        expectRoundTrip(edited ? "edited boulder" : "default boulder");
        const std::string text = read("first.xml");
        EXPECT_NE(text.find("<Player number=\"2\""), std::string::npos) << text;
        if (edited) {
            // The closing tag is left out of the search, so 70 matches however its decimals are
            // written.
            EXPECT_NE(text.find("<jumpForce>70"), std::string::npos) << text;
        } else {
            EXPECT_EQ(text.find("jumpForce"), std::string::npos) << "defaults are not written\n" << text;
        }
        // The count is checked first, since front() on an empty list is undefined; one entry also
        // shows that the round trip left no second player behind.
        ASSERT_EQ(TPlayerType::playerList().items().size(), 1u);
        EXPECT_NE(dynamic_cast<TRollingStones*>(TPlayerType::playerList().items().front()), nullptr);
    }
}

} // namespace
} // namespace players_test
