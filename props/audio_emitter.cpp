/*
 * Plays a placed sound either from Init or on request by name, with an icon body to stand for it
 * in the level. Create adds each new emitter to a shared list, and the two static functions walk
 * that list: one restarts the event-0 music, the other plays the emitters with a given name.
 * Remove stops the sound and takes the emitter off the list again.
 */
#include "props/audio_emitter.hpp"

#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"

#include <algorithm>
#include <cctype>

namespace {

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

TAudioEmitter::TAudioEmitter()
    : event(this, 0, 0, 1, "event", localisedText("event")),
      audio(this, "Default", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "audio"),
      emitterSkin(this, "Audio Emitter", "emitterSkin", "[S] " + localisedText("emitterSkin")) {}

TAudioEmitter::~TAudioEmitter() = default;

std::shared_ptr<TAudioEmitter> TAudioEmitter::Create(xmlNode* element, const b2Vec2* position) {
    if (!element && !position) return nullptr;
    auto entity =
        createEntity<TAudioEmitter>(element, [position](TAudioEmitter& e) { e.Pos.Set(*position); });
    if (entity) audioEmitterList().append(entity);
    return entity;
}

EntityList<TAudioEmitter>& TAudioEmitter::audioEmitterList() {
    static EntityList<TAudioEmitter> list;
    return list;
}

int TAudioEmitter::Init() {
    nodeName = "AudioEmitter";
    OType = OTYPE_AUDIO_EMITTER;
    buildIconBody(emitterSkin, 0);
    // Event 1 is left silent here, so a jingle does not sound when the level loads.
    if (event.Get() == 0) audio.PlayAudio(0);
    return 1;
}

void TAudioEmitter::Remove() {
    TTween::removeTarget(this);
    // The sound is stopped before the emitter leaves the level, so it does not play on without its
    // owner.
    audio.StopAudio();
    removeFromLevel();
    shape = nullptr;
    audioEmitterList().remove(this);
    audioEmitterList().releaseRemoved();
}

void TAudioEmitter::Update() {
    followBody();
}

void TAudioEmitter::cullingBatch() {
    cullIcon(DrawPass::After);
}

void TAudioEmitter::draw() {
    drawIcon(emitterSkin, "Audio Emitter");
}

void TAudioEmitter::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, 7999990);
    angle.Add(4, 7999994);
    scaling.Add(4, 7999993);
    audio.Add(5, 0);
    // The properties have different types, so the loops reach them through their common base TOI.
    for (const TOI* p : std::initializer_list<const TOI*>{&opacity, &animationSpeed, &emitterSkin})
        p->Add(3, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                          &angularDamping})
        p->Add(2, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&shootFactor, &splashFactor, &buoyancyForce,
                                                          &XBuoyancyAtom, &YBuoyancyAtom})
        p->Add(6, 0);
    event.Add(7, 0);
    fixedRotation.Add(7, 0);
    shift.Add(7, 0, 0);
}

void TAudioEmitter::playAllLevelMusic() {
    // Both tests are needed: the event keeps jingles waiting for their name, and the music test
    // leaves sound effects alone.
    for (TAudioEmitter* emitter : audioEmitterList().items())
        if (emitter->event.Get() == 0 && emitter->audio.music == SOUND_MUSIC) emitter->audio.PlayAudio(0);
}

int TAudioEmitter::playJingle(const std::string& jingleName) {
    int played = 0;
    for (TAudioEmitter* emitter : audioEmitterList().items()) {
        // Only the emitter's name is lowered, so jingleName must already be in lower case: "win
        // jingle" finds an emitter called "Win Jingle", but "Win Jingle" finds none.
        if (lowerCase(emitter->name.Get()) != jingleName) continue;
        // Pausing inside the loop, after the name test, means that the music plays on when no
        // emitter matches.
        T_Audio::pauseAllT_Audio(1);
        emitter->audio.PlayAudio(0);
        ++played;
    }
    return played;
}
