#pragma once
// TDebugger: the physics debug panel "debugPanel" ("debugger.layout") and the physics world's
// debug renderer in one singleton. The panel's check boxes switch the world's debug drawing and
// its details labels and pause the game, its fields set the step rate and iterations; its text shows the
// frame rate and counts. While it is open the mouse drags dynamic bodies with a mouse joint and
// spawns test entities of the kind chosen with Control and the wheel.

#include "editor/debug_drawer.hpp"
#include "editor/debug_mouse_joint.hpp"
#include "shell/core/singleton.hpp"

#include <box2d/b2_math.h>

#include <string>

class TB2Object;
class b2MouseJoint;
struct TSettings;

namespace CEGUI {
class EventArgs;
class Window;
}

/// The debug panel singleton; its state is the instance's, its operations type-level.
class TDebugger : public TSingleton<TDebugger>, public DebugDrawer {
  public:
    /// `Update` calls counted before the counter starts again at 0.
    static constexpr int CALLS_PER_CYCLE = 60;
    /// While the secondary button is held one entity is spawned every this many `Update` calls.
    static constexpr int SPAWN_EVERY_CALLS = 12;

    TDebugger() = default;

    /// The instance, created on first use.
    static TDebugger* Create();

    /// Start-up: logs "Debugger" and connects the level's debug-panel hooks (drawer, flags,
    /// dragging, camera calls, the pause key). The panel is built when first opened.
    static void Init();
    /// The panel, built on the first call while the GUI runs: loads "debugger.layout" and puts
    /// "debugPanel" hidden, with the cursor "AquaLook/MouseArrow", under the GUI sheet; captions
    /// it in the language in force; its check boxes and step fields show the settings in force;
    /// subscribes its close button and its options. Null when the GUI does not run or the
    /// layout cannot be loaded.
    static CEGUI::Window* buildPanel();

    /// Shows the panel when hidden (`activeDebugger`), hides it when shown (`deactivateDebugger`).
    static void switchDebugger();
    /// Flushes the mouse clicks, sets the GUI cursor "ToolBarLook/MouseMove" (also the root's
    /// default), shows and activates the panel.
    static void activeDebugger();
    /// Flushes the mouse clicks, lets go of a dragged body, hides the panel, lets the level
    /// choose its cursor and shows the GUI cursor.
    static void deactivateDebugger();
    /// Whether the panel's window is shown.
    static bool isPanelVisible();

    /// "CloseClicked" of "debugPanel": `switchDebugger`.
    static bool closeWindow(const CEGUI::EventArgs& args);
    /// A check box of the panel changed or a step field's text was accepted: copies it into the
    /// level's physics settings (or the details flag) and renews `debugDrawActive`.
    static bool changedOption(const CEGUI::EventArgs& args);

    /// Once a frame after the level: nothing while the panel is hidden; otherwise the
    /// information text, and the preview image of the spawn kind at the mouse in place of the
    /// GUI cursor (the cursor itself with no kind).
    static void draw();
    /// Fills the panel's text "debugDetails" with `informationText` of the frame rate, the main
    /// world's proxies and the live particles.
    static void drawDebugInformations();
    /// "FPS:" + fps + "\n" + "Physical Shapes:" + proxies + "\n" + "Live Particles:" + particles.
    static std::string informationText(int fps, int proxies, int particles);

    /// Per camera while the level draws (nothing while the panel is hidden): counts the call;
    /// picks the spawn kind from the wheel while Control is held; for the camera under the mouse
    /// (with left Control only a golf ball's camera, without it only the others): the middle
    /// button clears the kind, the secondary button spawns every `SPAWN_EVERY_CALLS` calls, a
    /// primary click spawns once, and with no kind the mouse drags bodies (`triggerMove`).
    /// Spawning and dragging need the cursor "MouseMove".
    static void Update(TB2Object* target, int x, int y, int width, int height);
    /// Dragging while the panel is shown: while the left or right button is held, the point under
    /// the virtual mouse + (dx, dy) in metres; at the start of a press the body there is grabbed
    /// (when no joint exists); the joint's target follows. No button (or the panel hidden):
    /// `MouseUp`. Called by `Update` with (0, 0) and by the level each step with its scroll while
    /// no player takes part.
    static void triggerMove(float dx, float dy);
    /// Sets the mouse joint's target, when there is a joint.
    static void MouseMove(const b2Vec2& point);
    /// Destroys the mouse joint when there is one; also runs before its body is destroyed.
    static void MouseUp();
    /// With a joint: points of size 3 in black at the anchor on the dragged body and at the
    /// target, and a light grey segment between them. Per camera, after `Update`.
    static void drawMouseJoint();

    /// Test operation bound to no control: a "Ring" emitter of "Star" particles at the mouse.
    static void addEmitter();
    /// Test operation bound to no control: one "Smoke" particle at the mouse, angle 270.
    static void addParticle();

    /// Clears the spawn kind, the details, the joint, the grab point, dragging,
    /// `debugDrawActive` and the counter, and releases the instance.
    static void Delete();

    /// The spawn kind 0-14 (0 none).
    static int spawnKind();
    /// The `Update` call counter, 0-59.
    static int callCounter();
    /// The live mouse joint, or null.
    static b2MouseJoint* mouseJoint();
    /// Whether a button is held after a grab attempt.
    static bool isDragging();
    /// The world point where the current drag started, metres.
    static b2Vec2 grabPoint();

  private:
    static void spawnAt(const b2Vec2& positionPx);
    static void connectLevelHooks();

    int m_spawnKind = 0;
    int m_callCounter = 0;
    DebugMouseJoint m_mouseJoint;
    b2Vec2 m_grabPoint{0.0f, 0.0f};
    bool m_dragging = false;
};
