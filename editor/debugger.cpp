/*
 * Runs the debug panel and the mouse actions that go with it. `Init` connects the level's hooks,
 * and through them the level calls `Update` for each camera, which spawns entities or passes the
 * mouse on to `triggerMove` and the mouse joint. Changes in the panel's windows all arrive in
 * `changedOption`, which writes the physics settings and then renews the flag for debug drawing.
 * The spawn kind, call counter and drag state live in the singleton, while the details option and
 * the drawing flag live in the entity context, so `Delete` resets them separately. Most mouse
 * actions depend on the panel being visible, and closing it must therefore end a drag explicitly.
 */
#include "editor/debugger.hpp"

#include "editor/debug_options.hpp"
#include "editor/debug_spawn.hpp"
#include "entities/assets/skin_editor.hpp"
#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/particle.hpp"
#include "entities/particles/particle_editor.hpp"
#include "menus/menu.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/input/input.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/settings.hpp"
#include "shell/core/tweener.hpp"
#include "shell/draw/color.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_cursor.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/translation.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/input/control.hpp"
#include "shell/input/control_hooks.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/physics/geometry.hpp"
#include "shell/physics/physics_world.hpp"

#include <box2d/b2_mouse_joint.h>

#include <CEGUI/CEGUI.h>

#include <cmath>

namespace {

// `buildPanel` uses this list both to fill the boxes and to subscribe them, so a new option needs
// its name here as well as in `debug_options`.
const char* const kOptionCheckBoxes[] = {"chkDrawShapes", "chkDrawJoints", "chkDrawContactPoints",
                                         "chkDrawPairs",  "chkDrawAABBs",  "chkDrawDetails",
                                         "chkPauseGame"};
const char* const kStepFields[] = {"spnHz", "spnVelocityIterations", "spnPositionIterations"};

// The settings the panel edits: the level's, or the panel's own while there is no level.
TSettings& physicsSettings() {
    // Looked up on every call, so edits follow the level that exists at that moment. The fallback
    // is static and keeps its values between calls.
    if (TLevel* level = TLevel::ExistingInstance()) return level->physicsSettings;
    static TSettings alone;
    return alone;
}

// The cursor at the pointer, without its image set, is "MouseMove": the panel's own cursor
// over the level (over any GUI window the arrow, so that clicks there stay the window's).
bool moveCursorShown() {
    const std::string name = GuiCursor::imageAtMouse();
    const std::size_t slash = name.find('/');
    // The part after the first slash is compared, so "ToolBarLook/MouseMove" matches; a name
    // without a slash is compared whole.
    return (slash == std::string::npos ? name : name.substr(slash + 1)) == "MouseMove";
}

// The secondary button: the right one unless the buttons are swapped.
bool secondaryButtonHeld() {
    return platform::mouseDown(swapMouseButtons != 0 ? 1 : 2);
}

// The primary button's click registered by the input module this step.
int& primaryClick() {
    // Returns a reference so that `Update` can set the click to 0 once it has been used.
    return swapMouseButtons != 0 ? mouseHit2 : mouseHit1;
}

// The mouse in virtual pixels, as the input module reads it for clicks on the level.
b2Vec2 virtualMouse() {
    // A connected hook takes precedence over the platform's own mouse position.
    if (const auto& hook = controlHooks().virtualMouse) {
        const auto [x, y] = hook();
        return b2Vec2(x, y);
    }
    return b2Vec2(platform::virtualMouseX(), platform::virtualMouseY());
}

// The mouse's level position: (scroll + virtual mouse) / zoom, pixels.
b2Vec2 mouseLevelPosition() {
    const b2Vec2 mouse = virtualMouse();
    // The result is in level pixels, as spawning needs it; dragging uses `screenToWorld` instead,
    // which gives metres. The casts drop fractions of a pixel first.
    return mouseToWorldSnapped(static_cast<int>(mouse.x), static_cast<int>(mouse.y), 0, 0);
}

// Has to run after a change of a drawing option or of the details flag, because the context holds
// a computed copy that does not follow the settings by itself.
void refreshDebugDrawActive() {
    EntityContext& context = entityContext();
    context.debugDrawActive = debug_options::debugDrawActive(physicsSettings(), context.debugDetails);
}

} // namespace

