#pragma once
// TWater: an axis-aligned rectangle of water. Its body is a static sensor box; every awake
// dynamic body overlapping it is pushed up at a grid of sample points and slowed by the
// viscosity, and a body entering it splashes: a particle, one of three sounds and a dent in a
// one-dimensional wave surface stepped once per fixed step. Drawn after the other entities as
// wave columns in two colour layers under an animated caustic texture.

#include "entities/b2_object.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/particle_settings_property.hpp"
#include "entities/properties/size_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <box2d/b2_math.h>

#include <array>
#include <memory>
#include <vector>

class b2Body;

/// The sound (and particle scale) of a splash.
enum class SplashKind { Small, Medium, Hard };

/// Water volume (`OType` 11, element "Water").
class TWater : public TB2Object {
  public:
    /// Most wave points a water keeps, however wide it is and however small its wave size.
    static constexpr int MAX_WAVE_POINTS = 2048;
    /// Smallest distance between two wave points, pixels (a smaller `waveSize` counts as this).
    static constexpr float MINIMUM_WAVE_SIZE_PX = 1.0f;
    /// Deeper than this (metres below the top) an entering body makes no splash.
    static constexpr float MAX_SPLASH_DEPTH = 5.0f;

    T_Skin causticSkin;                        ///< caustic texture, animated over its frames
    T_Float UTex;                              ///< caustic extent across, texels; 0 = the width
    float GUTex = 0.0f;                        ///< `UTex` in use (set by `Init`)
    T_Float VTex;                              ///< caustic extent down, texels; 0 = the height
    float GVTex = 0.0f;                        ///< `VTex` in use
    T_Color causticColor;                      ///< colour of the caustic layer; alpha 0: none
    T_ParticleSettings splashParticleSettings; ///< particle started at each splash
    T_Audio hardSplashAudio;
    T_Audio mediumSplashAudio;
    T_Audio smallSplashAudio;
    int nWave = 0;                  ///< wave points (0 = no waves)
    T_Float waveDamping;            ///< factor of the wave step
    T_Float waveFactor;             ///< pixels of surface displacement per wave unit
    T_Float waveSize;               ///< pixels between wave points; 0 = no waves
    T_Float waveMaxHeight;          ///< limit of a wave value and of a splash's strength
    T_Size size;                    ///< the rectangle, pixels
    b2Vec2 oldSize{0.0f, 0.0f};     ///< size at the last `Init`, base of `Resize`
    T_Float viscosity;              ///< velocity factor per submerged sample point
    std::vector<float> currentWave; ///< wave state, `nWave` entries each
    std::vector<float> previousWave;
    std::vector<float> resultWave;
    T_Color color;                  ///< first colour layer
    T_Color color2;                 ///< second colour layer
    T_Int jumpTime;                 ///< handed to a player standing in the water
    std::vector<b2Vec2> pointArray; ///< submerged sample points, while they are drawn
    PolygonDef shapeDef;            ///< the sensor box
    b2Fixture* shape = nullptr;
    std::vector<std::array<float, 8>> Poly; ///< `nWave` − 1 surface column quads
    std::array<float, 16> UVPoly{};         ///< the caustic quad (x, y, u, v) × 4
    int processedOnce = 0;                  ///< 1 once the surface of this step is built

    TWater();

    /// The creation contract: from `element` (position and size from its attributes), or at
    /// `position` with `size` (pixels) without one.
    static std::shared_ptr<TWater> Create(xmlNode* element, const b2Vec2* position = nullptr,
                                          const b2Vec2* sizePx = nullptr);

    void Remove() override;
    /// One wave step.
    void Update() override;
    /// Builds the sensor box and flat waves; returns 1.
    int Init() override;
    /// Into the list drawn last while visible (or in the editor) and in view.
    void cullingBatch() override;
    void drawAfter() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    /// Buoyancy on new and persisting contacts, a splash on new ones. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;
    /// `Pos` := the position (metres to pixels), the body follows, the size shrinks to stay in
    /// the level.
    void moveObject(b2Vec2 positionMetres) override;
    /// `size` := `oldSize` + 4 × offset, kept in the level; nothing is rebuilt before `Init`.
    void Resize(b2Vec2 deltaMetres) override;
    /// Waters do not turn.
    void rotate(float angleDeg) override;

    /// Pushes `entity` up at its sample points: `columns` × `rows` points over its shape's
    /// extent, `force` upward per submerged point, the velocity scaled by `viscosity` per point.
    /// Players take it at their position alone. Sets the entity's `isUnderwater`.
    void applyBuoyancy(TB2Object& entity, int columns, int rows, float force);
    /// The splash of `entity` entering at (x, y) metres with vertical contact speed `vy` m/s.
    void checkSplash(TB2Object* entity, float x, float y, float vy);
    /// Builds the surface polygons for drawing, once per step.
    void processPoly();

    /// The splash made with splash factor `factor` and strength `strength`.
    static SplashKind splashKind(float factor, float strength);
    /// The particle scale of a splash kind.
    static float splashScale(SplashKind kind);
    /// Pixels between wave points in use: `waveSize`, at least 1 px and wide enough that
    /// `width` holds no more than `MAX_WAVE_POINTS`; 0 for no waves.
    static float waveSpacing(float waveSizePx, float widthPx);
    /// Wave points for a water `widthPx` wide with `waveSizePx` between them (0: none).
    static int waveCount(float waveSizePx, float widthPx);
    /// The wave entries a splash at index `k` dents, clamped to the `count` entries: the first
    /// three near the left end, the last three near the right, else k − 2 .. k + 2 (first,
    /// one past the last; empty when first >= last).
    static std::pair<int, int> dentRange(int k, int count);

  private:
    // The water's top, metres.
    float topMetres() const;
    float m_waveStepPx = 0.0f; // pixels between wave points in use
    // The players' bodies pushed in this step's contact delivery: a player takes its push once
    // per step, however many points its contact delivers.
    std::vector<const b2Body*> m_playersPushed;
};
