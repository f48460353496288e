/*
 * Empties a sound; its decoded data lives on while another shared pointer holds it.
 */
#include "entities/assets/audio.hpp"

#include "platform/audio/sound.hpp"

void TAudio::Remove() {
    name.clear();
    sound.reset();
    URL.clear();
    fullPath.clear();
    flags = doNotSave = 0;
}