TDebugger* TDebugger::Create() {
    return GetInstance();
}

void TDebugger::Init() {
    GetInstance();
    logInitAttempt("Debugger");
    // The panel is built when first opened; the level's hooks work without it.
    connectLevelHooks();
    logInitSuccess("Debugger");
}

CEGUI::Window* TDebugger::buildPanel() {
    // An existing panel is returned untouched, which also keeps its events from being subscribed a
    // second time.
    if (CEGUI::Window* panel = WindowRegistry::find("debugPanel")) return panel;
    if (!guiRunning() || !loadManagerLayout("debugger.layout", "Debugger")) return nullptr;
    CEGUI::Window* panel = WindowRegistry::find("debugPanel");
    if (!panel) return nullptr;
    // Hidden before it joins the sheet; `activeDebugger` shows it when the build has succeeded.
    panel->hide();
    try {
        // A missing cursor image is only logged, and the panel is still built.
        panel->setMouseCursor("AquaLook/MouseArrow");
    } catch (const CEGUI::Exception&) {
        logMessage("Debugger: no cursor AquaLook/MouseArrow", 1);
    }
    attachWindow(TMenu::sheet(), panel);
    translateDebugPanel();
    // The options show the settings in force: the pause may have been switched by its key.
    const TSettings& settings = physicsSettings();
    for (const char* box : kOptionCheckBoxes) {
        // A box that the layout lacks, or that is not a toggle button, becomes null here and is
        // skipped. Events are muted below so that displaying a setting does not count as a change
        // by the user.
        auto* button = dynamic_cast<CEGUI::ToggleButton*>(WindowRegistry::find(box));
        const auto selected = debug_options::checkBoxValue(box, settings, entityContext().debugDetails);
        if (button && selected) withEventsMuted(button, [&] { button->setSelected(*selected); });
    }
    for (const char* field : kStepFields)
        if (CEGUI::Window* window = WindowRegistry::find(field))
            window->setText(toCeguiString(debug_options::stepFieldText(field, settings)));
    subscribeWindowEvent("debugPanel", CEGUI::FrameWindow::EventCloseClicked,
                         CEGUI::Event::Subscriber(&TDebugger::closeWindow));
    for (const char* box : kOptionCheckBoxes)
        subscribeWindowEvent(box, CEGUI::ToggleButton::EventSelectStateChanged,
                             CEGUI::Event::Subscriber(&TDebugger::changedOption));
    for (const char* field : kStepFields)
        subscribeWindowEvent(field, CEGUI::Spinner::EventValueChanged,
                             CEGUI::Event::Subscriber(&TDebugger::changedOption));
    return panel;
}

// The lambdas capture nothing and look the instance up when called, so no hook holds a pointer
// that `Delete` would leave dangling.
void TDebugger::connectLevelHooks() {
    LevelHooks& hooks = levelHooks();
    // Returns the pause state after the switch, 1 or 0. Before the panel is built there is no box,
    // so the setting is flipped directly, and `buildPanel` later reads it to set the box.
    hooks.togglePauseBox = [] {
        TSettings& settings = physicsSettings();
        auto* box = dynamic_cast<CEGUI::ToggleButton*>(WindowRegistry::find("chkPauseGame"));
        // The box's handler copies its new state into the settings.
        if (box)
            box->setSelected(!box->isSelected());
        else
            settings.pause = settings.pause != 0 ? 0 : 1;
        return box ? (box->isSelected() ? 1 : 0) : settings.pause;
    };
    hooks.debuggerTriggerMove = [](int x, int y) {
        triggerMove(static_cast<float>(x), static_cast<float>(y));
    };
    hooks.setDebugDrawFlags = [](unsigned flags) { GetInstance()->setGameFlags(flags); };
    hooks.debugDrawer = []() -> b2Draw* {
        TDebugger* self = GetInstance();
        // A new world replaces the one the joint lived in, which takes the joint along.
        self->m_mouseJoint.forget();
        // With the flag cleared, a button still held counts as a new press, and the next
        // `triggerMove` tries a grab in the new world.
        self->m_dragging = false;
        return self;
    };
    hooks.debuggerUpdate = [](TB2Object* target, int x, int y, int width, int height) {
        Update(target, x, y, width, height);
    };
    hooks.drawMouseJoint = [] { drawMouseJoint(); };
    hooks.drawDebugWorld = [](b2World& world) { GetInstance()->drawWorld(world); };
    hooks.drawPoint = [](const b2Vec2& position, float size, int red, int green, int blue) {
        GetInstance()->drawPoint(position, size, red, green, blue);
    };
}

