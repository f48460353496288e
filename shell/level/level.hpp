#pragma once
// The running level: its three tile layers with the main layer's physics world, its name, the
// physics step settings, the camera layout and zoom, the game mode and the level timer. The level
// is loaded from a level folder, stepped once per fixed step and drawn once per frame through
// one camera per player (or one free camera), plus an inset camera on the first golf ball.

#include "shell/level/camera_layout.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/core/settings.hpp"
#include "shell/core/singleton.hpp"
#include "shell/tiles/tile_set.hpp"

#include <box2d/b2_math.h>

#include <memory>
#include <optional>
#include <string>

class PhysicsWorld;
struct SoundListeners;
class TB2Object;
class TTween;

/// 1 (the start value): the level's cameras draw the entities. While the level editor is active
/// and this is 0 they draw none; the editor copies its "chkObjectVisibility" box here each tick.
extern int objectVisibility;

/// The level manager (`Create` and `GetInstance` make it on first use). Its operations are type
/// functions working on the one instance; without an instance they do nothing and queries answer
/// 0 or nothing.
class TLevel : public TSingleton<TLevel> {
  public:
    /// Zoom limits and the zoom of cameras without a target after a load.
    static constexpr float MINIMAL_ZOOM_FACTOR = 0.125f;
    static constexpr float MAXIMAL_ZOOM_FACTOR = 20.0f;
    static constexpr float DEFAULT_GLOBAL_ZOOM_FACTOR = 1.0f;
    /// Game modes (`GAMEMODE`).
    static constexpr int REGULAR_GOLF = 0;
    static constexpr int ROLLING_STONES = 1;
    static constexpr int CAPTURE_THE_RABBIT = 2;
    /// Name of the title level, loaded at start-up.
    static constexpr const char* kTitleLevel = "Kelvoran";
    /// Pixels the free camera moves per step for each held direction key.
    static constexpr int kFreeCameraStep = 16;
    /// Most shapes `selectScreenObject` looks at.
    static constexpr int kMaxPickedShapes = 10;

    // Level state.
    std::shared_ptr<TTileSet> backgroundTileSet; ///< back layer's tile set
    std::shared_ptr<TLayer> backgroundLayer;     ///< back layer (no physics)
    std::shared_ptr<TTileSet> mainTileSet;       ///< main layer's tile set
    std::shared_ptr<TLayer> mainLayer;           ///< main layer; holds the physics world
    std::shared_ptr<TTileSet> foregroundTileSet; ///< front layer's tile set
    std::shared_ptr<TLayer> foregroundLayer;     ///< front layer (no physics)
    std::string currentLevelName;  ///< the running level ("Kelvoran" after `Init`)
    std::string previousLevelName; ///< the level running before the last successful load
    TSettings physicsSettings;     ///< step settings, debug-draw switches, pause and single step
    float globalZoomFactor = DEFAULT_GLOBAL_ZOOM_FACTOR; ///< zoom of cameras without a target
    int levelSplitScreen = 1;        ///< the level allows split screen (its settings entity sets it)
    int levelGolfBallCameraMode = 1; ///< the level allows the inset ball camera
    int cameraWidth = 0;             ///< size of one player camera, virtual pixels
    int cameraHeight = 0;
    int activePlayerCount = 0;          ///< players with a body, as of the last `refreshViewPort`
    int GAMEMODE = REGULAR_GOLF;        ///< game mode
    std::shared_ptr<TTween> levelTimer; ///< the level timer; its value is the HUD time in ms
    bool timerHeld = false;             ///< the pause or the open menu holds the counting timer
    int particleStepToggle = 0;         ///< particles advance on steps where this is 0
    int loggedWinner = 0;               ///< result already logged this level: the winner, -1 a game over, 0 none

    /// A level with nothing loaded. Throws "Cannot create multiple instances of Singleton Type"
    /// when one exists.
    TLevel();
    /// Resets every item of the level state (the level's `Delete`); the physics world goes.
    ~TLevel();

    // Loading.

    /// Start-up, once: logs its start, fresh physics settings, game mode 0, current level name
    /// "Kelvoran", creates the level timer, connects the level's hot keys, installs the level as
    /// the listener of spatial sound, logs its success.
    static void Init();
    /// Removes every entity and frees it with its joints and bodies, while the lists, catalogues
    /// and world they reach still exist (the level's end and the program's exit).
    static void releaseEntities();
    /// Replaces the running level by the level folder "maps/" + name; flag 1 reads the "_"
    /// working copies of every file. Returns 1 when loaded; 0 when the name leaves the maps
    /// folder or names no folder: the running level then stays exactly as it was.
    static int Load(const std::string& name, int flag);
    /// Restarts the running level: through the editor's loader while it is active, otherwise by
    /// fading out to the same level (F10, the win box's replay button).
    static void reLoad();
    /// The folder of level `name` ("maps/" + the normalised name), or nothing when the name is
    /// empty, absolute or climbs out of the maps folder.
    static std::optional<std::string> levelFolder(const std::string& name);
    /// The main layer's physics world, or null while none is loaded.
    static PhysicsWorld* mainWorld();

