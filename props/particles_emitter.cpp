/*
 * Binds a particle system emitter to the icon body inherited from the base class. `Create` builds
 * the entity and lists it, `Init` makes the body and links the running emitter back to this
 * entity, and the per-frame methods delegate to the base using the normal draw pass. `Remove`
 * undoes this, ending with the list entry.
 */
#include "props/particles_emitter.hpp"

#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/tweens/tween.hpp"

TParticlesEmitter::TParticlesEmitter()
    : emitter(this, "Default", "Default", "emitterSettings", localisedText("emitter"),
              localisedText("particle")),
      emitterSkin(this, "Particle Emitter", "emitterSkin", "[S] " + localisedText("emitterSkin")) {
    fixedRotation.Init(0, 0, 0);
}

TParticlesEmitter::~TParticlesEmitter() = default;

std::shared_ptr<TParticlesEmitter> TParticlesEmitter::Create(xmlNode* element, const b2Vec2* position) {
    // With no element the placement lambda has to read `position`, so one of the two must be
    // given.
    if (!element && !position) return nullptr;
    auto entity =
        createEntity<TParticlesEmitter>(element, [position](TParticlesEmitter& e) { e.Pos.Set(*position); });
    if (entity) particlesEmitterList().append(entity);
    return entity;
}

EntityList<TParticlesEmitter>& TParticlesEmitter::particlesEmitterList() {
    // Built on the first call and shared by creation and removal from then on.
    static EntityList<TParticlesEmitter> list;
    return list;
}

int TParticlesEmitter::Init() {
    nodeName = "ParticlesEmitter";
    OType = OTYPE_PARTICLES_EMITTER;
    buildIconBody(emitterSkin, fixedRotation.Get());
    // The link is weak, so the emitter does not keep its entity alive. It needs a `shared_ptr`
    // owner to exist already, which is why it is set here and not in the constructor.
    if (emitter.emitter) emitter.emitter->emitterSettings.parentObject = weak_from_this();
    return 1;
}

void TParticlesEmitter::Remove() {
    TTween::removeTarget(this);
    removeFromLevel();
    emitter.Remove();
    emitterSkin.Remove();
    shape = nullptr;
    particlesEmitterList().remove(this);
    // Kept last: no member is touched afterwards, so it does not matter whether the list held the
    // last reference.
    particlesEmitterList().releaseRemoved();
}

void TParticlesEmitter::Update() {
    followBody();
}

void TParticlesEmitter::cullingBatch() {
    cullIcon(DrawPass::Normal);
}

void TParticlesEmitter::draw() {
    drawIcon(emitterSkin, "Particle Emitter");
}

void TParticlesEmitter::saveToXML(xmlNode* parent) {
    // The test is by name alone, so another emitter given this name would stay out of the file
    // too.
    if (name.Get() == kPreviewName) return;
    TB2Object::saveToXML(parent);
}

void TParticlesEmitter::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, 7999990);
    angle.Add(4, 7999994);
    scaling.Add(4, 7999993);
    emitter.Add(8, 0);
    // The properties differ in type, so each group is walked through pointers to their common
    // base.
    for (const TOI* p : std::initializer_list<const TOI*>{&opacity, &animationSpeed, &emitterSkin})
        p->Add(3, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                          &angularDamping})
        p->Add(2, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&shootFactor, &splashFactor, &buoyancyForce,
                                                          &XBuoyancyAtom, &YBuoyancyAtom})
        p->Add(6, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&ungrippable, &preventJump, &fixedRotation})
        p->Add(7, 0);
    shift.Add(7, 0, 0);
}
