#pragma once
// TParticle: one live particle, and the particle pool. The level rebuilds the pool at every load
// (`restart`); spawning takes a free particle and copies a preset into the particle's own
// record, so a running level allocates nothing for particles. Live particles are advanced every
// second fixed step and drawn in five layers (0 background ... 4 last), each with a normal and
// a mask list filled per camera view.
//
// The global option `qualityRendering` 0 switches the system off: nothing spawns, advances or
// draws, and the pool keeps its state until the option returns to 1 or the next level load.

#include "entities/particles/particle_settings.hpp"

#include <cstdint>

/// A live or pooled particle.
class TParticle {
  public:
    /// Number of draw layers.
    static constexpr int layerCount = 5;

    TParticleSettings particleSettings; ///< the particle's own preset record
    double xcomponent = 0.0;            ///< always 0; no operation uses it
    double ycomponent = 0.0;            ///< always 0; no operation uses it
    float startTime = 0.0f;             ///< clock at spawn, ms
    float duration = 0.0f;              ///< lifetime, ms
    int currentFrame = 0;               ///< image frame drawn
    float angle = 0.0f;                 ///< rotation drawn, degrees
    float angleSpawn = 0.0f;            ///< always 0; the preset's `angleSpawn` is used instead
    float alpha = 0.0f;                 ///< opacity drawn
    float speed = 0.0f;                 ///< distance per update, pixels
    float xPosition = 0.0f;             ///< position, world pixels (screen pixels with lockCamera)
    float yPosition = 0.0f;             ///< position, y down
    float xScale = 0.0f;                ///< scale drawn
    float yScale = 0.0f;
    std::uint8_t RED = 0; ///< colour drawn
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    float gravity = 0.0f;              ///< accumulated vertical drift per update
    float angleRandom = 0.0f;          ///< accumulated random wander of the direction, degrees
    TParticle* nextParticle = nullptr; ///< link in the free pool or in the live list

    TParticle() = default;
    TParticle(const TParticle&) = delete;
    TParticle& operator=(const TParticle&) = delete;

    // Pool and lists.

    /// Ends every live particle and discards the pool, then `Init` with `n`. Level loads call
    /// it with 2000 before the entities are created.
    static void restart(int n);
    /// Empties the live list and the free pool and puts `n` new particles into the free pool;
    /// the live count becomes 0 and the draw lists are emptied.
    static void Init(int n);
    /// Starts a particle of `preset` at (x, y) world pixels: a free particle receives a copy of
    /// the preset with randomised start values and joins the front of the live list. Null while
    /// `qualityRendering` is 0, when the pool is empty or when the preset has no image (the pool
    /// is then unchanged).
    static TParticle* SpawnParticle(const TParticleSettings& preset, float x, float y);
    /// Advances every live particle, newest first; a particle whose lifetime is over returns to
    /// the front of the free pool. Nothing while `qualityRendering` is 0. The level calls it
    /// every second fixed step, right after `TEmitter::updateAll`.
    static void updateAll();
    /// Number of live particles.
    static int liveCount();
    /// Number of particles in the free pool.
    static int freeCount();
    /// The pool's size: how many particles can be alive at once (the `n` of the last `Init`).
    static int capacity();
    /// The newest live particle (the live list goes on through `nextParticle`); null when none.
    static TParticle* firstLive();

    // Drawing of one camera view.

    /// Puts every visible live particle, newest first, into the normal list of its preset's
    /// layer, and into that layer's mask list too when the preset has `drawMask`. Nothing while
    /// `qualityRendering` is 0. Once per camera view, before the layer passes.
    static void cullingBatchAll();
    /// The layer pass of layer `layer` (0-4): the masks in black first, then the particles, in
    /// list order. Nothing for a layer whose normal list was never filled. The drawing state
    /// (colour, alpha, blend, rotation, scale, origin) is left as it was found.
    static void drawLayer(int layer);
    /// The five layer passes of the level's drawing order.
    static void draw0All() { drawLayer(0); }
    static void draw1All() { drawLayer(1); }
    static void draw2All() { drawLayer(2); }
    static void draw3All() { drawLayer(3); }
    static void draw4All() { drawLayer(4); }
    /// Empties the ten draw lists; once per camera view, when it is done.
    static void clearDrawList();
    /// Number of particles in the normal (mask false) or mask list of `layer`.
    static int drawListSize(int layer, bool mask);

    // One particle.

    /// Advances this particle by one particle update; 1 while its lifetime runs, 0 after.
    int Update();
    /// True when the particle's rectangle (image size times scale, centred on its position)
    /// overlaps the culling viewport (`TCS`) shifted by minus the drawing origin of the view
    /// state (not shifted for a lockCamera preset). Never for a particle without image.
    bool cullingParticle() const;
    /// Draws the particle with its colour, alpha, preset blend, rotation, scale and frame.
    void draw();
    /// Draws the particle's silhouette with the colour and blend already set.
    void drawMaskParticle();
    /// Discards the particle: empties the ten draw lists, drops the preset record and link and
    /// zeroes the numbers.
    void Remove();

  private:
    void drawImageAt();
};
