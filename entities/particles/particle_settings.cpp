/*
 * Builds the default particle preset, copies presets and resolves skin names to images through the
 * skin catalogue. The frame count comes from the image, so assigning `skinName` without `setSkin`
 * leaves it describing the old skin.
 */
#include "entities/particles/particle_settings.hpp"

#include "entities/assets/skin_editor.hpp"
#include "platform/gfx/image.hpp"

std::shared_ptr<TParticleSettings> TParticleSettings::getDefault() {
    auto preset = std::make_shared<TParticleSettings>();
    preset->name = "default";
    preset->setSkin("Particles 32");
    preset->lifeTime = 1000.0f;
    preset->alpha.setValues(1.0f, 0.0f);
    preset->xScale.setValues(1.0f, 1.0f);
    preset->yScale.setValues(1.0f, 1.0f);
    preset->lockSize = 1;
    preset->lockFrame = 1;
    preset->layer = 1;
    return preset;
}

void TParticleSettings::copyParticleSettings(const TParticleSettings& source,
                                             TParticleSettings& destination) {
    if (&source == &destination) return;
    // The record assignment below overwrites the built-in mark too, so it is put back: a built-in
    // preset stays one after an ordinary preset is copied over it.
    const int keptDoNotSave = destination.doNotSave;
    destination = source;
    destination.doNotSave = keptDoNotSave;
}

void TParticleSettings::setSkin(std::string_view skin) {
    skinName.assign(skin);
    image = TSkinEditor::FindImageSkinFromName(skin);
}

int TParticleSettings::frameCount() const {
    return image ? image->frameCount() : 0;
}