    // Step, game mode, timer and results.

    /// One fixed step: physics, contacts and entities (unless paused), the timer held while
    /// paused or while the menu is open, HUD timer, spatial sound, particles every second step, free camera, then deferred destruction.
    static void Update();
    static int getGAMEMODE();
    static void setGAMEMODE(int mode);
    /// Toggles the pause (the debug panel's "chkPauseGame" when it exists).
    static void switchPause();
    /// Sets the level timer up from the menu's time mode: time attack counts up to 60,000,000 ms,
    /// time limit counts minutes x 60 + seconds down to 0 (both idle until the fade-in ends and
    /// calling "gameOver" at their end), unlimited is stopped at once.
    static void resetTimer();
    /// The level is won by player `winner` (1-4): the win box opens, and when this call opened
    /// it the level timer stops.
    static void gameWin(int winner);
    /// The level is lost (nobody wins); the timer calls this by name at the end of a timed level.
    static void gameOver();
    /// Sets which players take part: -1 by the table of teams (level load), 0 none, 1-4 the
    /// first n, anything else everyone; then the mouse cursor and the camera layout.
    static void switchPlayer(int n);
    /// With exactly one active player, puts the first ball back at its start and counts a
    /// stroke for player 1. Returns 1 when it did, else 0.
    static int respawnGolfBall();
    /// The GUI cursor: "ToolBarLook/MouseMove" without active players or while the debug panel
    /// is visible, otherwise "AquaLook/MouseTarget".
    static void setupDefaultMouseCursor();
    /// Who hears the level's sound effects now: while the level editor is active or no player
    /// is active, the centre of the camera view (metres); otherwise the body positions of the
    /// players that have a body, in list order. `Init` installs it as the sound listener source.
    static SoundListeners soundListeners();

    // Cameras, zoom and drawing.

    /// Draws the level for this frame through its cameras.
    static void draw();
    /// Recomputes the camera size and the number of active players.
    static void refreshViewPort();
    /// One camera per player with a body (as split screen allows).
    static void drawPlayersCameras();
    /// The inset camera on the first golf ball, when the options and the level allow it.
    static void drawFirstGolfBallCamera();
    /// Places the view of the camera (x, y, w, h) on `target` (none: the free camera) and scrolls
    /// the three layers with their parallax factors.
    static void moveViewport(TB2Object* target, int x, int y, int w, int h);
    /// Draws one camera: tile layers, sprite and particle layers and entities in their fixed
    /// order, the debug overlays and a frame.
    static void drawCamera(TB2Object* target, int x, int y, int w, int h);
    /// A frame of 2-pixel lines in (40, 40, 40) along the edges of (x, y, w, h).
    static void drawCameraBorder(int x, int y, int w, int h);
    /// Applies a layer's colour for its drawing: alpha 0.35 and blend 3 while physics debug
    /// drawing is on, else the colour's own blend with quality rendering, blend 1 without.
    static void setLayerState(const LayerColor& colour);
    /// Draws the buffered contact points while the debug panel's contact points switch is on.
    static void drawCollisionPoint();
    /// Compass indicators of the balls, holes and targets out of `player`'s view.
    static void drawCompass(TB2Object* player);
    /// Sets the drawing scale and the program's zoom to (z, z) and the world scales to 12 z, -12 z.
    static void setZoomFactor(float z);
    /// Zoom keys: `globalZoomFactor` += d / 32 within [0.125, 20], d = 0 back to 1.0; the screen
    /// centre stays on the same level point.
    static void changeGlobalZoomFactor(float d);
    /// The free camera: the editor's scroll while it is active, otherwise player 1's direction
    /// keys move the main layer by 16 pixels per step while no player is active.
    static void updateScrollPosition();
    /// The selectable entity whose shape contains the screen point (x, y), among the first 10
    /// shapes found there; with onlySpecial 1 only level boxes and dialog boxes. Null: none.
    static TB2Object* selectScreenObject(int x, int y, int onlySpecial);
    /// The selectable entity whose shape contains `point` (metres), among the first 10 shapes
    /// whose boxes hold it; with onlySpecial 1 only level boxes and dialog boxes. Null: none.
    static TB2Object* selectWorldObject(const b2Vec2& point, int onlySpecial);
    /// True for a level box or an in-level dialog box.
    static bool isSpecialObject(const TB2Object* object);

    /// The debug drawer's flag sum of the settings' switches: shapes 1, joints 2, core shapes 4,
    /// AABBs 8, OBBs 16, pairs 32, centres of mass 64; handed to the debug drawer each step.
    static unsigned debugDrawFlags(const TSettings& settings);

    /// The instance's level timer method called by name at the end of a timed level.
    int timerEnded();

  private:
    static TLevel* level() { return ExistingInstance(); }
};
