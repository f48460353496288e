// Portals on a real world: a player walking in gets the portal's centre as its respawn point,
// once; every player gets its own; balls and crates change nothing; a portal stands upright
// whatever its angle.
#include "mechanisms/portal.hpp"

#include "unit/mechanisms/mechanism_fixture.hpp"

#include <box2d/b2_fixture.h>

namespace {

using mechanisms_test::BALL;
using mechanisms_test::MechanismsTest;
using mechanisms_test::PLAYER;
using mechanisms_test::Probe;

class PortalTest : public MechanismsTest {};

TEST_F(PortalTest, PlayersEnteringGetItAsTheirRespawnPoint) {
    const b2Vec2 at(600, 300);
    auto portal = TPortal::Create(nullptr, &at);
    ASSERT_TRUE(portal);
    EXPECT_TRUE(portal->GetShape()->IsSensor());
    EXPECT_EQ(portal->GetShape()->GetFilterData().maskBits, 0xFF21);
    const b2Vec2 centre = portal->GetBody()->GetPosition();

    auto first = Probe::Create(OTYPE_PLAYER, PLAYER, {520, 280}, false);
    auto second = Probe::Create(OTYPE_PLAYER, PLAYER, {680, 320}, false);
    auto ball = Probe::Create(OTYPE_GOLF_BALL, BALL, {520, 330}, false);
    const b2Vec2 ballRespawn = ball->bodyDef.position;
    first->GetBody()->SetLinearVelocity(b2Vec2(8.0f, 0.0f));
    second->GetBody()->SetLinearVelocity(b2Vec2(-8.0f, 0.0f));
    ball->GetBody()->SetLinearVelocity(b2Vec2(8.0f, 0.0f));
    step(40);
    EXPECT_EQ(first->bodyDef.position, centre);
    EXPECT_EQ(second->bodyDef.position, centre);
    EXPECT_EQ(ball->bodyDef.position, ballRespawn) << "only player bodies overlap a portal";

    // A player that moved its respawn point elsewhere and comes back gets it again.
    first->bodyDef.position = b2Vec2(0.0f, 0.0f);
    first->GetBody()->SetTransform(b2Vec2(520.0f / 12.0f, -280.0f / 12.0f), 0.0f);
    first->GetBody()->SetLinearVelocity(b2Vec2(8.0f, 0.0f));
    step(40);
    EXPECT_EQ(first->bodyDef.position, centre);
}

TEST_F(PortalTest, APortalStandsUprightWhateverItsAngle) {
    const b2Vec2 at(600, 300), size(64, 128);
    auto portal = TPortal::Create(nullptr, &at, &size);
    portal->angle.Set(45.0f);
    portal->Init();
    EXPECT_EQ(portal->GetBody()->GetAngle(), 0.0f);
    const b2AABB box = portal->GetShape()->GetAABB(0);
    EXPECT_NEAR((box.upperBound.y - box.lowerBound.y) * 12.0f, 128.0f, 1.0f);
}

} // namespace
