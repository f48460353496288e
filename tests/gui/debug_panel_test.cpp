// The physics debug panel on CEGUI's Null renderer over a real world: the layout and its
// windows, opening and closing, the options copied into the level's physics settings with
// `debugDrawActive`, the pause box the level toggles, the information text, the spawn kind chosen
// with Control and the wheel and spawned by a click, and the mouse joint that drags a body and is
// released before its body is destroyed.
#include "gui_environment.hpp"

#include "editor/debug_spawn.hpp"
#include "editor/debugger.hpp"
#include "shell/level/level_hooks.hpp"
#include "entities/entity_context.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/particle.hpp"
#include "platform/input/input.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/mouse.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_cursor.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "unit/players/players_fixture.hpp"

#include <CEGUI/CEGUI.h>

#include <box2d/b2_mouse_joint.h>

#include <sstream>

namespace {

using players_test::PlayersTest;

const std::string kLayouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";

// Runs the debugger against the real level and world of PlayersTest, with input fed through the
// platform's keyboard and mouse. The panel is already built but hidden when a test body starts, so
// tests can look up its windows without opening it first.
class DebugPanelTest : public PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        useGameLayoutsAndLanguage();
        platform::resetInput();
        // The cursors the panel and the level choose.
        CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
        // The image manager outlives a single test and refuses a name it already holds, so an
        // image is created just the first time.
        for (const char* name : {"ToolBarLook/MouseMove", "AquaLook/MouseArrow", "AquaLook/MouseTarget"})
            if (!images.isDefined(name)) images.create("BasicImage", name);
        // The hook reads the member at the moment of the call, so a later mouseAt takes effect at
        // the next Update or triggerMove.
        controlHooks().virtualMouse = [this] { return mouse; };
        ground(b2Vec2(2000.0f, 1020.0f), b2Vec2(2000.0f, 20.0f));
        // Init on its own builds no window. Without the explicit build below, the lookups of the
        // boxes and fields would find nothing until the panel is opened.
        TDebugger::Init();
        // Built as its first opening builds it.
        if (CEGUI::Window* panel = TDebugger::buildPanel()) guiRoot().addChild(panel);
    }

    void TearDown() override {
        // The debugger goes first, while the level, the world and the windows it works on still
        // exist; the windows are cleared last.
        TDebugger::Delete();
        platform::resetInput();
        clearInputTables();
        PlayersTest::TearDown();
        clearTestWindows();
    }

    // Reports a missing window by name and still returns null, because a fatal gtest assertion
    // cannot be used in a function that returns a value.
    static CEGUI::Window* window(const char* name) {
        CEGUI::Window* w = WindowRegistry::find(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    /// Enter in an edit box.
    /// The virtual mouse at level pixel (x, y) (no scroll, zoom 1).
    void mouseAt(int x, int y) { mouse = {static_cast<float>(x), static_cast<float>(y)}; }

    std::pair<float, float> mouse{0.0f, 0.0f};
};

// Looks the windows up by the names and types the debugger relies on, so a renamed or retyped
// window in the layout file shows up here by name.
TEST_F(DebugPanelTest, ThePanelLoadsHiddenWithEveryWindowTheCodeNames) {
    struct Named {
        const char* name;
        const char* type;
    };
    for (const Named& w :
         {Named{"debugPanel", "AquaLook/FrameWindow"}, Named{"chkDrawShapes", "AquaLook/Checkbox"},
          Named{"chkDrawJoints", "AquaLook/Checkbox"}, Named{"chkDrawContactPoints", "AquaLook/Checkbox"},
          Named{"chkDrawPairs", "AquaLook/Checkbox"}, Named{"chkDrawAABBs", "AquaLook/Checkbox"},
          Named{"chkDrawDetails", "AquaLook/Checkbox"}, Named{"chkPauseGame", "AquaLook/Checkbox"},
          Named{"labelHz", "AquaLook/StaticText"}, Named{"labelVit", "AquaLook/StaticText"},
          Named{"labelPit", "AquaLook/StaticText"}, Named{"spnHz", "AquaLook/Spinner"},
          Named{"spnVelocityIterations", "AquaLook/Spinner"},
          Named{"spnPositionIterations", "AquaLook/Spinner"}, Named{"debugDetails", "AquaLook/StaticText"}}) {
        CEGUI::Window* found = window(w.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(fromCeguiString(found->getType()), w.type) << w.name;
    }
    EXPECT_FALSE(TDebugger::isPanelVisible());
    // The step fields show the level's own step settings.
    EXPECT_EQ(fromCeguiString(window("spnHz")->getText()), "60");
    EXPECT_EQ(fromCeguiString(window("spnVelocityIterations")->getText()), "10");
    EXPECT_EQ(fromCeguiString(window("spnPositionIterations")->getText()), "8");
}

TEST_F(DebugPanelTest, ThePanelIsBuiltWhenFirstOpenedInTheLanguageAndWithTheSettingsInForce) {
    // Undoes the fixture's early build, leaving the debugger initialised with no panel, as it is
    // at program start.
    TDebugger::Delete();
    clearTestWindows();
    TDebugger::Init();
    EXPECT_EQ(WindowRegistry::find("debugPanel"), nullptr) << "start-up builds no panel";
    EXPECT_FALSE(TDebugger::isPanelVisible());
    // Without the panel the pause key still pauses, and the step settings still change.
    ASSERT_NE(levelHooks().togglePauseBox, nullptr);
    EXPECT_EQ(levelHooks().togglePauseBox(), 1);
    // These values are set while no panel exists, so the opening below has to read them from the
    // level and the context; no window event could have carried them over.
    level->physicsSettings.hz = 30.0f;
    level->physicsSettings.drawJoints = 1;
    entityContext().debugDetails = true;
    SetCurrentLocale("fr");

    TDebugger::activeDebugger();
    ASSERT_TRUE(TDebugger::isPanelVisible());
    for (const char* name : {"debugPanel", "chkPauseGame", "chkDrawShapes", "labelHz"})
        EXPECT_EQ(fromCeguiString(window(name)->getText()), GetLocaleText(name, "fr")) << name;
    // Looks the box up again at each use, since the windows of the fixture's first panel are gone.
    const auto selected = [](const char* name) {
        return dynamic_cast<CEGUI::ToggleButton*>(WindowRegistry::find(name))->isSelected();
    };
    EXPECT_TRUE(selected("chkPauseGame"));
    EXPECT_TRUE(selected("chkDrawJoints"));
    EXPECT_TRUE(selected("chkDrawDetails"));
    EXPECT_FALSE(selected("chkDrawShapes"));
    EXPECT_EQ(fromCeguiString(window("spnHz")->getText()), "30");
    // Selecting a box while the panel is filled can fire the same event as a user's click. Pause
    // was 1 before the opening and must still be 1, not switched back to 0.
    EXPECT_EQ(level->physicsSettings.pause, 1) << "showing the settings changes none of them";

    // The boxes work from then on; a second opening builds nothing again.
    CEGUI::Window* panel = window("debugPanel");
    dynamic_cast<CEGUI::ToggleButton*>(window("chkPauseGame"))->setSelected(false);
    EXPECT_EQ(level->physicsSettings.pause, 0);
    // The first switch hides the panel and the second shows it. An equal window pointer afterwards
    // proves the panel was kept, not built anew.
    TDebugger::switchDebugger();
    TDebugger::switchDebugger();
    EXPECT_EQ(WindowRegistry::find("debugPanel"), panel);
    EXPECT_TRUE(TDebugger::isPanelVisible());
    // The details flag and the locale are not members of this fixture, so the test puts them back
    // itself.
    entityContext().debugDetails = false;
    SetCurrentLocale("en");
}

TEST_F(DebugPanelTest, TheQuoteKeySwitchOpensWithTheMoveCursorAndTheCloseButtonCloses) {
    TDebugger::switchDebugger();
    EXPECT_TRUE(TDebugger::isPanelVisible());
    // Opening through the switch also changes the cursor, one of the images SetUp had to define.
    EXPECT_EQ(GuiCursor::imageName(), "ToolBarLook/MouseMove");
    TDebugger::switchDebugger();
    EXPECT_FALSE(TDebugger::isPanelVisible());

    TDebugger::activeDebugger();
    CEGUI::Window* panel = window("debugPanel");
    // The close event is fired directly on the frame window, in the frame window's own event
    // namespace, so the test needs no mouse position over the button.
    CEGUI::WindowEventArgs args(panel);
    panel->fireEvent(CEGUI::FrameWindow::EventCloseClicked, args, CEGUI::FrameWindow::EventNamespace);
    EXPECT_FALSE(TDebugger::isPanelVisible());
}

TEST_F(DebugPanelTest, TheCheckBoxesAndStepFieldsSetThePhysicsSettingsAndTheDebugDrawFlag) {
    TSettings& settings = level->physicsSettings;
    struct Case {
        const char* box;
        // A pointer to a member lets one loop check settings that lie in different fields; the
        // details flag lives in the entity context instead and has no such pointer.
        int TSettings::*field; // null: the details flag
        // Pausing draws nothing, so its box must leave debugDrawActive false, while the six
        // drawing boxes must raise it.
        bool active;
    };
    const Case cases[] = {
        {"chkDrawShapes", &TSettings::drawShapes, true},
        {"chkDrawJoints", &TSettings::drawJoints, true},
        {"chkDrawContactPoints", &TSettings::drawContactPoints, true},
        {"chkDrawPairs", &TSettings::drawPairs, true},
        {"chkDrawAABBs", &TSettings::drawAABBs, true},
        {"chkDrawDetails", nullptr, true},
        {"chkPauseGame", &TSettings::pause, false},
    };
    for (const Case& c : cases) {
        auto* box = static_cast<CEGUI::ToggleButton*>(window(c.box));
        box->setSelected(true);
        if (c.field)
            EXPECT_EQ(settings.*(c.field), 1) << c.box;
        else
            EXPECT_TRUE(entityContext().debugDetails);
        EXPECT_EQ(entityContext().debugDrawActive, c.active) << c.box;
        // The box is cleared before the next case, so a raised flag can be due to one box alone.
        box->setSelected(false);
        if (c.field) {
            EXPECT_EQ(settings.*(c.field), 0) << c.box;
        }
        EXPECT_FALSE(entityContext().debugDetails) << c.box;
        EXPECT_FALSE(entityContext().debugDrawActive) << c.box << ": every option off again";
    }
    // Two options on, one off: still active.
    static_cast<CEGUI::ToggleButton*>(window("chkDrawShapes"))->setSelected(true);
    static_cast<CEGUI::ToggleButton*>(window("chkDrawDetails"))->setSelected(true);
    // The flag has to follow the options together: shapes go off but details are still on, so it
    // stays true until the second box is cleared too.
    static_cast<CEGUI::ToggleButton*>(window("chkDrawShapes"))->setSelected(false);
    EXPECT_TRUE(entityContext().debugDrawActive);
    static_cast<CEGUI::ToggleButton*>(window("chkDrawDetails"))->setSelected(false);
    EXPECT_FALSE(entityContext().debugDrawActive);

    struct Field {
        const char* field;
        const char* typed;
        const char* shown;
        float hz;
        int velocity, position;
    };
    // The rows build on each other, as settings carry over to the next. 900 is cut to the upper
    // limit 240, which the later rows still expect; 4.7 loses its fraction and becomes 4; 0 is
    // raised to the lower limit 1.
    const Field fields[] = {
        {"spnHz", "30", "30", 30.0f, 10, 8},
        {"spnHz", "+oops", "30", 30.0f, 10, 8}, // typed: no letter is taken, nothing changes
        {"spnHz", "900", "240", 240.0f, 10, 8},
        {"spnVelocityIterations", "4.7", "4", 240.0f, 4, 8},
        {"spnPositionIterations", "0", "1", 240.0f, 4, 1},
    };
    for (const Field& f : fields) {
        CEGUI::Window* field = window(f.field);
        // A text starting with "+" is typed after the field's text; the others replace it.
        if (f.typed[0] == '+')
            typeInto(*field->getChild("__auto_editbox__"), f.typed + 1);
        else
            field->setText(f.typed);
        // The field's text is checked as well as the setting, because a corrected value must also
        // be written back to what the user sees.
        EXPECT_EQ(fromCeguiString(field->getText()), f.shown) << f.field << " " << f.typed;
        EXPECT_FLOAT_EQ(settings.hz, f.hz) << f.typed;
        EXPECT_EQ(settings.velocityIterations, f.velocity) << f.typed;
        EXPECT_EQ(settings.positionIterations, f.position) << f.typed;
    }
}

TEST_F(DebugPanelTest, TheLevelsPauseSwitchTogglesThePauseBox) {
    auto* box = static_cast<CEGUI::ToggleButton*>(window("chkPauseGame"));
    // The level's switch and the box must agree in both directions: the box is selected exactly
    // when the pause setting is 1.
    TLevel::switchPause();
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(level->physicsSettings.pause, 1);
    TLevel::switchPause();
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(level->physicsSettings.pause, 0);
}

TEST_F(DebugPanelTest, TheInformationTextShowsTheFrameRateShapesAndParticles) {
    TDebugger::drawDebugInformations();
    const std::string text = fromCeguiString(window("debugDetails")->getText());
    std::istringstream lines(text);
    std::string fps, shapes, particles;
    // The three lines are read in a fixed order. The frame rate depends on timing, so just its
    // label is checked, while the other two must match the world's and the particles' own counts.
    std::getline(lines, fps);
    std::getline(lines, shapes);
    std::getline(lines, particles);
    EXPECT_EQ(fps.rfind("FPS:", 0), 0u) << text;
    EXPECT_EQ(shapes, "Physical Shapes:" + std::to_string(world->world().GetProxyCount()));
    EXPECT_EQ(particles, "Live Particles:" + std::to_string(TParticle::liveCount()));
    // The ground gives the world at least one shape; with none, the shapes line could match by
    // showing a plain zero.
    EXPECT_GT(world->world().GetProxyCount(), 0);
}

TEST_F(DebugPanelTest, ControlAndTheWheelPickTheKindAndTheMiddleButtonClearsIt) {
    TDebugger::activeDebugger();
    mouseAt(500, 500);
    struct Case {
        bool control;
        int wheelTurn;
        bool middle;
        int kind;
    };
    // The cases run in sequence on one wheel. Turns of 2 and 11 add up to 13, but the kind stays 2
    // until Control is held again and the wheel's position is read. Kinds run from 0 to 14 and
    // wrap: one past 14 is 0, and two back from 0 is 13. The middle button resets the wheel too,
    // so the next turn gives 1.
    const Case cases[] = {
        {true, 2, false, 2},   {false, 11, false, 2}, // the wheel alone picks nothing
        {true, 0, false, 13},  {true, 1, false, 14},  {true, 1, false, 0},
        {true, -2, false, 13}, {true, 0, true, 0},    {true, 1, false, 1}, // the wheel starts again from none
    };
    for (const Case& c : cases) {
        if (c.control)
            platform::keyboard().press(platform::key::RightControl);
        else
            platform::keyboard().release(platform::key::RightControl);
        platform::mouse().scroll(c.wheelTurn);
        // The middle button is down for just this one Update, so the clearing cannot carry into
        // the next case.
        if (c.middle) platform::mouse().press(3);
        TDebugger::Update(nullptr, 0, 0, 1024, 768);
        if (c.middle) platform::mouse().release(3);
        EXPECT_EQ(TDebugger::spawnKind(), c.kind) << "wheel " << platform::mouseZ();
    }
    platform::keyboard().release(platform::key::RightControl);
}

TEST_F(DebugPanelTest, AClickSpawnsTheKindOnceUnderTheMouseOnlyInTheCameraUnderIt) {
    TDebugger::activeDebugger();
    platform::keyboard().press(platform::key::RightControl);
    platform::mouse().scroll(2); // the crate
    TDebugger::Update(nullptr, 0, 0, 1024, 768);
    // Control is released before the clicks, because holding it keeps the kind tied to the wheel
    // and left Control restricts which camera may spawn.
    platform::keyboard().release(platform::key::RightControl);
    ASSERT_EQ(TDebugger::spawnKind(), 2);

    mouseAt(600, 900);
    const int before = TB2Object::Count();
    // The pending click is a shared counter. An Update that spawns sets it to 0, and one whose
    // camera does not contain the mouse must leave it for the next camera.
    mouseHit1 = 1;
    TDebugger::Update(nullptr, 0, 0, 512, 1024); // the mouse lies right of this camera
    EXPECT_EQ(TB2Object::Count(), before);
    EXPECT_EQ(mouseHit1, 1) << "the click is left to the camera under the mouse";
    // This camera covers x from 512 to 1024, so it contains the mouse at 600; the previous one
    // ended at 512.
    TDebugger::Update(nullptr, 512, 0, 512, 1024);
    ASSERT_EQ(TB2Object::Count(), before + 1);
    EXPECT_EQ(mouseHit1, 0) << "the click is taken";
    const TB2Object* crate = TB2Object::objects().back();
    EXPECT_EQ(crate->OType, OTYPE_CUBE);
    EXPECT_FLOAT_EQ(crate->Pos.v.x, 600.0f);
    EXPECT_FLOAT_EQ(crate->Pos.v.y, 900.0f);
    TDebugger::Update(nullptr, 512, 0, 512, 1024);
    EXPECT_EQ(TB2Object::Count(), before + 1) << "one click, one entity";

    // With left Control held only a golf ball's camera spawns.
    const std::shared_ptr<TGolfBall> golfBall = ball(b2Vec2(100.0f, 900.0f));
    ASSERT_NE(golfBall, nullptr);
    // Counted again after the ball is made, so the ball itself cannot be mistaken for a spawned
    // entity.
    const int withBall = TB2Object::Count();
    platform::keyboard().press(platform::key::LeftControl);
    mouseHit1 = 1;
    TDebugger::Update(nullptr, 512, 0, 512, 1024);
    EXPECT_EQ(TB2Object::Count(), withBall);
    // The click set above is still pending, since the call without a ball was refused; the same
    // click now spawns through the ball's camera.
    TDebugger::Update(golfBall.get(), 512, 0, 512, 1024);
    EXPECT_EQ(TB2Object::Count(), withBall + 1);
    EXPECT_EQ(TB2Object::objects().back()->OType, OTYPE_CUBE);
    platform::keyboard().release(platform::key::LeftControl);
    const int before2 = TB2Object::Count();

    // Holding the secondary button spawns every 12 calls.
    platform::mouse().press(2);
    // 24 calls at one spawn every 12 give two entities, whether the first comes at the start or at
    // the end of its interval.
    for (int i = 0; i < 24; ++i)
        TDebugger::Update(nullptr, 512, 0, 512, 1024);
    platform::mouse().release(2);
    EXPECT_EQ(TB2Object::Count(), before2 + 2);
}

TEST_F(DebugPanelTest, TheMouseDragsADynamicBodyAndLetsGoBeforeItsBodyIsDestroyed) {
    const b2Vec2 at(600.0f, 900.0f);
    // The crate is spawned directly at the mouse's later position, so the press hits it without
    // going through the kind selection.
    const std::shared_ptr<TB2Object> crate = spawnDebugEntity(2, at);
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->body, nullptr);
    TDebugger::activeDebugger();

    // Hidden, the panel drags nothing.
    TDebugger::deactivateDebugger();
    mouseAt(600, 900);
    platform::mouse().press(1);
    TDebugger::triggerMove(0.0f, 0.0f);
    EXPECT_EQ(TDebugger::mouseJoint(), nullptr);
    platform::mouse().release(1);
    // This call lets the debugger see the button up. Without it the next press would count as the
    // old one going on, and a press that goes on grabs nothing.
    TDebugger::triggerMove(0.0f, 0.0f);

    TDebugger::activeDebugger();
    platform::mouse().press(1);
    TDebugger::triggerMove(0.0f, 0.0f);
    b2MouseJoint* joint = TDebugger::mouseJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(TDebugger::isDragging());
    EXPECT_EQ(joint->GetBodyB(), crate->body);
    // The limit grows with the body's mass, so heavy and light bodies follow the mouse alike.
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 4000.0f * crate->body->GetMass());
    // Physics units are 12 pixels long and y points up: pixel (600, 900) becomes (600 / 12, -900 /
    // 12) = (50, -75).
    EXPECT_NEAR(TDebugger::grabPoint().x, 50.0f, 1e-4);
    EXPECT_NEAR(TDebugger::grabPoint().y, -75.0f, 1e-4);

    mouseAt(720, 840);
    // The target is moved before each step so the solver pulls towards the current mouse position.
    // Pixel (720, 840) gives the target (60, -70).
    for (int i = 0; i < 90; ++i) {
        TDebugger::triggerMove(0.0f, 0.0f);
        step();
    }
    // The body hangs on a soft joint and may lag or swing, hence the tolerance of one unit; the
    // target itself is set directly and must match closely.
    EXPECT_NEAR(crate->body->GetPosition().x, 60.0f, 1.0f) << "dragged after the mouse";
    EXPECT_NEAR(joint->GetTarget().y, -70.0f, 1e-4);

    // The crate goes while held: the joint goes first, and nothing holds it afterwards.
    crate->life.v = 0;
    // Box2D destroys the joints attached to a body along with it, so a joint pointer kept past
    // this step would dangle. The local joint must not be used from here on either.
    step();
    EXPECT_EQ(TDebugger::mouseJoint(), nullptr);
    EXPECT_EQ(world->world().GetJointCount(), 0);
    TDebugger::triggerMove(0.0f, 0.0f);
    EXPECT_EQ(TDebugger::mouseJoint(), nullptr) << "a press that goes on grabs nothing new";

    platform::mouse().release(1);
    TDebugger::triggerMove(0.0f, 0.0f);
    // The drag state follows the button and not the joint: it ends here, at the release, although
    // the joint went with the crate.
    EXPECT_FALSE(TDebugger::isDragging());
}

