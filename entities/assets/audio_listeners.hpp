#pragma once
// Where sound is heard from: the listeners that place entity sound effects in space, and the
// volume and pan an effect gets from its distance to them.

#include <box2d/b2_math.h>

#include <functional>
#include <vector>

/// The listeners of one moment, in metres of the physics world (y up).
struct SoundListeners {
    /// True while the level editor is active or no player is active: the centre of the camera
    /// view listens instead of the players.
    bool useViewCentre = false;
    /// The centre of the camera view (its half size plus the main layer's scroll, divided by
    /// the zoom scale, converted to metres). Used only with `useViewCentre`.
    b2Vec2 viewCentre{0.0f, 0.0f};
    /// Body positions of the players of the player list that have a body, in list order.
    std::vector<b2Vec2> players;
};

/// Distance in metres at which an effect falls silent.
inline constexpr float kMaxSpacialFade = 80.0f;

/// What the listeners make of an effect at one position.
struct SpatialMix {
    float distanceVolume = 1.0f; ///< (80 - d) / 80 clamped to 0..1, d the distance to the nearest listener
    float pan = 0.0f;            ///< -dx / 80 clamped to -1..1, dx the first player's x minus the sound's
    bool centred = false;        ///< two or more players listen: the channel is centred, the pan field kept
};

/// The mix of an effect at `position` (metres): with the view centre, its distance and no
/// pan; with players, the distance to the nearest and the pan from the first, centred from two
/// players on; with none, full volume and no pan.
SpatialMix spatialMix(const SoundListeners& listeners, b2Vec2 position);

/// Gives the listeners of the moment; installed by the level, which knows the players, the
/// camera view and whether the level editor runs.
using SoundListenerSource = std::function<SoundListeners()>;

/// Installs the listener source; an empty source means no listener at all.
void setSoundListenerSource(SoundListenerSource source);
/// The listeners the installed source gives now (none without a source).
SoundListeners currentSoundListeners();
