/*
 * Builds the six interface sounds and gives them up again. The pointers are null before
 * createUISounds and after destroyUISounds, so they may be used only between the two. Calling
 * createUISounds again replaces each sound and destroys the one before it.
 */
#include "entities/assets/default_catalogues.hpp"

#include "entities/properties/audio_property.hpp"

std::unique_ptr<T_Audio> validationSound;
std::unique_ptr<T_Audio> invalidationSound;
std::unique_ptr<T_Audio> clicSound;
std::unique_ptr<T_Audio> tingSound;
std::unique_ptr<T_Audio> tapSound;
std::unique_ptr<T_Audio> blipWriteSound;

namespace {

// No entity owns these sounds, hence the null first argument.
std::unique_ptr<T_Audio> interfaceSound(const std::string& name, float volume) {
    return std::make_unique<T_Audio>(nullptr, name, volume, SOUND_INTERFACE, 1.0f, 1.0f, "audio");
}

} // namespace

void createUISounds() {
    validationSound = interfaceSound("Validation", 0.75f);
    invalidationSound = interfaceSound("Invalidation", 0.75f);
    clicSound = interfaceSound("Clic", 0.45f);
    tingSound = interfaceSound("Ting", 0.5f);
    tapSound = interfaceSound("Tap", 0.5f);
    blipWriteSound = interfaceSound("Blip Write", 0.55f);
}

void destroyUISounds() {
    validationSound.reset();
    invalidationSound.reset();
    clicSound.reset();
    tingSound.reset();
    tapSound.reset();
    blipWriteSound.reset();
}
