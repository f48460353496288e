/*
 * Builds the default emitter preset, which new and loaded presets start from, and copies one
 * preset over another while the destination keeps its own bookkeeping fields.
 */
#include "entities/particles/emitter_settings.hpp"

std::shared_ptr<TEmitterSettings> TEmitterSettings::getDefault() {
    auto preset = std::make_shared<TEmitterSettings>();
    preset->name = "default";
    preset->lifeTime = 1000.0f;
    preset->tweenType = 2;
    preset->autoStart = 1;
    preset->quantity = 10.0f;
    preset->lockArc = 1;
    for (TPSEV* channel : {&preset->X, &preset->Y, &preset->Arc, &preset->angle}) {
        channel->setValues(0.0f, 0.0f, 0.0f);
        channel->pingPong = 0;
    }
    return preset;
}

void TEmitterSettings::copyEmitterSettings(const TEmitterSettings& source, TEmitterSettings& destination) {
    if (&source == &destination) return;
    // The assignment below replaces the whole record, so these two values are saved first and put
    // back afterwards.
    const int keptCycle = destination.cycle;
    const int keptDoNotSave = destination.doNotSave;
    destination = source;
    destination.cycle = keptCycle;
    destination.doNotSave = keptDoNotSave;
}
