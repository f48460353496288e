// Ball checkpoints on a real world: a ball's body entering a zone moves its respawn point to the
// zone's centre with one sound per save; sensors, players and leaving balls change nothing.
#include "players_fixture.hpp"

#include "entities/object_kind.hpp"
#include "players/hedgehog.hpp"
#include "players/portal_golf_ball.hpp"

namespace players_test {
namespace {

// Only the sound is replaced, so contacts and saving run as in the real class. One call of
// playSave stands for one saved respawn point.
class CountingPortal : public TPortalGolfBall {
  public:
    int saves = 0;

  protected:
    void playSave() override { ++saves; }
};

class CheckpointTest : public PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        // Without gravity a ball keeps its height, so the tests can send it through zones in a
        // straight line with no floor.
        layer.GravityY = 0.0f;
    }

    // The zone is created directly instead of through TPortalGolfBall::Create, which would not
    // give the counting type. That is why it must be put into the list by hand.
    std::shared_ptr<CountingPortal> zone(b2Vec2 at) {
        auto made =
            TB2Object::createEntity<CountingPortal>(nullptr, [at](CountingPortal& z) { z.Pos.Set(at); });
        if (made) TPortalGolfBall::portalGolfBallList().append(made);
        return made;
    }

    // Sends the ball at `vx` m/s until its body centre has passed `xPx`.
    void roll(TGolfBall& ball, float vx, float xPx) {
        // The speed is set again before every step, so nothing the ball meets can slow it for
        // long. At 8 m/s it covers 1.6 pixels a step, so 400 steps reach 640 pixels, enough for
        // the longest run here of 550.
        ball.body->SetLinearVelocity(b2Vec2(vx, 0.0f));
        for (int i = 0; i < 400; ++i) {
            const float x = ball.body->GetPosition().x * 12.0f;
            // The sign of vx decides which side counts as passed. A speed of zero meets neither
            // condition and runs into the failure below.
            if ((vx > 0.0f && x > xPx) || (vx < 0.0f && x < xPx)) return;
            ball.body->SetLinearVelocity(b2Vec2(vx, 0.0f));
            step(1);
        }
        // FAIL leaves only this helper. The calling test carries on, so its later checks may fail
        // as well.
        FAIL() << "the ball did not get there";
    }
};

TEST_F(CheckpointTest, AZoneIsASensorOnlyBallsReach) {
    auto a = zone(b2Vec2(120.0f, 60.0f));
    ASSERT_TRUE(a && a->shape);
    EXPECT_TRUE(a->shape->IsSensor());
    EXPECT_EQ(a->shape->GetFilterData().categoryBits, 0x08);
    EXPECT_EQ(a->shape->GetFilterData().maskBits, 0xFF03);
    EXPECT_EQ(a->body->GetType(), b2_staticBody);
    // The centre is kept in metres with y upwards: 120 / 12 = 10 and -60 / 12 = -5. It is the
    // point that becomes a ball's respawn position.
    EXPECT_NEAR(a->zoneCentre.x, 10.0f, 1e-5f);
    EXPECT_NEAR(a->zoneCentre.y, -5.0f, 1e-5f);
    EXPECT_EQ(a->OType, OTYPE_PORTAL_GOLF_BALL);
}

// The zone spans x 268 to 332, so running from 150 to 400 crosses it whole. The saved point is its
// centre, 300 / 12 = 25 m, and not the place where the ball came in.
TEST_F(CheckpointTest, ABallEnteringSavesItsRespawnPointOnce) {
    auto a = zone(b2Vec2(300.0f, 400.0f));
    auto ball = this->ball(b2Vec2(150.0f, 400.0f));
    roll(*ball, 8.0f, 400.0f);
    EXPECT_EQ(a->saves, 1);
    EXPECT_NEAR(ball->bodyDef.position.x, 25.0f, 1e-5f);
    EXPECT_NEAR(ball->bodyDef.position.y, -400.0f / 12.0f, 1e-5f);
    roll(*ball, -8.0f, 150.0f); // out and in again
    roll(*ball, 8.0f, 400.0f);
    EXPECT_EQ(a->saves, 1) << "a ball saved here is not saved again";
    // The reset brings it back at the zone's centre, inside the zone: no second save.
    ball->lifeAnimation();
    EXPECT_NEAR(ball->body->GetPosition().x, 25.0f, 1e-5f);
    step(5);
    EXPECT_EQ(a->saves, 1);
}

