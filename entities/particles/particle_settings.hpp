#pragma once
// TParticleSettings: a particle preset. It says how one particle looks, moves and fades. Presets
// live in the particle catalogue; live emitters and particles own private copies.

#include "entities/particles/psev.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Image;
}

/// A particle preset. A new record holds the "new" values: empty name and skin, no image, blend
/// 3 (alpha), every other number 0, every channel a new `TPSEV`.
class TParticleSettings {
  public:
    std::string name;                       ///< catalogue name
    std::shared_ptr<platform::Image> image; ///< image of the skin `skinName`; none spawns nothing
    std::string skinName;                   ///< skin that supplies the image and its frames
    TPSEV Frame;                            ///< frame index of the image
    float lifeTime = 0.0f;                  ///< particle lifetime, ms
    float lifeTimeVariance = 0.0f;          ///< ± random added to `lifeTime` at spawn, ms
    int blend = 3;                          ///< blend mode code: 1 mask, 3 alpha, 4 light ...
    std::uint8_t drawMask = 0;              ///< a black silhouette is drawn underneath
    TPSEV speed;                            ///< distance per particle update, pixels
    TPSEV angle;                            ///< rotation and direction, degrees
    float angleSpawn = 0.0f;                ///< fixed angle added to the direction, degrees
    float angleSpawnEmitter = 0.0f;         ///< direction given by the emitter, degrees
    TPSEV alpha;                            ///< opacity 0-1
    float XSpawnEmitter = 0.0f;             ///< horizontal offset added at spawn
    float YSpawnEmitter = 0.0f;             ///< vertical offset added at spawn
    float XSpawn = 0.0f;                    ///< horizontal offset added at spawn
    float YSpawn = 0.0f;                    ///< vertical offset added at spawn
    TPSEV xScale;                           ///< horizontal scale
    TPSEV yScale;                           ///< vertical scale
    TPSEV redColor;                         ///< red 0-255
    TPSEV greenColor;                       ///< green 0-255
    TPSEV blueColor;                        ///< blue 0-255
    int lockSize = 0;                       ///< `yScale` follows `xScale`
    int lockAngle = 0;                      ///< `angle` keeps its start value
    int lockCamera = 0;                     ///< lives in screen coordinates
    int lockColor = 0;                      ///< colours keep their start values
    int lockFrame = 0;                      ///< `Frame` keeps its start value
    int lockSpeed = 0;                      ///< `speed` keeps its start value
    int selfOriented = 0;                   ///< direction fixed at spawn; `angle` only turns the image
    int lockAlpha = 0;                      ///< `alpha` keeps its start value
    int lockGravity = 0;                    ///< `gravity` is its start value, not accumulated
    TPSEV gravity;                          ///< vertical drift per update, pixels
    TPSEV angleRandom;                      ///< amplitude of the random wander of the direction
    int layer = 0;                          ///< draw layer 0-4
    int doNotSave = 0;                      ///< built-in: kept by resets, never written to a level

    /// A new preset with the default values: name "default", skin "Particles 32" with its image
    /// from the skin catalogue (none while the catalogue lacks it), lifeTime 1000, alpha 1 → 0,
    /// scales 1 → 1, `lockSize` and `lockFrame` 1, layer 1.
    static std::shared_ptr<TParticleSettings> getDefault();
    /// Copies `source` into `destination`: name, image and skin name shared, numbers copied, each
    /// channel copied into the destination's own. `doNotSave` of the destination stays.
    static void copyParticleSettings(const TParticleSettings& source, TParticleSettings& destination);

    /// `skinName` := `skin` and `image` := that skin's image from the skin catalogue (none when
    /// the catalogue lacks it).
    void setSkin(std::string_view skin);
    /// Number of frames of the image; 0 without image.
    int frameCount() const;
};
