#pragma once
// TTeleporter: a round pad that moves whatever touches it to the centre of another teleporter,
// named by `destination`, keeping the body's angle and velocity. `teleporterType` chooses through
// the collision mask which kinds of body it reacts to. A body that arrives at a teleporter is not
// sent on by it until it has left it. Destinations are looked up by name among the teleporters
// whenever one is created, initialised or removed, so the order of the entities file does not
// matter; they are held weakly, so a removed destination sends nothing anywhere.

#include "entities/b2_object.hpp"
#include "entities/entity_link.hpp"
#include "entities/particles/emitter_handle.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/circle_def.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTween;
struct ContactPoint;

/// The kinds of body a teleporter reacts to (`teleporterType`).
enum TeleporterKind : int {
    TELEPORT_EVERYTHING = 0,
    TELEPORT_GOLFBALL = 1,
    TELEPORT_OBJECT = 2,
    TELEPORT_PLAYER = 3,
    TELEPORT_ENEMY = 4,
    TELEPORT_PLAYER_GOLFBALL_ENEMY = 5,
    TELEPORT_OBJECT_GOLFBALL_ENEMY = 6
};

/// Teleporter (`OType` 34, element "Teleporter").
class TTeleporter : public TB2Object {
  public:
    CircleDef shapeDef; ///< the pad
    b2Fixture* shape = nullptr;
    T_String destination;  ///< name of the teleporter bodies are sent to
    T_Int teleporterType;  ///< `TeleporterKind`
    T_Skin teleporterSkin; ///< the pad's picture
    T_Color color;         ///< colour, alpha and blend of the picture
    T_Audio teleportInAudio, teleportOutAudio;
    EntityLink destinationTeleporter;             ///< the resolved destination
    std::vector<EntityLink> teleportedObjectList; ///< bodies that arrived and have not left
    T_String lifeEmitterName, lifeParticleName;   ///< arrival effect presets
    T_String deathEmitterName, deathParticleName; ///< departure effect presets
    std::shared_ptr<TTween> rotationTween;        ///< turns the picture; none while `speed` is 0
    T_Float speed;                                ///< ms per turn of the picture; sign: direction

    TTeleporter();
    ~TTeleporter() override;

    /// The creation contract: from `element`, or at `position` (pixels) without one; then
    /// every teleporter looks its destination up again.
    static std::shared_ptr<TTeleporter> Create(xmlNode* element, const b2Vec2* position = nullptr);
    /// Every teleporter, in creation order.
    static const std::vector<TTeleporter*>& teleporterList();
    /// The collision mask of a teleporter of kind `type` (clamped to 0..6), without terrain.
    static std::uint16_t maskOf(int type);
    /// The first teleporter of the list named exactly `text`, or null.
    static TTeleporter* FindTTeleporterFromName(const std::string& text);
    /// `setDestination` of every teleporter, in list order.
    static void setAllDestination();

    /// Out of every list, its tween removed; the others look their destinations up again.
    void Remove() override;
    /// A dynamic pad falls under the level's gravity.
    void Update() override;
    /// Builds the pad, its turning tween (the previous one removed) and finds every
    /// destination; returns 1.
    int Init() override;
    void cullingBatch() override;
    void drawBefore() override;
    void drawAfter() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    /// A body beginning to touch is sent on, unless it has just arrived here or is of a kind
    /// that never travels; one that has left is forgotten. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;

    /// Sends `object` to the destination's centre, keeping its angle and velocity.
    int teleportObject(TB2Object* object);
    /// Finds the destination by name: 1 when found (another teleporter), else 0.
    int setDestination();
    /// True while `object` arrived here and has not left yet.
    bool hasArrived(const TB2Object* object) const;

  private:
    EmitterHandle m_departure; // the departure and arrival effects last started
    EmitterHandle m_arrival;
};
