// The segment strips (fence, spiky ground, destructible platform) on a real world: the box and
// quad each kind builds from its two points, the refusal of a strip without points, the fence's
// hit sound, the spikes' kills, and the platform's hits, particles and removal.
#include "props/destructible_platform.hpp"
#include "props/fence.hpp"
#include "props/spiky_ground.hpp"

#include "entities/object_kind.hpp"
#include "entities/particles/particle.hpp"
#include "entities/particles/particle_defaults.hpp"
#include "entities/particles/particle_link.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/physics/contact_point.hpp"
#include "support/entity_world.hpp"
#include "unit/props/prop_test_support.hpp"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <libxml/tree.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;
using prop_test::KindStandIn;

// Builds strips on a physics world and checks their geometry, contacts and removal. The contact
// tests hand a made-up contact straight to ProcessContactPoint, so the state, speed and kind of
// the other body can be chosen freely; one test instead lets bodies fall, to cover the path from
// the world to the strip. The geometry and refusal tests run over the table from kinds, which
// holds what differs between the three strip types. Destroyed bodies wait in a queue until the
// world steps, so loops that build entities end each round with Remove and a step.
class SegmentStripTest : public EntityWorldTest {
  protected:
    static void SetUpTestSuite() {
        loadBuiltIns({"Bush Center", "Bush Left", "Bush Right", "Spike Medium", "Wood Center", "Wood Left",
                      "Wood Right", "Particles 32"},
                     {"Blank", "Crik", "Wood Destruction", "Kling"});
    }
};

// Makes a contact whose shape2 belongs to the other entity; velocity follows the world's axes with
// y up, so {0, -20} is a downward hit. isSolid stays 1 even for a sensor, which means the sensor
// cases depend on the shape itself.
ContactPoint contactWith(TB2Object& other, int state, b2Vec2 velocity) {
    ContactPoint point;
    point.shape2 = other.GetShape();
    point.State = state;
    point.velocity = velocity;
    point.isSolid = 1;
    return point;
}

using StripMaker = std::function<std::shared_ptr<TB2Object>(const b2Vec2*, const b2Vec2*)>;

// What differs between the strip types, as the geometry test expects it. wholeBox tells whether
// the drawn quad covers the body box or leaves one frame width free at each end.
struct KindRow {
    std::string name;
    StripMaker make;
    float frameW, frameH; // sizing skin, texels
    bool sensor;
    std::uint16_t mask;
    bool wholeBox;
};

// SpikyGround's mask 0xFF33 lacks the bits 0x04, 0x08, 0x40 and 0x80, so bodies of category 0x08,
// such as the strips themselves, pass through it. The frame sizes must match the loaded images,
// because the expected box is worked out from them.
const std::vector<KindRow>& kinds() {
    static const std::vector<KindRow> rows{
        {"Fence", [](const b2Vec2* s, const b2Vec2* e) { return TFence::Create(nullptr, s, e); }, 32, 32,
         true, 0xFFFF, false},
        {"SpikyGround", [](const b2Vec2* s, const b2Vec2* e) { return TSpikyGround::Create(nullptr, s, e); },
         32, 16, false, 0xFF33, true},
        {"DestructiblePlatform",
         [](const b2Vec2* s, const b2Vec2* e) { return TDestructiblePlatform::Create(nullptr, s, e); }, 16,
         16, false, 0xFFFF, false},
    };
    return rows;
}

// The strip is reached through the concrete type, found by trying casts. The last cast is to a
// reference and throws std::bad_cast for any other type.
SegmentStrip& stripOf(TB2Object& entity) {
    if (auto* f = dynamic_cast<TFence*>(&entity)) return f->strip;
    if (auto* s = dynamic_cast<TSpikyGround*>(&entity)) return s->strip;
    return dynamic_cast<TDestructiblePlatform&>(entity).strip;
}