void TDebugger::switchDebugger() {
    if (isPanelVisible())
        deactivateDebugger();
    else
        activeDebugger();
}

void TDebugger::activeDebugger() {
    // Drops clicks made before the panel opened. The spawn kind survives closing, so an old click
    // could otherwise spawn an entity in the first `Update`.
    TControl::resetMouseBtn();
    // `Update` spawns and drags only under this cursor.
    GuiCursor::setImage("ToolBarLook", "MouseMove");
    if (CEGUI::Window* panel = buildPanel()) {
        panel->show();
        panel->activate();
    }
}

void TDebugger::deactivateDebugger() {
    TControl::resetMouseBtn();
    // The joint is released here because `Update` returns at once when the panel is hidden and
    // would not notice the button going up.
    MouseUp();
    GetInstance()->m_dragging = false;
    if (CEGUI::Window* panel = WindowRegistry::find("debugPanel")) panel->hide();
    TLevel::setupDefaultMouseCursor();
    // `draw` may have hidden the cursor in favour of a preview image, and it does nothing for a
    // hidden panel, so the cursor must be brought back here.
    setGuiCursorVisible(true);
}

bool TDebugger::isPanelVisible() {
    CEGUI::Window* panel = WindowRegistry::find("debugPanel");
    return panel && panel->isVisible();
}

bool TDebugger::closeWindow(const CEGUI::EventArgs&) {
    switchDebugger();
    return true;
}

// One handler serves boxes and step fields: the sender's type selects the branch and its name
// selects the setting. Arguments without a window are reported as not handled.
bool TDebugger::changedOption(const CEGUI::EventArgs& args) {
    const auto* windowArgs = dynamic_cast<const CEGUI::WindowEventArgs*>(&args);
    if (!windowArgs || !windowArgs->window) return false;
    CEGUI::Window* sender = windowArgs->window;
    const std::string name = fromCeguiString(sender->getName());
    TSettings& settings = physicsSettings();
    if (auto* box = dynamic_cast<CEGUI::ToggleButton*>(sender)) {
        debug_options::applyCheckBox(name, box->isSelected(), settings, entityContext().debugDetails);
    } else if (dynamic_cast<CEGUI::Spinner*>(sender)) {
        // A value out of range is held at its limit; a text that is no number changes nothing.
        // Either way the field then shows the value in force.
        if (const auto value = debug_options::stepFieldValue(name, fromCeguiString(sender->getText())))
            debug_options::applyStepField(name, *value, settings);
        // Read back from the settings after storing, so the field shows what really applies: "500"
        // in "spnHz" turns into "240", and "12.7" in an iteration field into "12". The text is
        // written only when it differs, with events muted so that the correction does not call
        // this handler again.
        const CEGUI::String shown = toCeguiString(debug_options::stepFieldText(name, settings));
        if (sender->getText() != shown) withEventsMuted(sender, [&] { sender->setText(shown); });
    }
    refreshDebugDrawActive();
    return true;
}

void TDebugger::draw() {
    if (!isPanelVisible()) return;
    drawDebugInformations();
    TColor::applyBARGB(platform::LIGHTBLEND, 0.5f, 255, 255, 255);
    // The rotation and scale are saved here and put back at the end, because the preview needs its
    // own transform and later drawing would otherwise inherit it.
    const float rotation = platform::getRotation();
    float scaleX = 1.0f, scaleY = 1.0f;
    platform::getScale(scaleX, scaleY);
    platform::setTransform(0.0f, zoomScaleX, zoomScaleY);
    // Hidden first and shown again below when there is no image, so kind 0 or a skin that is not
    // found leaves the user with a cursor.
    setGuiCursorVisible(false);
    const DebugSpawnKind* kind = findSpawnKind(GetInstance()->m_spawnKind);
    const auto image = kind ? TSkinEditor::FindImageSkinFromName(kind->previewSkin) : nullptr;
    if (image)
        platform::drawImage(*image, virtualMouse().x, virtualMouse().y, 0);
    else
        setGuiCursorVisible(true);
    platform::setTransform(rotation, scaleX, scaleY);
}

