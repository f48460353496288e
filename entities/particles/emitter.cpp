#include "entities/particles/emitter.hpp"

#include "entities/b2_object.hpp"
#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/particle.hpp"
#include "entities/particles/particle_editor.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/reflect/type_builder.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The emitter pool of the running level. Emitters are shared objects so that handles can tell
// when the pool that made their emitter has been discarded.
struct EmitterPool {
    std::vector<std::shared_ptr<TEmitter>> storage;
    TEmitter* freeHead = nullptr;
    TEmitter* liveHead = nullptr;
    int liveCount = 0;
    int freeCount = 0;
    std::uint64_t runs = 0; // serials of runs, never reused within a process
};

// Lives for the whole run and is never destroyed: emitters hold tweens of the global tween
// list, which may be gone by the time static objects are destroyed at exit.
EmitterPool& pool() {
    static EmitterPool* thePool = new EmitterPool();
    return *thePool;
}

float rnd(float v) {
    return v == 0.0f ? 0.0f : randomFloat(-v, v);
}

float nowMs() {
    return static_cast<float>(platform::millisecs());
}

bool particlesOn() {
    return qualityRendering != 0;
}

} // namespace

TEmitter* EmitterHandle::get() const {
    std::shared_ptr<TEmitter> emitter = m_emitter.lock();
    if (!emitter || emitter->m_run != m_run) return nullptr;
    return emitter.get();
}

bool EmitterHandle::isLive() const {
    const TEmitter* emitter = get();
    return emitter && emitter->isLive();
}

void TEmitter::registerType() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::registerType<TEmitter>("TEmitter")
        .field("startTime", &TEmitter::startTime)
        .field("duration", &TEmitter::duration)
        .field("particuleQuantity", &TEmitter::particuleQuantity)
        .field("particleN", &TEmitter::particleN)
        .field("oldparticleN", &TEmitter::oldparticleN);
}

void TEmitter::restart(int n) {
    EmitterPool& p = pool();
    for (TEmitter* live = p.liveHead; live;) {
        TEmitter* next = live->nextEmitter;
        live->erase();
        live = next;
    }
    p.liveHead = nullptr;
    Init(n);
}

void TEmitter::Init(int n) {
    registerType();
    TB2Object::addRemovalListener(&TEmitter::endEmittersOf);
    EmitterPool& p = pool();
    // Discarded emitters may outlive the pool (an owner's run keeps its emitter object): their
    // tweens go now, so that nothing writes into them any more, and no handle finds them again.
    for (const std::shared_ptr<TEmitter>& emitter : p.storage) {
        if (emitter->emitterTween) emitter->emitterTween->Remove();
        emitter->m_run = 0;
        emitter->m_live = false;
        emitter->m_parentBeingBuilt = nullptr;
    }
    p.storage.clear();
    p.liveHead = nullptr;
    p.freeHead = nullptr;
    p.liveCount = 0;
    n = std::max(n, 0);
    p.storage.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        p.storage.push_back(std::make_shared<TEmitter>());
    for (int i = n - 1; i >= 0; --i) {
        p.storage[static_cast<std::size_t>(i)]->nextEmitter = p.freeHead;
        p.freeHead = p.storage[static_cast<std::size_t>(i)].get();
    }
    p.freeCount = n;
}

