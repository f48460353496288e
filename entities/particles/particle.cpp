/*
 * Runs particles out of one fixed block of storage, sized by `Init`. A spawn takes a dead particle
 * from the free list or constructs the next unused slot, copies the preset into it with randomised
 * start values and puts it at the front of the live list. `updateAll` then moves each live
 * particle and returns the expired ones to the free list. Both lists are linked through
 * `nextParticle`, so a particle can be in only one of them at a time.
 */
#include "entities/particles/particle.hpp"

#include "entities/particles/particle_pool.hpp"
#include "platform/clock.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/random.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace particle_detail {

// Lives for the whole run and is never destroyed: its particles hold images whose textures
// must not be released after the graphics have closed at exit.
ParticlePool& pool() {
    static ParticlePool* thePool = new ParticlePool();
    return *thePool;
}

// Destroys the particles made so far, last one first, and replaces the block. Pointers to old
// particles are dead afterwards, which is why `Init` clears both list heads before it calls this.
void ParticleStorage::reset(int capacity) {
    while (made_ > 0)
        items_[--made_].~TParticle();
    if (items_) ::operator delete(items_, std::align_val_t{alignof(TParticle)});
    items_ = nullptr;
    capacity_ = std::max(capacity, 0);
    // Only raw memory is taken here; `makeNext` runs the constructors one by one. The aligned form
    // of delete above has to match this aligned new.
    if (capacity_ > 0)
        items_ = static_cast<TParticle*>(::operator new(sizeof(TParticle) * static_cast<std::size_t>(capacity_),
                                                        std::align_val_t{alignof(TParticle)}));
}

TParticle* ParticleStorage::makeNext() {
    // Slots are handed out once each and never taken back singly; a dead particle is reused
    // through the free list instead.
    if (made_ >= capacity_) return nullptr;
    return new (items_ + made_++) TParticle();
}

} // namespace particle_detail

using particle_detail::pool;