void TDebugger::drawDebugInformations() {
    CEGUI::Window* text = WindowRegistry::find("debugDetails");
    if (!text) return;
    // Without a ticker the rate is shown as 0.
    const int fps = ticker ? ticker->GetFps() : 0;
    text->setText(
        toCeguiString(informationText(fps, TB2Object::mainWorldProxyCount(), TParticle::liveCount())));
}

std::string TDebugger::informationText(int fps, int proxies, int particles) {
    return "FPS:" + std::to_string(fps) + "\nPhysical Shapes:" + std::to_string(proxies) +
           "\nLive Particles:" + std::to_string(particles);
}

void TDebugger::Update(TB2Object* target, int x, int y, int width, int height) {
    if (!isPanelVisible()) return;
    TDebugger* self = GetInstance();
    // Runs from 0 to 59 and counts calls even when the mouse is outside the camera. As 60 is a
    // multiple of 12, the spawning values 0, 12, 24, 36 and 48 stay 12 apart across the wrap.
    self->m_callCounter = self->m_callCounter + 1 >= CALLS_PER_CYCLE ? 0 : self->m_callCounter + 1;
    // Read before the area test, so the kind can be chosen wherever the mouse is.
    if (platform::keyDown(platform::key::Control)) self->m_spawnKind = spawnKindFromWheel(platform::mouseZ());

    const b2Vec2 mouse = virtualMouse();
    const float mouseX = mouse.x;
    const float mouseY = mouse.y;
    // The area includes its edges: with x = 0 and width = 400, both 0 and 400 are inside.
    if (mouseX < static_cast<float>(x) || mouseX > static_cast<float>(x + width) ||
        mouseY < static_cast<float>(y) || mouseY > static_cast<float>(y + height))
        return;
    // Left Control hands the mouse to the golf ball's camera.
    const bool golfBallCamera = target && target->OType == OTYPE_GOLF_BALL;
    if (platform::keyDown(platform::key::LeftControl) != golfBallCamera) return;

    // Handled before the spawning below, so a middle press in the same call leaves nothing to
    // spawn.
    if (platform::mouseDown(3)) {
        self->m_spawnKind = 0;
        // Also puts the wheel back, so the next choice starts from none.
        platform::flushMouse();
    }
    const b2Vec2 p = mouseLevelPosition();
    const bool moveCursor = moveCursorShown();
    if (moveCursor && secondaryButtonHeld() && self->m_callCounter % SPAWN_EVERY_CALLS == 0) spawnAt(p);
    // The click is used up even when the kind is 0, and clearing it stops another camera's call
    // from spawning again. Under any other cursor it is left alone for the GUI.
    if (primaryClick() != 0 && moveCursor) {
        spawnAt(p);
        primaryClick() = 0;
    }
    // Dragging needs kind 0, so that one button press does not both spawn an entity and pull a
    // body.
    if (self->m_spawnKind == 0 && moveCursor) triggerMove(0.0f, 0.0f);
}

void TDebugger::spawnAt(const b2Vec2& positionPx) {
    // The returned pointer is dropped; with kind 0 it is null and nothing was made.
    spawnDebugEntity(GetInstance()->m_spawnKind, positionPx);
}

void TDebugger::triggerMove(float dx, float dy) {
    TDebugger* self = GetInstance();
    // Either button drags, so swapped buttons make no difference here.
    if (!isPanelVisible() || !(platform::mouseDown(1) || platform::mouseDown(2))) {
        MouseUp();
        self->m_dragging = false;
        return;
    }
    const b2Vec2 mouse = virtualMouse();
    // The shift is added before the fraction is cut: a mouse at 100.7 with dx = 3 gives pixel 103,
    // which is then converted to metres.
    const b2Vec2 p =
        screenToWorld(static_cast<int>(std::trunc(mouse.x + dx)), static_cast<int>(std::trunc(mouse.y + dy)));
    // `m_dragging` marks a press already seen, so a grab is tried once per press. It becomes true
    // even when nothing was grabbed, and sweeping a held button over a body later does not pick it
    // up.
    if (!self->m_dragging) {
        self->m_grabPoint = p;
        PhysicsWorld* world = PhysicsWorld::main();
        // `joint()` comes first because it also forgets a joint whose world is gone, which would
        // otherwise block the new grab.
        if (!self->m_mouseJoint.joint() && world) self->m_mouseJoint.grab(*world, p);
    }
    self->m_dragging = true;
    MouseMove(p);
}