EmitterHandle TEmitter::SpawnEmitter(const TEmitterSettings& emitterPreset,
                                     const TParticleSettings& particlePreset, TB2Object* parent) {
    EmitterPool& p = pool();
    if (!particlesOn() || !p.freeHead) return {};
    TEmitter* emitter = p.freeHead;
    p.freeHead = emitter->nextEmitter;
    --p.freeCount;

    TEmitterSettings& es = emitter->emitterSettings;
    TEmitterSettings::copyEmitterSettings(emitterPreset, es);
    TParticleSettings::copyParticleSettings(particlePreset, emitter->particleSettings);
    es.angle.startValue = emitterPreset.angle.startValue + rnd(emitterPreset.angle.variance);
    es.Arc.startValue = emitterPreset.Arc.startValue + rnd(emitterPreset.Arc.variance);
    es.X.startValue = std::ceil(emitterPreset.X.startValue + rnd(emitterPreset.X.variance));
    es.Y.startValue = std::ceil(emitterPreset.Y.startValue + rnd(emitterPreset.Y.variance));
    emitter->m_parentBeingBuilt = nullptr;
    if (parent) {
        es.parentObject = parent->weak_from_this();
        // An entity starts its emitters while it is being constructed, before it is held as a
        // shared object; it is taken as the parent at the first update, once it is.
        if (es.parentObject.expired()) emitter->m_parentBeingBuilt = parent;
    }

    emitter->duration = std::max(emitterPreset.lifeTime + rnd(emitterPreset.lifeTimeVariance), 0.0f);
    emitter->particuleQuantity = std::max(emitterPreset.quantity + rnd(emitterPreset.quantityVariance), 0.0f);
    emitter->startTime = nowMs();
    // A reused emitter starts counting from 0: the counters of its previous run would
    // otherwise release a burst of particles at its first update.
    emitter->particleN = 0;
    emitter->oldparticleN = 0;
    if (emitter->emitterTween) emitter->emitterTween->Remove();
    emitter->emitterTween = TTween::Create(platform::ObjectRef(emitter), {"particleN"}, 0.0f,
                                           emitter->particuleQuantity, emitter->duration, es.tweenType,
                                           es.tweenEaseType, es.tweenFunctionType, es.autoStart, 0.0);

    emitter->nextEmitter = p.liveHead;
    p.liveHead = emitter;
    emitter->m_live = true;
    ++p.liveCount;
    emitter->m_run = ++p.runs;
    return EmitterHandle(emitter->weak_from_this(), emitter->m_run);
}

void TEmitter::setupEmitter(TB2Object* parent, EmitterHandle& variable, std::string_view emitterName,
                            std::string_view particleName) {
    if (!pool().freeHead) return;
    if (TEmitter* own = variable.get(); own && own->emitterTween) {
        own->emitterTween->Remove();
        own->emitterTween.reset();
        own->m_parentBeingBuilt = nullptr;
        if (particlesOn() && own->m_live) release(own);
    }
    std::shared_ptr<TEmitterSettings> emitterPreset =
        TEmitterEditor::FindEmitterSettingsFromName(emitterName);
    std::shared_ptr<TParticleSettings> particlePreset =
        TParticleEditor::FindParticleSettingsFromName(particleName);
    variable = SpawnEmitter(*emitterPreset, *particlePreset, parent);
}

void TEmitter::RemoveEmitter(const EmitterHandle& handle) {
    if (TEmitter* emitter = handle.get()) emitter->end();
}

void TEmitter::endEmittersOf(TB2Object& parent) {
    // Ending an emitter unlinks it from the live list: gather them first.
    std::vector<TEmitter*> owned;
    for (TEmitter* e = pool().liveHead; e; e = e->nextEmitter)
        if (e->m_parentBeingBuilt == &parent || e->emitterSettings.parentObject.lock().get() == &parent)
            owned.push_back(e);
    for (TEmitter* e : owned)
        e->end();
}

void TEmitter::end() {
    TEmitter* emitter = this;
    if (!emitter->emitterTween) return;
    emitter->emitterTween->Remove();
    emitter->emitterTween->State = TWEEN_FINISHED;
    emitter->m_parentBeingBuilt = nullptr; // the owner may be going away
    // With particles off the emitter stays listed; its finished tween ends it at the first
    // update once they are on again.
    if (particlesOn() && emitter->m_live) release(emitter);
}

void TEmitter::release(TEmitter* emitter) {
    EmitterPool& p = pool();
    TEmitter* previous = nullptr;
    for (TEmitter* e = p.liveHead; e; previous = e, e = e->nextEmitter) {
        if (e != emitter) continue;
        (previous ? previous->nextEmitter : p.liveHead) = e->nextEmitter;
        break;
    }
    emitter->oldparticleN = 0;
    emitter->m_live = false;
    emitter->nextEmitter = p.freeHead;
    p.freeHead = emitter;
    --p.liveCount;
    ++p.freeCount;
    if (emitter->emitterTween) emitter->emitterTween->Remove();
}

void TEmitter::updateAll() {
    if (!particlesOn()) return;
    EmitterPool& p = pool();
    TEmitter* previous = nullptr;
    for (TEmitter* emitter = p.liveHead; emitter;) {
        TEmitter* next = emitter->nextEmitter;
        if (emitter->Update()) {
            previous = emitter;
        } else {
            (previous ? previous->nextEmitter : p.liveHead) = next;
            emitter->m_live = false;
            emitter->nextEmitter = p.freeHead;
            p.freeHead = emitter;
            --p.liveCount;
            ++p.freeCount;
            if (emitter->emitterTween) emitter->emitterTween->Remove();
        }
        emitter = next;
    }
}

