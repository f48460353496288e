/*
 * Empties a skin in place, dropping only its own image reference.
 */
#include "entities/assets/skin.hpp"

#include "platform/gfx/image.hpp"

void TSkin::Remove() {
    name.clear();
    image.reset();
    URL.clear();
    fullPath.clear();
    width = Height = frames = filter = repeatSkin = doNotSave = 0;
}
