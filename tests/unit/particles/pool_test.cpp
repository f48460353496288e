// The emitter and particle pools: capacity, explosions, runs that end, owners' handles, level
// loads and the particle switch.

#include "shell/core/format_float.hpp"

#include "entities/particles/particle_pool.hpp"
#include "particle_fixture.hpp"

#include <algorithm>

#include <ostream>

#include <functional>
#include <vector>

namespace {

using particle_test::ParticleTest;

// --- capacity ------------------------------------------------------------------------------

struct CapacityCase {
    // Also used as the suffix of the test's name, so it may hold only characters that a test name
    // allows.
    const char* what;
    // Chooses the pool under test: true for emitters, false for particles.
    bool emitters;
    // Has to match the size the fixture gives that pool, because the test fills it exactly and
    // then asks for one more.
    int capacity;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in its
// messages, so it must stay in the namespace of the type.
void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << c.what << ", " << c.capacity;
}

class PoolCapacity : public ParticleTest, public testing::WithParamInterface<CapacityCase> {};

// Fills the pool, checks that one more is refused, frees exactly one place and checks that it can
// be taken. The same steps serve both pools, with the spawn lambda hiding the difference.
TEST_P(PoolCapacity, RefusesOneBeyondAndTakesOneAfterAnEnd) {
    const CapacityCase& c = GetParam();
    // Particles of the first spawn die first: the later ones live on.
    auto shortLived = longLivedParticle(100);
    auto longLived = longLivedParticle();
    auto emitterPreset = placedEmitter(10, 10);
    emitterPreset->autoStart = 0; // idle emitters stay live and release nothing
    std::vector<EmitterHandle> handles;
    // Reports whether a place was given. Emitter handles are kept, even the empty one of a refused
    // spawn, so that the first can be ended later; particles need no handle because they end by
    // age.
    auto spawn = [&](bool first) -> bool {
        if (c.emitters) {
            handles.push_back(TEmitter::SpawnEmitter(*emitterPreset, *longLived, nullptr));
            return static_cast<bool>(handles.back());
        }
        return TParticle::SpawnParticle(first ? *shortLived : *longLived, 10, 10) != nullptr;
    };
    for (int i = 0; i < c.capacity; ++i)
        ASSERT_TRUE(spawn(i == 0)) << c.what << " #" << i + 1;
    EXPECT_FALSE(spawn(false)) << c.what;
    EXPECT_EQ(c.emitters ? TEmitter::freeCount() : TParticle::freeCount(), 0) << c.what;

    // An emitter is ended through its handle. For particles, a step of 200 ms outlasts only the
    // first one, which lives 100 ms, while the other 1999 live on, so exactly one place comes free
    // either way.
    if (c.emitters)
        TEmitter::RemoveEmitter(handles.front());
    else
        step(200);
    EXPECT_EQ(c.emitters ? TEmitter::freeCount() : TParticle::freeCount(), 1) << c.what;
    EXPECT_TRUE(spawn(false)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Pools, PoolCapacity,
                         testing::Values(CapacityCase{"particles", false, 2000},
                                         CapacityCase{"emitters", true, 60}),
                         [](const auto& info) { return std::string(info.param.what); });

// --- storage -------------------------------------------------------------------------------

// A level's particle room is made as spawns need it: a dead particle's place is taken again
// before a new one is made, and a new level starts with none made.
TEST_F(ParticleTest, PlacesAreMadeAsSpawnsNeedThemAndTakenAgainAfterAnEnd) {
    // A reference to the pool's own storage, so the checks after the restart below read the
    // rebuilt state and not a copy.
    const auto& storage = particle_detail::pool().storage;
    auto shortLived = longLivedParticle(100);
    std::vector<TParticle*> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(TParticle::SpawnParticle(*shortLived, 10, 10));
    EXPECT_EQ(storage.made(), 3);
    step(200);
    ASSERT_EQ(TParticle::liveCount(), 0);
    for (int i = 0; i < 3; ++i) {
        TParticle* again = TParticle::SpawnParticle(*shortLived, 10, 10);
        // Accepts the old places in whatever order the pool hands them out; the unchanged made()
        // count below confirms that no new one was needed.
        EXPECT_NE(std::find(first.begin(), first.end(), again), first.end()) << "spawn " << i + 1;
    }
    EXPECT_EQ(storage.made(), 3);
    // Places not made yet count as free: with a capacity of 2000 and three live particles, 1997
    // are free although only three were ever made.
    EXPECT_EQ(TParticle::freeCount(), storage.capacity() - 3);

    // After this the pointers in first refer to particles of the old pool and must not be used.
    TParticle::restart(storage.capacity());
    EXPECT_EQ(storage.made(), 0);
    EXPECT_EQ(TParticle::liveCount(), 0);
    EXPECT_NE(TParticle::SpawnParticle(*shortLived, 10, 10), nullptr);
    EXPECT_EQ(storage.made(), 1);
}

// --- explosions ----------------------------------------------------------------------------

struct ExplosionCase {
    // A float, because a preset can ask for a fraction of a particle.
    float quantity;
    int released;
};

void PrintTo(const ExplosionCase& c, std::ostream* os) {
    *os << "quantity " << c.quantity << " releasing " << c.released;
}

class Explosion : public ParticleTest, public testing::WithParamInterface<ExplosionCase> {};

// One step is enough for the whole run: the emitter releases its quantity, ends and returns to the
// pool, while its particles live on for their own 100000 ms.
TEST_P(Explosion, ReleasesItsQuantityAtOnceAndFreesItsEmitter) {
    auto preset = placedEmitter(40, 50);
    preset->explosion = 1;
    preset->tweenType = 0;
    preset->quantity = GetParam().quantity;
    EmitterHandle handle = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    ASSERT_TRUE(handle.isLive());
    step();
    EXPECT_EQ(TParticle::liveCount(), GetParam().released);
    EXPECT_FALSE(handle.isLive());
    EXPECT_EQ(TEmitter::freeCount(), 60);
}

// The fraction is rounded up, so 0.5 releases one particle. A quantity of 0 releases none, and its
// emitter must still end instead of waiting for a release.
INSTANTIATE_TEST_SUITE_P(Quantities, Explosion,
                         testing::Values(ExplosionCase{10, 10}, ExplosionCase{0.5f, 1}, ExplosionCase{0, 0}),
                         [](const auto& info) {
                             // Test names take only letters, digits and underscores, so the space
                             // and any decimal point are replaced by testName.
                             return particle_test::testName("quantity " +
                                                            formatFloat(info.param.quantity, 1));
                         });

// --- runs ----------------------------------------------------------------------------------

TEST_F(ParticleTest, AProgressiveEmitterReleasesAsItCountsAndFreesItself) {
    auto preset = placedEmitter(40, 50);
    // Tween type 0 makes the emitter run once; the preset's default setting loops.
    preset->tweenType = 0;
    preset->quantity = 20;
    EmitterHandle handle = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    std::vector<int> released;
    // Stops after 40 steps, two seconds in all, so an emitter that fails to end makes the test
    // fail rather than hang.
    for (int i = 0; i < 40 && handle.isLive(); ++i) {
        step(50);
        released.push_back(TParticle::liveCount());
    }
    EXPECT_FALSE(handle.isLive());
    EXPECT_EQ(TEmitter::freeCount(), 60);
    ASSERT_GE(released.size(), 10u);
    // Released bit by bit over the second, never more than the run's quantity.
    EXPECT_GT(released[2], 0);
    EXPECT_LT(released[2], released[12]);
    // An upper bound only: the particles outlive the run, so the final count is the total
    // released.
    EXPECT_LE(released.back(), 20);
}

TEST_F(ParticleTest, ALoopingEmitterGoesOnUntilItsOwnerEndsIt) {
    auto preset = placedEmitter(40, 50);
    EmitterHandle handle = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    for (int i = 0; i < 100; ++i)
        step(50);
    EXPECT_TRUE(handle.isLive());
    // The preset's quantity is 10 and no particle dies within these 5 seconds, so more than 20
    // means the emitter has gone past two full rounds.
    EXPECT_GT(TParticle::liveCount(), 20);
    TEmitter::RemoveEmitter(handle);
    EXPECT_FALSE(handle.isLive());
    EXPECT_EQ(TEmitter::freeCount(), 60);
    // Ending through a handle whose emitter has already ended does nothing. Putting the emitter
    // back a second time would spoil the free count.
    TEmitter::RemoveEmitter(handle);
    EXPECT_EQ(TEmitter::freeCount(), 60);
}

TEST_F(ParticleTest, AnEmitterWaitingForItsTweenReleasesNothing) {
    auto preset = placedEmitter(40, 50);
    preset->autoStart = 0;
    EmitterHandle handle = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    for (int i = 0; i < 20; ++i)
        step(100);
    // Waiting is not ending: the emitter keeps its place in the pool for the full two seconds.
    EXPECT_TRUE(handle.isLive());
    EXPECT_EQ(TParticle::liveCount(), 0);
}

TEST_F(ParticleTest, ParticlesAreReleasedOnTheAxesButNotWithoutAPosition) {
    struct Place {
        float x, y;
        bool releases;
    };
    // Only both coordinates at zero count as having no position. A single zero, as in 0, 120, or a
    // negative value still releases.
    for (Place place : {Place{0, 120, true}, Place{80, 0, true}, Place{-5, 7, true}, Place{0, 0, false}}) {
        // Empties the particles of the previous place, whose long life would otherwise add to the
        // next count.
        TParticle::restart(2000);
        auto preset = placedEmitter(place.x, place.y);
        preset->explosion = 1;
        preset->quantity = 3;
        TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
        step();
        EXPECT_EQ(TParticle::liveCount(), place.releases ? 3 : 0) << place.x << ", " << place.y;
    }
}

// --- owners --------------------------------------------------------------------------------

TEST_F(ParticleTest, AReusedEmitterIsNotEndedByItsOldOwner) {
    // Two emitters are needed: one is ended and reused, and the other must be free when the old
    // handle starts a new run.
    TEmitter::restart(2);
    auto looping = placedEmitter(40, 50);
    EmitterHandle first = TEmitter::SpawnEmitter(*looping, *longLivedParticle(), nullptr);
    TEmitter* pooled = first.get();
    TEmitter::RemoveEmitter(first);

    EmitterHandle second = TEmitter::SpawnEmitter(*looping, *longLivedParticle(), nullptr);
    // The rest of the test depends on this: the old and the new handle must concern the same
    // pooled object, or the stale handle would prove nothing.
    ASSERT_EQ(second.get(), pooled);
    EXPECT_EQ(first.get(), nullptr);

    TEmitter::RemoveEmitter(first);
    EXPECT_TRUE(second.isLive());
    // Setting up through the stale handle must not end the second owner's run. It takes the
    // remaining free emitter, so two are live afterwards.
    TEmitter::setupEmitter(nullptr, first, "unknown", "unknown");
    EXPECT_TRUE(second.isLive());
    ASSERT_TRUE(first.isLive());
    EXPECT_NE(first.get(), pooled);
    EXPECT_EQ(TEmitter::liveCount(), 2);
}

TEST_F(ParticleTest, SetupEmitterReplacesOnlyItsOwnEmitter) {
    TEmitter::restart(3);
    auto preset = placedEmitter(40, 50);
    EmitterHandle other = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    EmitterHandle own;
    TEmitter::setupEmitter(nullptr, own, "missing emitter", "missing particle");
    ASSERT_TRUE(own.isLive());
    // Names missing from the catalogues fall back to the default preset, so the setup still gives
    // a running emitter.
    EXPECT_EQ(own.get()->emitterSettings.name, "default");
    TEmitter* firstRun = own.get();

    TEmitter::setupEmitter(nullptr, own, "missing emitter", "missing particle");
    EXPECT_TRUE(own.isLive());
    EXPECT_EQ(own.get(), firstRun); // the ended emitter went to the front of the pool
    EXPECT_TRUE(other.isLive());
    EXPECT_EQ(TEmitter::liveCount(), 2);

    // No free emitter: the running one is kept.
    TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    // A copy of the handle, to tell afterwards whether the setup left the owner with the same run.
    EmitterHandle kept = own;
    TEmitter::setupEmitter(nullptr, own, "missing emitter", "missing particle");
    EXPECT_TRUE(own == kept);
    EXPECT_TRUE(own.isLive());
}

TEST_F(ParticleTest, EndingOneEmitterLeavesTheOthersInTheirRhythm) {
    auto preset = placedEmitter(40, 50);
    EmitterHandle busy = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    EmitterHandle ended = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    step(50);
    // The tween has counted on since the last emitter update; nobody but the level's update
    // may release those particles.
    clock.advance(300);
    // Puts the count tween ahead of what busy has released. If ending or setting up another
    // emitter ran a general update, busy would release the difference here, and oldparticleN and
    // the live count would both rise.
    TTween::UpdateAll();
    const int releasedBefore = busy.get()->oldparticleN;
    const int particlesBefore = TParticle::liveCount();
    TEmitter::RemoveEmitter(ended);
    EmitterHandle restarted;
    TEmitter::setupEmitter(nullptr, restarted, "x", "y");
    EXPECT_EQ(busy.get()->oldparticleN, releasedBefore);
    EXPECT_EQ(TParticle::liveCount(), particlesBefore);
}

TEST_F(ParticleTest, AReusedEmitterStartsCountingFromZero) {
    // A pool of one makes the second spawn reuse the first emitter, along with whatever its
    // counters held.
    TEmitter::restart(1);
    auto preset = placedEmitter(40, 50);
    preset->tweenType = 0;
    preset->quantity = 40;
    EmitterHandle first = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    // The previous run ended with its counters high.
    first.get()->particleN = 20;
    // Counters left at 20 stand in for a run that ended halfway, so a reuse that did not clear
    // them would show.
    first.get()->oldparticleN = 20;
    TEmitter::RemoveEmitter(first);

    EmitterHandle second = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    step(10);
    // With 40 particles spread over about a second, 10 ms accounts for 0.4 of one, so a single
    // release is the most a fresh count allows.
    EXPECT_LE(TParticle::liveCount(), 1);
}

TEST_F(ParticleTest, EmittersMadeDuringALevelLoadStartCountingWhenItIsReady) {
    auto preset = placedEmitter(40, 50);
    EmitterHandle a = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    EmitterHandle b = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
    clock.advance(2500);
    TEmitter::resetAllStartTime();
    // The clock started at 1000 and moved on by 2500, so both emitters must now start at 3500 and
    // not at the time they were spawned.
    EXPECT_EQ(a.get()->startTime, static_cast<float>(clock.now()));
    EXPECT_EQ(b.get()->startTime, static_cast<float>(clock.now()));
}

// --- level loads and the switch -------------------------------------------------------------

TEST_F(ParticleTest, EveryLevelLoadLeavesFullFreePools) {
    auto preset = placedEmitter(40, 50);
    EmitterHandle owned;
    // The second pass is the telling one: its restart finds a running emitter, live particles and
    // a handle from the pass before.
    for (int load = 0; load < 2; ++load) {
        TEmitter::restart(60);
        TParticle::restart(2000);
        EXPECT_EQ(TEmitter::freeCount(), 60);
        EXPECT_EQ(TEmitter::liveCount(), 0);
        EXPECT_EQ(TParticle::freeCount(), 2000);
        EXPECT_EQ(TParticle::liveCount(), 0);
        EXPECT_EQ(owned.get(), nullptr); // handles of the previous level let go
        owned = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
        for (int i = 0; i < 30; ++i)
            step(50);
        EXPECT_GT(TParticle::liveCount(), 0);
    }
    TEmitter::RemoveEmitter(owned);
}

TEST_F(ParticleTest, SwitchedOffNothingStartsOrMovesAndLiveParticlesResumeLater) {
    auto particle = longLivedParticle();
    particle->speed.setValues(2, 2);
    TParticle* live = TParticle::SpawnParticle(*particle, 100, 100);
    ASSERT_TRUE(live);
    auto looping = placedEmitter(40, 50);
    EmitterHandle handle = TEmitter::SpawnEmitter(*looping, *particle, nullptr);
    step();
    const int particles = TParticle::liveCount();
    const float y = live->yPosition;

    qualityRendering = 0;
    // While particles are off, a spawn is refused even though the pool has room, so callers must
    // expect a null particle or an empty handle.
    EXPECT_EQ(TParticle::SpawnParticle(*particle, 10, 10), nullptr);
    EXPECT_FALSE(TEmitter::SpawnEmitter(*looping, *particle, nullptr));
    for (int i = 0; i < 10; ++i)
        step(50);
    EXPECT_EQ(TParticle::liveCount(), particles);
    EXPECT_EQ(live->yPosition, y);
    // The end is asked for while updates stand still, so the emitter stays live; the request is
    // remembered and carried out by the first step after the switch is on again.
    TEmitter::RemoveEmitter(handle);
    EXPECT_TRUE(handle.isLive()); // kept until particles are on again

    qualityRendering = 1;
    step();
    EXPECT_FALSE(handle.isLive());
    // A smaller y shows that the particle has resumed moving from where it stood.
    EXPECT_LT(live->yPosition, y);
}

TEST_F(ParticleTest, APresetWithoutImageTakesNothingFromThePool) {
    // Built directly rather than through getDefault, so it has no image.
    TParticleSettings noImage;
    noImage.lifeTime = 1000;
    EXPECT_EQ(TParticle::SpawnParticle(noImage, 10, 10), nullptr);
    // The refusal must come before a place is taken, or each failed spawn would lose one from the
    // pool.
    EXPECT_EQ(TParticle::freeCount(), 2000);
}

TEST_F(ParticleTest, ALifetimeBelowZeroEndsAtTheFirstUpdate) {
    auto preset = longLivedParticle(10);
    // The variance is far larger than the base of 10, so some of the draws fall below zero. The
    // fixture's fixed seed makes the same ones do so on each run.
    preset->lifeTimeVariance = 1000;
    int negative = 0;
    for (int i = 0; i < 50; ++i)
        if (TParticle* p = TParticle::SpawnParticle(*preset, 10, 10); p && p->duration < 0) ++negative;
    // Without at least one negative lifetime the comparison below would hold trivially.
    ASSERT_GT(negative, 0);
    const int live = TParticle::liveCount();
    // Called directly instead of through step, which would move the clock. With no time passed,
    // only the lifetimes below zero have run out.
    TParticle::updateAll(); // no time has passed
    EXPECT_EQ(TParticle::liveCount(), live - negative);
}

} // namespace

namespace flood_test {

// Draws of the random generator made since it was seeded with `seed`, found by drawing again
// from that seed until the state it has now comes back; `limit` + 1 when that takes longer.
int drawsSinceSeed(int seed, int limit) {
    // Saves the state to look for, since seeding replaces it. When the search succeeds, the
    // generator ends in this same state again; when it gives up, it is left further along.
    const int now = getRandomSeed();
    seedRandom(seed);
    int draws = 0;
    // The condition lets one draw past the limit, which is what makes giving up distinguishable: a
    // limit of 4000 returns 4001. A result of 0 means nothing was drawn.
    while (getRandomSeed() != now && draws <= limit) {
        randomBits();
        ++draws;
    }
    return draws;
}

} // namespace flood_test

// A catalogue entry can ask for any quantity: one update of an emitter releases at most the
// pool's size, whether the emitter releases all at once or as it counts, so the step returns.
TEST_F(ParticleTest, AnEnormousQuantityReleasesAtMostThePoolInOneUpdate) {
    // Kept small so that the limit, 2 updates of 50 particles at 40 draws each, is 4000 and the
    // replay stays short.
    constexpr int kPool = 50;
    // Every release draws a few random numbers (direction and spread, then the particle's own
    // start values): this many per particle is far above what one takes.
    constexpr int kDrawsPerRelease = 40;
    // Both ways of releasing compute their number separately from the outcome checked here, so
    // each is run against a fresh pool.
    for (const int explosion : {1, 0}) {
        SCOPED_TRACE(explosion ? "all at once" : "as it counts");
        TParticle::restart(kPool);
        auto preset = placedEmitter(40, 50);
        preset->explosion = explosion;
        preset->tweenType = 0;
        preset->lifeTime = 1000.0f;
        // Without a bound on one update, the release would loop close to a billion times, most of
        // them finding no free particle.
        preset->quantity = 999999999.0f;
        preset->angleRandom = 30.0f;
        EmitterHandle handle = TEmitter::SpawnEmitter(*preset, *longLivedParticle(), nullptr);
        ASSERT_TRUE(handle.isLive());
        // Two updates: the count tween moves from its second one on.
        seedRandom(77);
        step(50);
        step(50);
        const int draws = flood_test::drawsSinceSeed(77, 2 * kPool * kDrawsPerRelease);
        // The live count cannot show wasted attempts, because the pool caps it anyway. The random
        // draws can: 4001 here means that more releases were tried than two pools' worth.
        EXPECT_LE(draws, 2 * kPool * kDrawsPerRelease);
        EXPECT_GT(draws, 0);
        // Bounded does not mean reduced: the pool must still be filled completely.
        EXPECT_EQ(TParticle::liveCount(), kPool);
        TEmitter::RemoveEmitter(handle);
    }
}
