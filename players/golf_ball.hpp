#pragma once
// TGolfBall: the standard ball. It spawns after `spawnDelay` ms with a burst of particles,
// falls under the level's gravity, leaves a trail in its owner's colour, rings and throws a
// shock ring on hard hits, and dies and comes back at its respawn point (the position of its
// body definition) when something deadly resets it. The other six kinds are small types over it
// that change its body, its drawing and its per-step rules through the protected hooks.

#include "entities/properties/audio_property.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/emitter_property.hpp"
#include "entities/properties/particle_settings_property.hpp"
#include "entities/properties/string_property.hpp"
#include "players/golf_ball_type.hpp"
#include "shell/physics/circle_def.hpp"

#include "entities/particles/emitter_handle.hpp"

#include <array>
#include <vector>

class TPlayerType;

/// The golf ball (kind code 0).
class TGolfBall : public TGolfBallType {
  public:
    /// Relative speeds (m/s) above which a new contact rings, and throws a shock ring.
    static constexpr float HIT_SPEED = 12.0f;
    static constexpr float SHOCK_SPEED = 18.0f;

    T_Skin golfBallSkin; ///< the saved skin; the drawn one is `activeGolfBallSkin`
    T_Color color;       ///< trail colour while nobody owns the ball
    T_Emitter trayEmitter;
    T_String lifeEmitterName, lifeParticleName, deathEmitterName, deathParticleName;
    T_ParticleSettings shockParticleSettings;
    T_Int spawnDelay;
    T_Audio hitAudio, lifeAudio, deathAudio;
    CircleDef shapeDef;
    b2Fixture* shape = nullptr;
    /// The team skin drawn (one of this kind's five).
    T_Skin* activeGolfBallSkin = &neutralGolfBallSkin;

    TGolfBall();
    ~TGolfBall() override;

    /// The creation contract: from `element`, or at `position` (pixels). Null when refused.
    static std::shared_ptr<TGolfBall> Create(xmlNode* element, const b2Vec2* position);
    /// The same contract for any kind `T`: joins the ball list.
    template <typename T> static std::shared_ptr<T> createKind(xmlNode* element, const b2Vec2* position) {
        registerType();
        if (!element && !position) return nullptr;
        auto ball = createEntity<T>(element, [position](T& b) { b.Pos.Set(*position); });
        if (ball) joinBallList(ball);
        return ball;
    }

    void Remove() override;
    void Update() override;
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    int ProcessContactPoint(const ContactPoint& point) override;

    void resetGolfBallSettings() override;
    void disable() override;
    void enable() override;
    void lifeAnimation() override;
    void deathAnimation() override;
    /// Kill and respawn: dies at once and comes back at its respawn point after `spawnDelay`
    /// ms; a dying ball ignores it; in the editor only a missing body is rebuilt.
    void Reset() override;
    int cullingQuery() override;
    T_Skin& compassSkinQuery() override;
    /// Records `player` as the owner and takes on its team's skin and colour.
    virtual void setTouchedByPlayer(TPlayerType& player);

    /// This kind's five team skins, neutral to purple.
    virtual std::array<T_Skin*, 5> kindSkins();
    /// The skin drawn now: the kind's team skin of the owner.
    T_Skin& skinShown() { return *activeGolfBallSkin; }

  protected:
    /// Radius of the body circle, pixels: (skin width - shift.x) x scaling / 2.
    virtual float bodyRadius();
    /// Restitution given to the body (the property keeps its value).
    virtual float bodyRestitution() { return restitution.Get(); }
    /// Builds the body and its shapes into `body` from the properties (`Init`).
    virtual void buildBody();
    /// Impacts slower than two and a half steps of the level's gravity do not bounce, so a ball
    /// can come to rest on the ground; applied to the body's solid shapes after each build.
    void settleOnGround();
    /// Creates the shapes on a fresh `body` from their stored definitions (`enable`).
    virtual void createShapes();
    /// 1 when the ball's shape overlaps the current camera view.
    virtual int inView();
    /// The highlight over the skin at (x, y); the golf ball draws it twice.
    virtual void drawHighlight(float x, float y);
    /// True for the kinds that animate `reflectGolfBallSkin` (the golf and magic balls).
    virtual bool animatesHighlight() const { return true; }
    /// Plays one of the ball's sounds (unless its channel plays).
    virtual void playSound(T_Audio& audio);
    /// The inspector's sound rows, in order.
    virtual std::vector<const TOI*> soundRows();
    /// Shows `to` as the ball's skin in place of `from` after a change of owner or a reset; the
    /// golf ball animates it over all its frames.
    virtual void showSkin(T_Skin& from, T_Skin& to);
    /// Pins the shown skin's animation to `frame` (begin, finish and current frame).
    void pinFrame(int frame);
    /// The `fieldType` of a special field; -1 for anything else (null included).
    static int specialFieldType(const TB2Object* other);

    /// The owner rule shared by the kinds: nothing when `player` already owns the ball or the
    /// win box shows; otherwise the owner and trail colour change and the kind's team skin of
    /// the player's team is returned (null when nothing changed).
    T_Skin* claimBy(TPlayerType& player);
    /// Hit sound and shock ring of a new solid contact. The shock ring takes the trail's colour
    /// into its settings, or into its drawn colour when `tintDrawnColour`.
    void hitEffects(const ContactPoint& point, bool tintDrawnColour = false);
    /// The main layer's gravity force on the awake, non-static body; true when applied.
    bool applyLayerGravity();
    /// `shift` - `scaling` radius rules of the kinds, pixels.
    float widthRadius();
    float heightRadius();
    /// Adds to the body a sensor circle of `radiusPx` (at least 2 pixels), category 0x02, mask
    /// 0xFFBB, owned by the ball, no mass; kept in `def`.
    b2Fixture* addSensorCircle(CircleDef& def, float radiusPx);

    void animate(T_Skin& skin);
    TEmitter* trail();
    void setTrailColour(const TColor& colour);

  private:
    EmitterHandle m_effect; // life and death bursts
};