TEST_F(DebugPanelTest, AStaticBodyIsNotDraggedAndReleasingTheButtonDestroysTheJoint) {
    TDebugger::activeDebugger();
    mouseAt(600, 1010); // the static ground
    platform::mouse().press(1);
    TDebugger::triggerMove(0.0f, 0.0f);
    EXPECT_EQ(TDebugger::mouseJoint(), nullptr);
    // The press counts as a drag even with nothing grabbed, which keeps later calls from trying to
    // grab again during the same press.
    EXPECT_TRUE(TDebugger::isDragging());
    platform::mouse().release(1);
    // Ends the empty drag; otherwise the press on the crate below would not be seen as a new one.
    TDebugger::triggerMove(0.0f, 0.0f);

    const std::shared_ptr<TB2Object> crate = spawnDebugEntity(2, b2Vec2(600.0f, 900.0f));
    ASSERT_NE(crate, nullptr);
    mouseAt(600, 900);
    platform::mouse().press(2);
    TDebugger::triggerMove(0.0f, 0.0f);
    ASSERT_NE(TDebugger::mouseJoint(), nullptr) << "either button drags";
    platform::mouse().release(2);
    TDebugger::triggerMove(0.0f, 0.0f);
    EXPECT_EQ(TDebugger::mouseJoint(), nullptr);
    // The world's own count shows that the joint was really destroyed and not merely forgotten by
    // the debugger.
    EXPECT_EQ(world->world().GetJointCount(), 0);
}

} // namespace
