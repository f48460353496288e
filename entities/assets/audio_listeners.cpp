/*
 * Turns the positions of the listeners and of a sound into volume and pan, taking the listeners
 * from a replaceable source that is asked anew on each call.
 */
#include "entities/assets/audio_listeners.hpp"

#include <algorithm>
#include <utility>

namespace {

// A function-local static exists from its first use, so a source can be installed even during
// static initialisation.
SoundListenerSource& listenerSource() {
    static SoundListenerSource source;
    return source;
}

} // namespace

SpatialMix spatialMix(const SoundListeners& listeners, b2Vec2 position) {
    float distance = 0.0f;
    float dx = 0.0f;
    int count = 0;
    if (listeners.useViewCentre) {
        distance = (listeners.viewCentre - position).Length();
    } else if (!listeners.players.empty()) {
        distance = (listeners.players.front() - position).Length();
        for (const b2Vec2& player : listeners.players)
            distance = std::min(distance, (player - position).Length());
        dx = listeners.players.front().x - position.x;
        count = static_cast<int>(listeners.players.size());
    }
    SpatialMix mix;
    mix.centred = count >= 2;
    // With the first player 20 m to the right of the sound, dx is 20 and the pan is 60 / 80 - 1 =
    // -0.25.
    mix.pan = std::clamp((kMaxSpacialFade - dx) / kMaxSpacialFade - 1.0f, -1.0f, 1.0f);
    mix.distanceVolume = std::clamp((kMaxSpacialFade - distance) / kMaxSpacialFade, 0.0f, 1.0f);
    return mix;
}

void setSoundListenerSource(SoundListenerSource source) {
    listenerSource() = std::move(source);
}

SoundListeners currentSoundListeners() {
    const SoundListenerSource& source = listenerSource();
    return source ? source() : SoundListeners{};
}