TEST_F(SegmentStripTest, InitBuildsTheBoxAndQuadOfEachKindFromItsTwoPoints) {
    struct Case {
        b2Vec2 start, end;
        float scaling;
        int mirror;
    };
    const std::vector<Case> cases{
        {{100, 300}, {300, 300}, 1.0f, 0},
        {{100, 300}, {300, 300}, 2.0f, 0},
        {{100, 300}, {300, 300}, 1.0f, 1},
        {{100, 400}, {220, 240}, 1.0f, 0}, // a slope of 160 by 120: 200 long
        {{200, 200}, {200, 200}, 1.0f, 0}, // coincident points
        {{100, 300}, {300, 300}, 0.0f, 0}, // scaling 0
    };
    for (const KindRow& kind : kinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(kind.name + " scaling " + std::to_string(c.scaling) + " mirror " +
                         std::to_string(c.mirror) + " from " + std::to_string(c.start.x) + "," +
                         std::to_string(c.start.y));
            auto entity = kind.make(&c.start, &c.end);
            ASSERT_TRUE(entity);
            // Create has already built the strip at its default settings; a second Init must
            // rebuild it from the new scaling and mirror.
            entity->scaling.Set(c.scaling);
            SegmentStrip& strip = stripOf(*entity);
            strip.mirror.Set(c.mirror);
            ASSERT_EQ(entity->Init(), 1);
            ASSERT_TRUE(entity->GetBody());
            EXPECT_EQ(entity->GetShape()->IsSensor(), kind.sensor);
            EXPECT_EQ(entity->GetShape()->GetFilterData().maskBits, kind.mask);
            EXPECT_EQ(entity->GetShape()->GetFilterData().categoryBits, 0x08);
            EXPECT_EQ(entity->GetBody()->GetType(), b2_staticBody);

            const float w = kind.frameW * c.scaling;
            const float h = kind.frameH * c.scaling;
            b2Vec2 end = c.end;
            // An end nearer than half a frame is pushed to the right by half a frame. For the
            // coincident points at 200 and a 32 wide frame the end becomes 216; with the 16 wide
            // frame it becomes 208.
            if ((c.end - c.start).Length() < w / 2.0f) end.x += w / 2.0f;
            EXPECT_FLOAT_EQ(strip.Pos.GetEnd().x, end.x) << "the moved end point is kept";
            const float halfLen = (end - c.start).Length() / 2.0f;
            // Half a frame is added beyond each point: 200 long with a 32 wide frame gives a half
            // length of 100 + 16 = 116.
            EXPECT_NEAR(strip.Length.x, halfLen + w / 2.0f, 1e-3f);
            EXPECT_NEAR(strip.Length.y, h / 2.0f, 1e-3f);
            const b2Vec2 mid = c.start + 0.5f * (end - c.start);
            // center is in metres with y up, so 12 pixels per metre and a sign change lead back to
            // the middle in pixels: 300 is stored as -25.
            EXPECT_NEAR(entity->center.x * 12.0f, mid.x, 1e-3f);
            EXPECT_NEAR(-entity->center.y * 12.0f, mid.y, 1e-3f);

            // The quad: corner i carries texture (0,H), (L,H), (L,0), (0,0); mirror reverses the
            // corners; every number finite, also at scaling 0.
            const float divisor = c.scaling > 0.0f ? c.scaling : 1.0f;
            // For the fence at 200 long the half quad is 100 - 16 = 84, which gives 168 texels; at
            // scaling 2 it is 100 - 32 = 68 and the texture length 136 / 2 = 68. The spikes add
            // instead: 116 and 232. At scaling 0 the divisor is 1, which keeps the division
            // finite.
            const float qx = kind.wholeBox ? halfLen + w / 2.0f : halfLen - w / 2.0f;
            const float L = 2.0f * qx / divisor;
            const float uv[4][2] = {{0, kind.frameH}, {L, kind.frameH}, {L, 0}, {0, 0}};
            for (int i = 0; i < 4; ++i) {
                for (int k = 0; k < 4; ++k)
                    EXPECT_TRUE(std::isfinite(strip.poly[i * 4 + k]));
                EXPECT_NEAR(strip.poly[i * 4 + 2], uv[i][0], 1e-3f) << i;
                EXPECT_NEAR(strip.poly[i * 4 + 3], uv[i][1], 1e-3f) << i;
            }
            ASSERT_EQ(strip.insideVertices.size(), 4u);
            const float qxm = qx / 12.0f, hm = h / 2.0f / 12.0f;
            const b2Vec2 box[4] = {{-qxm, -hm}, {qxm, -hm}, {qxm, hm}, {-qxm, hm}};
            const b2Transform& t = entity->GetBody()->GetTransform();
            for (int i = 0; i < 4; ++i) {
                // Mirroring swaps corner 0 with 3 and 1 with 2 while the texture coordinates stay,
                // so the picture flips top to bottom and not end to end.
                const b2Vec2 world = b2Mul(t, box[c.mirror == 1 ? 3 - i : i]);
                EXPECT_NEAR(strip.poly[i * 4 + 0], world.x * 12.0f / divisor, 1e-2f) << i;
                EXPECT_NEAR(strip.poly[i * 4 + 1], -world.y * 12.0f / divisor, 1e-2f) << i;
            }
            entity->Remove();
            step();
        }
    }
}

