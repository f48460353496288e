#pragma once
// What the entity code reads of the rest of the game: the loaded level's main layer, the game
// mode, the editor and debug switches, and the tile-map editor's gravity values.
// Plain state: the level, the editors and the loader keep it in step; tests set it directly.

#include <box2d/b2_math.h>

#include <functional>

class TB2Object;
class TLayer;

/// The state shared with the level, the editors and the loader.
struct EntityContext {
    /// The level's main tile layer; null while no level is loaded. Its size bounds positions,
    /// its gravity is the entities file's, its colour tints entities drawn with the layer colour.
    TLayer* mainLayer = nullptr;
    /// The level's game mode: 0 regular golf, 1 rolling stones, 2 capture the rabbit.
    int gameMode = 0;
    /// True while the level editor is active (also while it loads a level for editing).
    bool levelEditorActive = false;
    /// The entity selected in the level editor, or null. Only compared with entities (drawing
    /// highlights the selected one), never followed: the editor clears it when it lets go.
    const TB2Object* selectedEntity = nullptr;
    /// `debugDrawActive`: true while any debug-draw option of the physics debug panel is on
    /// (shapes, joints, bounding boxes, pairs, contact points or details). Set by the panel;
    /// entities are then drawn faint, the level dims its layers and draws the world's debug data.
    bool debugDrawActive = false;
    /// `debugDetails`: true while the debug panel's details option is on; the debug drawing then
    /// labels points with their coordinates. Set by the panel.
    bool debugDetails = false;
    /// True while the debug panel draws contact points: water then marks its submerged sample
    /// points for one drawing.
    bool drawContactPoints = false;
    /// True while the physics is paused: drawing uses the last stepped positions.
    bool physicsPaused = false;
    /// Fraction of a fixed step left over in the current frame (the fixed-step clock's tween).
    float stepTween = 0.0f;
    /// Zoom scale of the camera being drawn.
    float zoomScaleX = 1.0f;
    float zoomScaleY = 1.0f;
    /// The tile-map editor's gravity values ("spnXGravity", "spnYGravity"): the entities file
    /// sets them when it reads gravity and writes them back when it saves.
    float gravitySpinnerX = 0.0f;
    float gravitySpinnerY = 0.0f;
    /// Refreshes the level editor's inspector for an entity whose settings changed; none:
    /// nothing happens.
    std::function<void(TB2Object& entity)> refreshInspector;
};

/// The one context of the game.
EntityContext& entityContext();

/// (maxLevelW, maxLevelH) of the main layer in pixels, or (1000, 1000) without one: the default
/// upper limit of positions and sizes.
b2Vec2 mainLayerSize();