void TEmitter::resetAllStartTime() {
    for (TEmitter* emitter = pool().liveHead; emitter; emitter = emitter->nextEmitter)
        emitter->resetStartTime();
}

int TEmitter::liveCount() {
    return pool().liveCount;
}

int TEmitter::freeCount() {
    return pool().freeCount;
}

TEmitter* TEmitter::firstLive() {
    return pool().liveHead;
}

int TEmitter::Update() {
    if (!emitterTween || emitterTween->State == TWEEN_FINISHED || emitterTween->State == TWEEN_REMOVED) {
        oldparticleN = 0;
        return 0;
    }
    // The run is the owner's (its tween is still on), so the entity is alive.
    if (m_parentBeingBuilt) {
        std::weak_ptr<TB2Object> parent = m_parentBeingBuilt->weak_from_this();
        if (!parent.expired()) {
            emitterSettings.parentObject = std::move(parent);
            m_parentBeingBuilt = nullptr;
        }
    }
    const float now = nowMs();
    // One update releases at most the particle pool's size: no more can be alive at once, and
    // a huge quantity read from a catalogue file must not hold up the frame.
    const int bound = TParticle::capacity();
    if (emitterSettings.explosion) {
        const float t = now - startTime;
        const float count = std::min(std::trunc(particuleQuantity - 1.0f) + 1.0f, static_cast<float>(bound));
        for (int i = 0; i < static_cast<int>(count); ++i)
            spawnNewParticle(t);
        return 0;
    }
    float t = 0.0f;
    // A count that went down (the way back of a ping-pong tween) releases particles until the
    // run's quantity is reached.
    int released = 0;
    while (oldparticleN != particleN && static_cast<float>(oldparticleN) < particuleQuantity && released < bound) {
        t = nowMs() - startTime;
        spawnNewParticle(t);
        ++oldparticleN;
        ++released;
    }
    bool ended = false;
    if (t > duration) {
        if (emitterSettings.tweenType == TWEEN_PROGRESSIVE)
            ended = true;
        else
            startTime = nowMs(); // the channels run again
    }
    oldparticleN = particleN;
    return ended ? 0 : 1;
}

void TEmitter::spawnNewParticle(float t) {
    const TEmitterSettings& es = emitterSettings;
    const float d = duration;
    float x = es.lockXPosition ? es.X.startValue : es.X.tweenValue(t, d);
    float y = es.lockYPosition ? es.Y.startValue : es.Y.tweenValue(t, d);
    float direction = (es.lockAngle ? es.angle.startValue : es.angle.tweenValue(t, d)) + rnd(es.angleRandom);
    const float spread = es.lockArc ? es.Arc.startValue : es.Arc.tweenValue(t, d);
    const float offset = rnd(spread);
    if (es.XRandom > 0.0f) x += rnd(es.XRandom);
    if (es.YRandom > 0.0f) y += rnd(es.YRandom);

    bool placedOnBody = false;
    if (std::shared_ptr<TB2Object> parent = es.parentObject.lock()) {
        if (const b2Body* body = parent->GetBody()) {
            const b2Vec2 position = body->GetPosition();
            x += position.x * pixelsPerMetreX;
            y -= position.y * pixelsPerMetreY;
            if (es.parentAngle) direction = body->GetAngle() * (180.0f / std::numbers::pi_v<float>);
            placedOnBody = true;
        }
    }
    particleSettings.angleSpawnEmitter = direction + offset;
    // An emitter that neither rides a body nor was given a position has nowhere to release its
    // particles; a placed one releases them anywhere, the axes included.
    if (!placedOnBody && x == 0.0f && y == 0.0f) return;
    TParticle::SpawnParticle(particleSettings, x, y);
}

void TEmitter::resetStartTime() {
    startTime = nowMs();
}

void TEmitter::erase() {
    if (emitterTween) {
        emitterTween->Remove();
        emitterTween.reset();
    }
    particleSettings = TParticleSettings();
    emitterSettings = TEmitterSettings();
    nextEmitter = nullptr;
    startTime = duration = particuleQuantity = 0.0f;
    particleN = oldparticleN = 0;
    m_parentBeingBuilt = nullptr;
    m_live = false;
}