// One point is not enough either. Create returns an empty pointer, and the counts at the end show
// that no half-built entity stays listed.
TEST_F(SegmentStripTest, AStripWithoutBothPointsIsRefused) {
    const b2Vec2 only(100.0f, 100.0f);
    for (const KindRow& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_FALSE(kind.make(nullptr, nullptr));
        EXPECT_FALSE(kind.make(&only, nullptr));
        EXPECT_FALSE(kind.make(nullptr, &only));
    }
    EXPECT_EQ(TB2Object::Count(), 0);
    EXPECT_EQ(TFence::stripList().count(), 0);
}

TEST_F(SegmentStripTest, TheFencePlaysItsHitSoundOnceForANewSolidNonWaterContact) {
    const b2Vec2 s(100, 300), e(300, 300);
    struct Case {
        std::string sound;
        int otherKind;
        bool sensor;
        int state;
        int plays;
    };
    // The second row is the one that plays; each other row breaks a condition: the Blank sound, a
    // contact that only persists, water, or a sensor.
    const std::vector<Case> cases{
        {"Blank", OTYPE_GOLF_BALL, false, e_contactAdded, 0},
        {"Kling", OTYPE_GOLF_BALL, false, e_contactAdded, 1},
        {"Kling", OTYPE_GOLF_BALL, false, e_contactPersisted, 0},
        {"Kling", OTYPE_WATER, false, e_contactAdded, 0},
        {"Kling", OTYPE_CUBE, true, e_contactAdded, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound + " kind " + std::to_string(c.otherKind) + " state " + std::to_string(c.state));
        auto fence = TFence::Create(nullptr, &s, &e);
        fence->hitAudio.setName(c.sound);
        auto other = KindStandIn::Create(c.otherKind, {500, 100}, 8.0f, c.sensor);
        fence->ProcessContactPoint(contactWith(*other, c.state, {0, -20}));
        EXPECT_EQ(fence->hitAudio.isPlaying(), c.plays);
        fence->Remove();
        other->Remove();
        step();
    }
}

TEST_F(SegmentStripTest, SpikyGroundResetsPlayersCreaturesAndBallsOnlyOnNewContacts) {
    const b2Vec2 s(100, 300), e(300, 300);
    struct Case {
        int otherKind;
        std::vector<int> states;
        int resets;
    };
    // Only an added contact kills, and one that was removed and added again kills a second time.
    // The velocity is zero throughout, so speed plays no part.
    const std::vector<Case> cases{
        {OTYPE_PLAYER, {e_contactAdded, e_contactPersisted, e_contactPersisted, e_contactRemoved}, 1},
        {OTYPE_PLAYER, {e_contactAdded, e_contactRemoved, e_contactAdded}, 2},
        {OTYPE_BUNNY, {e_contactAdded}, 1},
        {OTYPE_GOLF_BALL, {e_contactPersisted, e_contactAdded}, 1},
        {OTYPE_CUBE, {e_contactAdded}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.otherKind));
        auto spikes = TSpikyGround::Create(nullptr, &s, &e);
        auto other = KindStandIn::Create(c.otherKind, {500, 100});
        for (int state : c.states)
            spikes->ProcessContactPoint(contactWith(*other, state, {0, 0}));
        EXPECT_EQ(other->resets, c.resets);
        spikes->Remove();
        other->Remove();
        step();
    }
}