void TDebugger::MouseMove(const b2Vec2& point) {
    GetInstance()->m_mouseJoint.moveTo(point);
}

void TDebugger::MouseUp() {
    // Uses the existing instance only, so a release that comes after `Delete` does not create a
    // new debugger.
    if (TDebugger* self = ExistingInstance()) self->m_mouseJoint.release();
}

void TDebugger::drawMouseJoint() {
    TDebugger* self = ExistingInstance();
    b2MouseJoint* joint = self ? self->m_mouseJoint.joint() : nullptr;
    if (!joint) return;
    // Anchor B lies on the dragged body and the target is the point it is pulled to, so the
    // segment shows how far the body lags behind the mouse.
    const b2Vec2 anchor = joint->GetAnchorB();
    const b2Vec2 target = joint->GetTarget();
    self->drawPoint(anchor, 3.0f, 0, 0, 0);
    self->drawPoint(target, 3.0f, 0, 0, 0);
    self->drawSegment(anchor, target, 210, 210, 210);
}

void TDebugger::addEmitter() {
    const auto emitter = TEmitterEditor::FindEmitterSettingsFromName("Ring");
    const auto particle = TParticleEditor::FindParticleSettingsFromName("Star");
    // Both presets are needed; if either is missing nothing is spawned.
    if (!emitter || !particle) return;
    // A copy of the preset whose offsets, with no parent, place it at the mouse.
    TEmitterSettings atMouse = *emitter;
    const b2Vec2 p = mouseLevelPosition();
    // Start and end move by the same amount, which shifts the range without changing its width: 0
    // to 10 with the mouse at 300 becomes 300 to 310.
    atMouse.X.startValue += p.x;
    atMouse.X.endValue += p.x;
    atMouse.Y.startValue += p.y;
    atMouse.Y.endValue += p.y;
    TEmitter::SpawnEmitter(atMouse, *particle, nullptr);
}

void TDebugger::addParticle() {
    const auto smoke = TParticleEditor::FindParticleSettingsFromName("Smoke");
    if (!smoke) return;
    const b2Vec2 p = mouseLevelPosition();
    // The spawn can yield null, so the angle is set only on a particle that was really made.
    if (TParticle* particle = TParticle::SpawnParticle(*smoke, p.x, p.y)) particle->angle = 270.0f;
}

void TDebugger::Delete() {
    TDebugger* self = ExistingInstance();
    if (!self) return;
    self->m_spawnKind = 0;
    self->m_callCounter = 0;
    // Released while the instance still exists, so the joint does not stay behind in the world.
    self->m_mouseJoint.release();
    self->m_grabPoint.SetZero();
    self->m_dragging = false;
    entityContext().debugDetails = false;
    // Set directly rather than recomputed, because the drawing options in the settings are left as
    // they are and could turn the flag on again.
    entityContext().debugDrawActive = false;
    delete self;
}

// This and the following queries read the existing instance only: asking does not create one, and
// without it they answer 0, null, false or the zero point.
int TDebugger::spawnKind() {
    const TDebugger* self = ExistingInstance();
    return self ? self->m_spawnKind : 0;
}

int TDebugger::callCounter() {
    const TDebugger* self = ExistingInstance();
    return self ? self->m_callCounter : 0;
}

b2MouseJoint* TDebugger::mouseJoint() {
    TDebugger* self = ExistingInstance();
    return self ? self->m_mouseJoint.joint() : nullptr;
}

bool TDebugger::isDragging() {
    const TDebugger* self = ExistingInstance();
    return self && self->m_dragging;
}

// The point stays after the drag has ended, until the next press replaces it or `Delete` clears
// it.
b2Vec2 TDebugger::grabPoint() {
    const TDebugger* self = ExistingInstance();
    return self ? self->m_grabPoint : b2Vec2(0.0f, 0.0f);
}