// A zone refuses only a ball whose respawn point is already its own. Going through B moves the
// point away, so A saves again on the way back.
TEST_F(CheckpointTest, FromAToBAndBackToAPlaysThreeTimes) {
    auto a = zone(b2Vec2(300.0f, 400.0f));
    auto b = zone(b2Vec2(600.0f, 400.0f));
    auto ball = this->ball(b2Vec2(150.0f, 400.0f));
    roll(*ball, 8.0f, 700.0f);
    // The way back ends at 200, left of both zones, so the ball crosses B and A a second time. B
    // is still the saved zone then and stays silent; only A adds to the count.
    roll(*ball, -8.0f, 200.0f);
    EXPECT_EQ(a->saves + b->saves, 3);
    EXPECT_EQ(a->saves, 2);
    EXPECT_NEAR(ball->bodyDef.position.x, 25.0f, 1e-5f) << "A again";
}

TEST_F(CheckpointTest, SensorsPlayersAndLeavingBallsChangeNothing) {
    auto a = zone(b2Vec2(300.0f, 400.0f));
    // A hedgehog's sensor circle (radius 16) overlaps the zone (half width 32); its body does not.
    auto hedgehog = ballOf<THedgehog>(b2Vec2(300.0f - 32.0f - 12.0f, 400.0f));
    // The hedgehog's centre is at x 256, so its body ends at 264 and its sensor at 272, while the
    // zone begins at 268. The respawn point is copied here, before any step could change it.
    const b2Vec2 hedgehogRespawn = hedgehog->bodyDef.position;
    auto golfer = player(1, b2Vec2(300.0f, 400.0f));
    auto leaving = this->ball(b2Vec2(300.0f, 440.0f)); // inside the zone, clear of the golfer
    const b2Vec2 leavingRespawn = leaving->bodyDef.position;
    // The ball is removed before the first step, so whatever contact it makes comes from a ball
    // already on its way out.
    leaving->Remove();
    // The hedgehog is held still, since its own walking could carry its body over the 4 pixels
    // that keep it out of the zone.
    hedgehog->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    step(1);
    hedgehog->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(a->saves, 0);
    EXPECT_EQ(hedgehog->bodyDef.position.x, hedgehogRespawn.x);
    EXPECT_EQ(leaving->bodyDef.position.x, leavingRespawn.x);
    EXPECT_NEAR(golfer->body->GetPosition().x * 12.0f, 300.0f, 1.0f) << "the player passes through";
}

TEST_F(CheckpointTest, SavesAndLoadsItsSize) {
    auto a = zone(b2Vec2(300.0f, 400.0f));
    a->size.Set(b2Vec2(80.0f, 40.0f));
    a->luminescent.Set(1);
    a->Init();
    // The bounds come from the fixture in the world, so they show that Init rebuilt the zone with
    // the new size. The height differs from the width, which would reveal swapped sides.
    b2AABB box = a->shape->GetAABB(0);
    EXPECT_NEAR((box.upperBound.y - box.lowerBound.y) * 12.0f, 40.0f, 0.5f);
}

using CheckpointFilesTest = FilesTest;

TEST_F(CheckpointFilesTest, DefaultSaveLoadSaveIsTheSame) {
    const b2Vec2 at(320.0f, 240.0f);
    for (bool edited : {false, true}) {
        // Both calls clear what the round before left, so that the list holds one zone after
        // loading.
        TB2Object::removeAll();
        TB2Object::releaseRemoved();
        auto made = TPortalGolfBall::Create(nullptr, &at);
        ASSERT_TRUE(made);
        if (edited) {
            made->size.Set(b2Vec2(100.0f, 50.0f));
            made->luminescent.Set(1);
            made->saveAudio.SetVolume(0.5f);
            made->opacity.Set(0.5f);
        }
        expectRoundTrip(edited ? "edited checkpoint" : "default checkpoint");
        const std::string text = read("first.xml");
        EXPECT_NE(text.find("<PortalGolfBall"), std::string::npos) << text;
        // The default width of 64 pixels is written out too, not left off as a default.
        EXPECT_NE(text.find(edited ? "width=\"100.0\"" : "width=\"64.0\""), std::string::npos) << text;
        ASSERT_EQ(TPortalGolfBall::portalGolfBallList().items().size(), 1u);
        // Exact comparison is fine here: both widths are whole numbers, which one decimal in the
        // file keeps without loss.
        EXPECT_EQ(TPortalGolfBall::portalGolfBallList().items().front()->size.Get().x,
                  edited ? 100.0f : 64.0f);
    }
}

} // namespace
} // namespace players_test