TEST_F(SegmentStripTest, ABallDroppedOnSpikyGroundIsResetThroughTheRealContactStream) {
    const b2Vec2 s(100, 300), e(300, 300);
    auto spikes = TSpikyGround::Create(nullptr, &s, &e);
    // The spikes' upper edge lies at 292 and the bodies' lower edges at 278, so both begin clear
    // of the strip, and 50 pixels apart they do not touch each other.
    auto ball = KindStandIn::Create(OTYPE_GOLF_BALL, {200, 270});
    auto crate = KindStandIn::Create(OTYPE_CUBE, {150, 270});
    crate->GetShape()->SetFilterData([] {
        b2Filter filter;
        filter.categoryBits = 0x08; // another prop: passes through the spikes
        return filter;
    }());
    // The world has no gravity of its own: both are thrown down.
    ball->GetBody()->SetLinearVelocity(b2Vec2(0.0f, -5.0f));
    crate->GetBody()->SetLinearVelocity(b2Vec2(0.0f, -5.0f));
    step(40);
    // One reset for each point of the new contact (a box lands on two); none while it rests.
    EXPECT_GE(ball->resets, 1);
    // Keeps what the landing gave, so 30 more steps at rest can be shown to add nothing.
    const int landed = ball->resets;
    step(30);
    EXPECT_EQ(ball->resets, landed);
    EXPECT_EQ(crate->resets, 0);
    EXPECT_GT(crate->GetBody()->GetPosition().y * -12.0f, 300.0f) << "the prop fell through";
}

TEST_F(SegmentStripTest, ThePlatformBreaksByWhoAndHowFastTheTableSays) {
    const b2Vec2 s(100, 300), e(300, 300);
    const std::vector<int> others{OTYPE_GOLF_BALL, OTYPE_PLAYER, OTYPE_BUNNY, OTYPE_CUBE};
    const std::vector<float> speeds{10.0f, 30.0f, 60.0f};
    for (int by = 0; by <= 3; ++by) {
        for (int kind : others) {
            for (float speed : speeds) {
                SCOPED_TRACE("destructibleBy " + std::to_string(by) + " kind " + std::to_string(kind) +
                             " speed " + std::to_string(speed));
                auto platform = TDestructiblePlatform::Create(nullptr, &s, &e);
                platform->destructibleBy.Set(by);
                auto other = KindStandIn::Create(kind, {500, 100});
                platform->ProcessContactPoint(contactWith(*other, e_contactAdded, {0, -speed}));
                // Only the speed 60 exceeds the limit of 50; the lines below then narrow down who
                // counts: 0 all but the player, 1 the golf ball, 2 no contact at all, 3 the
                // player.
                bool breaks = speed > 50.0f;
                if (by == 0) breaks = breaks && kind != OTYPE_PLAYER;
                if (by == 1) breaks = breaks && kind == OTYPE_GOLF_BALL;
                if (by == 2) breaks = false;
                if (by == 3) breaks = breaks && kind == OTYPE_PLAYER;
                EXPECT_EQ(platform->GetBody() == nullptr, breaks);
                // The hit sound depends on speed alone: 10 is silent, 30 and 60 are heard, whether
                // or not the platform breaks.
                EXPECT_EQ(platform->hitAudio.isPlaying(), speed > 12.0f ? 1 : 0);
                platform->Remove();
                other->Remove();
                step();
            }
        }
    }
}

TEST_F(SegmentStripTest, PersistingWaterAndSensorContactsNeverBreakAPlatformButATriggerDoes) {
    const b2Vec2 s(100, 300), e(300, 300);
    auto platform = TDestructiblePlatform::Create(nullptr, &s, &e);
    platform->destructibleBy.Set(TDestructiblePlatform::DESTRUCTIBLE_BY_OBJECT);
    auto water = KindStandIn::Create(OTYPE_WATER, {500, 100});
    auto sensor = KindStandIn::Create(OTYPE_CUBE, {500, 200}, 8.0f, true);
    auto crate = KindStandIn::Create(OTYPE_CUBE, {500, 300});
    // All three hits are faster than the 50 that breaks a platform, so only the water kind, the
    // sensor and the persisting state can hold the break back.
    platform->ProcessContactPoint(contactWith(*water, e_contactAdded, {0, -90}));
    platform->ProcessContactPoint(contactWith(*sensor, e_contactAdded, {0, -90}));
    platform->ProcessContactPoint(contactWith(*crate, e_contactPersisted, {0, -90}));
    EXPECT_TRUE(platform->GetBody());
    platform->destructibleBy.Set(TDestructiblePlatform::DESTRUCTIBLE_BY_TRIGGER);
    platform->trigger();
    EXPECT_FALSE(platform->GetBody());
    EXPECT_FALSE(platform->GetShape());
    EXPECT_EQ(platform->trigger(), 0) << "a broken platform ignores triggers";
}

