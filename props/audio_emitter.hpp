#pragma once
// TAudioEmitter: one sound placed in a level. With event 0 it plays whenever the emitter is
// initialised (level load, editor edits); with event 1 it never plays by itself and waits to be
// found by name: the win box plays the emitters named "win jingle" or "loose jingle".

#include "entities/entity_list.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "props/icon_emitter.hpp"

#include <memory>
#include <string>

/// The sound emitter entity (element "AudioEmitter", object kind 17).
class TAudioEmitter : public TIconEmitter {
  public:
    /// Emitter names the win box looks for, compared in lower case.
    static constexpr const char* kWinJingle = "win jingle";
    static constexpr const char* kLoseJingle = "loose jingle";

    T_Int event; ///< 0 plays at `Init`; 1 plays only when asked for by name
    T_Audio audio;
    T_Skin emitterSkin;

    TAudioEmitter();
    ~TAudioEmitter() override;

    /// The creation contract: from `element`, or at `position` (pixels). Null when refused.
    static std::shared_ptr<TAudioEmitter> Create(xmlNode* element, const b2Vec2* position);
    /// Every sound emitter, in creation order.
    static EntityList<TAudioEmitter>& audioEmitterList();

    /// Builds the body; with event 0 the sound plays (a sound still playing is not restarted).
    int Init() override;
    /// Stops the sound and leaves the level.
    void Remove() override;
    void Update() override;
    /// Drawn over everything, through `drawAfter`.
    void cullingBatch() override;
    void draw() override;
    void drawAfter() override { draw(); }
    void inspectObject() override;

    // Type functions.

    /// Music switched back on: every event-0 emitter whose sound is music plays again.
    static void playAllLevelMusic();
    /// The win box's jingle: for every emitter of the entity list whose name in lower case is
    /// `jingleName`, the music is paused and the emitter's sound played. Returns how many played.
    static int playJingle(const std::string& jingleName);
};