namespace {

constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;

// A uniform number between -v and +v (a negative v gives the same range).
float rnd(float v) {
    return v == 0.0f ? 0.0f : randomFloat(-v, v);
}

float nowMs() {
    return static_cast<float>(platform::millisecs());
}

// A whole number taken from a float without undefined conversions: not a number gives 0 and
// values beyond the int range saturate.
int wholeNumber(float value) {
    // Not a number fails both comparisons below and would reach the cast, so it is tested first.
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    // The limit is written as 2147483648 because a float holds that value exactly, while the
    // largest int, one less, has no exact float.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// The low byte of a colour channel's whole value.
std::uint8_t lowByte(float value) {
    // Values outside 0 to 255 wrap instead of saturating: 300 gives 44 and -1 gives 255.
    return static_cast<std::uint8_t>(static_cast<unsigned>(wholeNumber(value)) & 0xFFu);
}

} // namespace

void TParticle::restart(int n) {
    auto& p = pool();
    for (TParticle* live = p.liveHead; live;) {
        // `Remove` clears the link, so the next particle must be read before it.
        TParticle* next = live->nextParticle;
        live->Remove();
        live = next;
    }
    p.liveHead = nullptr;
    Init(n);
}

void TParticle::Init(int n) {
    auto& p = pool();
    n = std::max(n, 0);
    clearDrawList();
    for (auto& list : p.normal)
        list.created = false;
    for (auto& list : p.mask)
        list.created = false;
    p.liveHead = nullptr;
    p.freeHead = nullptr;
    p.liveCount = 0;
    // The free pool starts empty: particles are made in storage order, as spawns first need
    // them, and go to the free pool when they die.
    p.storage.reset(n);
    // Slots not yet constructed count as free, so the count starts at `n` although the free list
    // is empty.
    p.freeCount = n;
    // Room for every particle in every list: culling never allocates while a level runs. The
    // lists' unused room is reserved, not touched.
    for (auto& list : p.normal)
        list.particles.reserve(static_cast<std::size_t>(n));
    for (auto& list : p.mask)
        list.particles.reserve(static_cast<std::size_t>(n));
}

TParticle* TParticle::SpawnParticle(const TParticleSettings& preset, float x, float y) {
    auto& p = pool();
    if (qualityRendering == 0 || !preset.image) return nullptr;
    // Dead particles are reused before new slots are constructed, so the number of constructed
    // particles stays at the highest number ever live at once.
    TParticle* particle = p.freeHead;
    if (particle)
        p.freeHead = particle->nextParticle;
    else if (!(particle = p.storage.makeNext()))
        return nullptr;
    --p.freeCount;

    TParticleSettings& own = particle->particleSettings;
    TParticleSettings::copyParticleSettings(preset, own);
    // The base and the spread are read from the preset and only the copy is changed, so random
    // offsets never build up in the catalogue.
    own.alpha.startValue = std::clamp(preset.alpha.startValue + rnd(preset.alpha.variance), 0.0f, 1.0f);
    own.angle.startValue = preset.angle.startValue + rnd(preset.angle.variance);
    // An image of 8 frames gives 7 as the last index; one without frames gives 0, which keeps the
    // clamps below valid.
    const float lastFrame = static_cast<float>(std::max(preset.image->frameCount() - 1, 0));
    own.Frame.startValue =
        std::clamp(std::ceil(preset.Frame.startValue + rnd(preset.Frame.variance)), 0.0f, lastFrame);
    own.Frame.endValue = std::clamp(own.Frame.endValue, 0.0f, lastFrame);
    own.Frame.variance = std::clamp(own.Frame.variance, 0.0f, lastFrame);
    // A locked colour uses this start value directly, so the clamp keeps it from wrapping in
    // `lowByte`.
    own.redColor.startValue =
        std::clamp(std::ceil(preset.redColor.startValue + rnd(preset.redColor.variance)), 0.0f, 255.0f);
    own.greenColor.startValue =
        std::clamp(std::ceil(preset.greenColor.startValue + rnd(preset.greenColor.variance)), 0.0f, 255.0f);
    own.blueColor.startValue =
        std::clamp(std::ceil(preset.blueColor.startValue + rnd(preset.blueColor.variance)), 0.0f, 255.0f);
    own.speed.startValue = std::max(preset.speed.startValue + rnd(preset.speed.variance), 0.0f);
    own.xScale.startValue = std::max(preset.xScale.startValue + rnd(preset.xScale.variance), 0.0f);
    own.yScale.startValue = std::max(preset.yScale.startValue + rnd(preset.yScale.variance), 0.0f);
    own.gravity.startValue = preset.gravity.startValue + rnd(preset.gravity.variance);
    own.angleRandom.startValue = preset.angleRandom.startValue + rnd(preset.angleRandom.variance);

    // The length is a whole number of milliseconds, rounded up: 1000 with a random offset of -49.6
    // gives 950.4 and so 951.
    particle->duration =
        static_cast<float>(wholeNumber(std::ceil(preset.lifeTime + rnd(preset.lifeTimeVariance))));
    particle->xPosition = own.XSpawnEmitter + own.XSpawn + x;
    particle->yPosition = own.YSpawnEmitter + own.YSpawn + y;
    particle->startTime = nowMs();
    // `Update` adds to these two on each call, so a reused particle would otherwise start with the
    // fall and drift of its previous life.
    particle->gravity = 0.0f;
    particle->angleRandom = 0.0f;
    particle->currentFrame = 0;

    particle->nextParticle = p.liveHead;
    p.liveHead = particle;
    ++p.liveCount;
    return particle;
}

void TParticle::updateAll() {
    if (qualityRendering == 0) return;
    auto& p = pool();
    TParticle* previous = nullptr;
    for (TParticle* particle = p.liveHead; particle;) {
        // A particle that dies has its link redirected into the free list below, so the way onward
        // is saved first.
        TParticle* next = particle->nextParticle;
        if (particle->Update()) {
            // Only survivors become `previous`. With C, B, A live and B expiring, C is linked to
            // A, and `previous` is still C when A is handled. It is null while no survivor has
            // been met, and then the list head is changed instead.
            previous = particle;
        } else {
            (previous ? previous->nextParticle : p.liveHead) = next;
            particle->nextParticle = p.freeHead;
            p.freeHead = particle;
            --p.liveCount;
            ++p.freeCount;
        }
        particle = next;
    }
}

int TParticle::liveCount() {
    return pool().liveCount;
}

int TParticle::freeCount() {
    return pool().freeCount;
}

int TParticle::capacity() {
    return pool().storage.capacity();
}

TParticle* TParticle::firstLive() {
    return pool().liveHead;
}

int TParticle::Update() {
    const TParticleSettings& ps = particleSettings;
    const float t = nowMs() - startTime;
    const float d = duration;

    alpha = ps.lockAlpha ? ps.alpha.startValue : ps.alpha.tweenValue(t, d);
    speed = ps.lockSpeed ? ps.speed.startValue : ps.speed.tweenValue(t, d);

    // The drift is a random walk: each update adds a new offset within the current spread to the
    // sum in `angleRandom`, instead of replacing the last one.
    const float wander = ps.angleRandom.tweenValue(t, d);
    if (wander != 0.0f) angleRandom += rnd(wander);

    const float channelAngle = ps.lockAngle ? ps.angle.startValue : ps.angle.tweenValue(t, d);
    float direction;
    if (ps.selfOriented) {
        // The travel keeps the direction given at spawn; the channel only turns the image.
        direction = ps.angleSpawn + ps.angleSpawnEmitter;
        angle = channelAngle;
    } else {
        angle = channelAngle + ps.angleSpawn + ps.angleSpawnEmitter;
        direction = angle;
    }
    // 0 degrees points up and angles run clockwise with y down: at 90 the particle moves right by
    // `speed` and keeps its height. `speed` is the distance per update and is not scaled by
    // elapsed time.
    const float radians = (direction + angleRandom) * degreesToRadians;
    xPosition += std::sin(radians) * speed;
    yPosition -= std::cos(radians) * speed;

    // Locked gravity is a constant fall per update. Unlocked, the channel acts as an acceleration:
    // a steady 0.5 makes the fall 0.5, 1.0 and 1.5 in three updates, 3 pixels in all.
    if (ps.lockGravity)
        gravity = ps.gravity.startValue;
    else
        gravity += ps.gravity.tweenValue(t, d);
    yPosition += gravity;

    xScale = ps.xScale.tweenValue(t, d);
    // With the size locked the vertical channel is ignored and the image scales evenly.
    yScale = ps.lockSize ? xScale : ps.yScale.tweenValue(t, d);

    if (ps.lockColor) {
        RED = lowByte(ps.redColor.startValue);
        green = lowByte(ps.greenColor.startValue);
        blue = lowByte(ps.blueColor.startValue);
    } else {
        RED = lowByte(std::floor(ps.redColor.tweenValue(t, d)));
        green = lowByte(std::floor(ps.greenColor.tweenValue(t, d)));
        blue = lowByte(std::floor(ps.blueColor.tweenValue(t, d)));
    }

    if (ps.lockFrame) {
        currentFrame = wholeNumber(ps.Frame.startValue);
    } else {
        const int lastFrame = std::max(ps.frameCount() - 1, 0);
        // An ease may run past its end values, so the frame is clamped to the image here; the
        // locked case above uses a start value already clamped at spawn.
        currentFrame = std::clamp(wholeNumber(std::floor(ps.Frame.tweenValue(t, d))), 0, lastFrame);
    }
    // An update exactly at the end of the duration still counts as alive; the first later one ends
    // the particle.
    return t <= d ? 1 : 0;
}

// Clears the particle but neither unlinks it nor changes the pool's counts. Because it drops
// `nextParticle`, using it on a particle inside a list cuts off the rest; `restart` can do so
// because it has saved the link and then rebuilds the pool.
void TParticle::Remove() {
    clearDrawList();
    particleSettings = TParticleSettings();
    nextParticle = nullptr;
    xcomponent = ycomponent = 0.0;
    startTime = duration = 0.0f;
    currentFrame = 0;
    angle = angleSpawn = alpha = speed = 0.0f;
    xPosition = yPosition = xScale = yScale = 0.0f;
    RED = green = blue = 0;
    gravity = angleRandom = 0.0f;
}