TEST_F(SegmentStripTest, TwoHitsInOneStepQueueTheBodyOnceAndTheBrokenPlatformLeavesAfterItsSound) {
    const b2Vec2 s(100, 300), e(300, 300);
    auto platform = TDestructiblePlatform::Create(nullptr, &s, &e);
    auto ball = KindStandIn::Create(OTYPE_GOLF_BALL, {500, 100});
    const int bodiesBefore = world->world().GetBodyCount();
    platform->ProcessContactPoint(contactWith(*ball, e_contactAdded, {0, -90}));
    // Box2D forbids destroying a body inside a contact callback, so the body is queued. Several
    // contact points can arrive in one step, and queueing the body twice would destroy it twice.
    platform->ProcessContactPoint(contactWith(*ball, e_contactAdded, {0, -90}));
    EXPECT_EQ(world->destructionQueue().queuedBodyCount(), 1u);
    EXPECT_EQ(platform->destructionAudio.isPlaying(), 1);
    step();
    EXPECT_EQ(world->world().GetBodyCount(), bodiesBefore - 1);
    EXPECT_TRUE(TB2Object::isListed(platform.get())) << "it waits for its sound";
    // The entity outlives its body only for the sound; once that stops, the next step takes it off
    // both lists.
    platform->destructionAudio.StopAudio();
    step();
    EXPECT_FALSE(TB2Object::isListed(platform.get()));
    EXPECT_FALSE(TDestructiblePlatform::stripList().contains(platform.get()));
}

TEST_F(SegmentStripTest, ALoopingDestructionSoundEndsAfterTheTimeLimit) {
    const b2Vec2 s(100, 300), e(300, 300);
    auto platform = TDestructiblePlatform::Create(nullptr, &s, &e);
    platform->destruction();
    ASSERT_EQ(platform->destructionAudio.isPlaying(), 1);
    // Keep the sound playing as a loop would.
    for (int i = 0; i < TDestructiblePlatform::BROKEN_STEPS_LIMIT; ++i) {
        // The sound may run out during the loop, so it is started again; otherwise the platform
        // would leave early and the limit would go untested.
        if (!platform->destructionAudio.isPlaying()) platform->destructionAudio.PlayAudio(1);
        step();
    }
    EXPECT_TRUE(TB2Object::isListed(platform.get()));
    // The limit itself is still allowed; the step after it removes the platform and silences the
    // sound.
    step();
    EXPECT_FALSE(TB2Object::isListed(platform.get()));
    EXPECT_EQ(platform->destructionAudio.isPlaying(), 0);
}

TEST_F(SegmentStripTest, DestructionOffsetsSpreadPairsAlongTheAxisAndStayBounded) {
    struct Case {
        float total, frameWidth;
        std::vector<float> offsets;
    };
    // Offsets run from -total / 2 in steps of one frame width: 256 / 64 = 4 frames need 5 offsets,
    // from -128 to 128.
    const std::vector<Case> cases{
        {256, 64, {-128, -64, 0, 64, 128}},
        {100, 64, {-50, 14}}, // 1.56 frames: pairs at 0 and 1 frame widths from the start
        {256, 0, {0}}, // a zero-width frame: one pair at the centre
        {0, 64, {0}},
    };
    for (const Case& c : cases) {
        const std::vector<float> offsets = TDestructiblePlatform::destructionOffsets(c.total, c.frameWidth);
        ASSERT_EQ(offsets.size(), c.offsets.size()) << c.total << " / " << c.frameWidth;
        for (std::size_t i = 0; i < offsets.size(); ++i)
            EXPECT_NEAR(offsets[i], c.offsets[i], 1e-3f);
    }
    // 100000 / 0.001 asks for 100 million steps. The number is capped, yet first and last still
    // lie at the two ends, so the spacing widens instead of the row being cut short.
    const std::vector<float> many = TDestructiblePlatform::destructionOffsets(100000.0f, 0.001f);
    EXPECT_EQ(many.size(), static_cast<std::size_t>(TDestructiblePlatform::MAX_DESTRUCTION_PAIRS));
    EXPECT_NEAR(many.front(), -50000.0f, 1.0f);
    EXPECT_NEAR(many.back(), 50000.0f, 1.0f);
}

TEST_F(SegmentStripTest, BreakingSpawnsChunkAndDustPairsAlongTheTurnedPlatform) {
    const int savedQuality = qualityRendering;
    qualityRendering = 1;
    createDefaultParticles();
    installParticleLink();
    TParticle::Init(64);
    // 200 pixels along a slope of 160 by 120 (36.87 degrees up to the right); a box of 216.
    const b2Vec2 s(100, 400), e(260, 280);
    auto platform = TDestructiblePlatform::Create(nullptr, &s, &e);
    ASSERT_TRUE(platform);
    // Centre and angle are read before the break, since the platform has no body afterwards.
    const b2Vec2 centre = platform->center;
    const float angle = platform->bodyAngle * 3.14159265f / 180.0f;
    platform->destruction();
    // 216 / 16 = 13.5 frames give 14 offsets, from -108 to 100, and so 28 particles, which fit the
    // pool of 64.
    const std::vector<float> offsets = TDestructiblePlatform::destructionOffsets(216.0f, 16.0f);
    ASSERT_EQ(TParticle::liveCount(), static_cast<int>(2 * offsets.size()));
    // Particles join the front of the live list: the last pair spawned comes first.
    std::vector<b2Vec2> positions;
    for (const TParticle* p = TParticle::firstLive(); p; p = p->nextParticle)
        positions.emplace_back(p->xPosition, p->yPosition);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const float d = offsets[offsets.size() - 1 - i];
        const b2Vec2 expected(std::cos(angle) * d + centre.x * 12.0f, std::sin(angle) * d - centre.y * 12.0f);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_NEAR(positions[2 * i + k].x, expected.x, 0.05f) << i;
            EXPECT_NEAR(positions[2 * i + k].y, expected.y, 0.05f) << i;
        }
    }
    // Invisible: no particles, but the sound and the breaking all the same.
    auto hidden = TDestructiblePlatform::Create(nullptr, &s, &e);
    hidden->opacity.Set(0.0f);
    hidden->destruction();
    EXPECT_EQ(TParticle::liveCount(), static_cast<int>(2 * offsets.size()));
    EXPECT_FALSE(hidden->GetBody());
    EXPECT_EQ(hidden->destructionAudio.isPlaying(), 1);
    qualityRendering = savedQuality;
    TParticle::Init(0);
}

TEST_F(SegmentStripTest, SpikyGroundHandlesShrinkOnShortStrips) {
    // Each row is half length, centre radius and end radius. The end handles are 2/3 of the centre
    // one, and each shorter row shrinks both by 2/3 again: 15, 10, 6.67 and 10, 6.67, 4.44.
    const std::vector<std::pair<float, std::pair<float, float>>> cases{
        {60.0f, {15.0f, 10.0f}}, {40.0f, {10.0f, 6.6667f}}, {20.0f, {6.6667f, 4.4444f}}};
    for (const auto& [half, radii] : cases) {
        const auto [centre, ends] = SegmentStrip::shrunkHandleRadii(half);
        EXPECT_NEAR(centre, radii.first, 1e-3f) << half;
        EXPECT_NEAR(ends, radii.second, 1e-3f) << half;
    }
}

TEST_F(SegmentStripTest, SavedStripsLoadBackWithTheirPointsAndOwnSettings) {
    const b2Vec2 s(100, 300), e(300, 320);
    auto platform = TDestructiblePlatform::Create(nullptr, &s, &e);
    platform->resistance.Set(20.0f);
    platform->strip.mirror.Set(1);
    xmlNode* root = xmlNewNode(nullptr, BAD_CAST "Entities");
    platform->saveToXML(root);
    xmlNode* element = root->children;
    ASSERT_TRUE(element);
    EXPECT_STREQ(reinterpret_cast<const char*>(element->name), "DestructiblePlatform");
    EXPECT_FALSE(xmlHasProp(element, BAD_CAST "x")) << "the base position is never written";
    auto loaded = TDestructiblePlatform::Create(element);
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(loaded->strip.Pos.GetEnd().y, 320.0f);
    EXPECT_FLOAT_EQ(loaded->resistance.Get(), 20.0f);
    EXPECT_EQ(loaded->strip.mirror.Get(), 1);
    // The root belongs to no document, so freeing it with its children is enough; it is done last
    // because element points into it.
    xmlFreeNode(root);
}

} // namespace
