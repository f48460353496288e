/*
 * Drives TControl with simulated keyboard and mouse input and checks which hooks it calls, in
 * which order, and what it leaves in the input tables. Presses go into the platform layer, one
 * input step reads them, and recording hooks append a line of text per action, so a test compares
 * whole lists of calls. The first group covers the hot keys, the second covers clicks on the
 * level, and the last two tests cover the single TControl instance. Hooks, input tables and
 * platform input are global, so every test starts from the base fixture's reset and then connects
 * its own hooks.
 */
#include "shell/input/control.hpp"

#include "unit/control/control_fixture.hpp"

#include <stdexcept>

namespace {

using control_test::ControlFixture;
namespace key = platform::key;
using Calls = std::vector<std::string>;

// Hooks that record each action they receive, and the state the hot keys read.
class HotKeys : public ControlFixture {
  protected:
    void SetUp() override {
        // Has to come first: the base setup replaces the whole hook table and would wipe out hooks
        // connected before it.
        ControlFixture::SetUp();
        ControlHooks& h = controlHooks();
        h.switchMenu = record("switchMenu");
        h.switchPause = record("switchPause");
        h.switchDebugger = record("switchDebugger");
        h.respawnGolfBall = [this] {
            calls.push_back("respawnGolfBall");
            // A non-zero result means the ball was respawned, and then F1 does not go on to switch
            // the player.
            return respawned;
        };
        h.switchPlayer = [this](int n) { calls.push_back("switchPlayer " + std::to_string(n)); };
        h.switchEditor = record("switchEditor");
        h.switchAboutPanel = record("switchAboutPanel");
        h.switchHelpPanel = record("switchHelpPanel");
        h.selectMenuPage = [this](const std::string& name) { calls.push_back("select " + name); };
        h.activeMenuWnd = [this] {
            calls.push_back("activeMenuWnd");
            menuVisible = true;
        };
        h.deactivateMenuWnd = [this] {
            calls.push_back("deactivateMenuWnd");
            menuVisible = false;
        };
        h.openMenuWnd = record("openMenuWnd");
        // Follows the two hooks above: activeMenuWnd then deactivateMenuWnd ends with false, which
        // is what makes a menu page key go on to openMenuWnd.
        h.menuWindowVisible = [this] { return menuVisible; };
        h.changeGlobalZoomFactor = [this](float step) {
            // The step is recorded as a whole number, so zooming out reads "zoom -1" and a reset
            // "zoom 0".
            calls.push_back("zoom " + std::to_string(int(step)));
        };
        h.reLoad = record("reLoad");
        h.saveScreenshot = record("saveScreenshot");
        h.levelEditorActive = [this] { return editor; };
        h.debugPanelVisible = [this] { return debugPanel; };
        h.cursorImage = [this] { return cursor; };
    }
    // Keeps only the pointer to the name, so callers must pass text that outlives the hook, such
    // as a string literal.
    std::function<void()> record(const char* name) {
        return [this, name] { calls.push_back(name); };
    }
    // Presses and releases `code` (one pending hit), then runs one step.
    Calls tap(int code) {
        platform::keyboard().press(code);
        // After the release the key no longer counts as held, but its hit stays pending until
        // something asks for it.
        platform::keyboard().release(code);
        return step();
    }
    Calls step() {
        // Cleared first, so the result holds the actions of this step alone.
        calls.clear();
        TControl::Update();
        return calls;
    }

    Calls calls;
    int respawned = 0;
    bool menuVisible = false;
    bool editor = false;
    bool debugPanel = false;
    ControlHooks::CursorImage cursor{"AquaLook", "MouseArrow"};
};

TEST_F(HotKeys, EachKeyReachesItsAction) {
    struct Case {
        int code;
        Calls expected;
    };
    const Case cases[] = {
        {key::Escape, {"switchMenu"}},
        {key::Pause, {"switchPause"}},
        {key::Quote, {"switchDebugger"}},
        {key::F2, {"switchPlayer 2"}},
        {key::F3, {"switchPlayer 3"}},
        {key::F4, {"switchPlayer 4"}},
        {key::F8, {"switchEditor"}},
        {key::F9, {"switchAboutPanel"}},
        {key::F12, {"switchHelpPanel"}},
        {key::F5, {"select btnConfigMenu", "activeMenuWnd", "deactivateMenuWnd", "openMenuWnd"}},
        {key::F6, {"select btnPlayerMenu", "activeMenuWnd", "deactivateMenuWnd", "openMenuWnd"}},
        {key::F7, {"select btnLevelMenu", "activeMenuWnd", "deactivateMenuWnd", "openMenuWnd"}},
        // Keys without a hot-key action, and the main loop's keys.
        {key::F10, {}},
        {key::F11, {}},
        {'A', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(tap(c.code), c.expected);
        EXPECT_EQ(step(), Calls{}); // one press acts once
    }
}

TEST_F(HotKeys, KeysOfOneStepActInTheirOrder) {
    // Pressed in a mixed order on purpose: the expected list shows that Update's own order of
    // asking decides, not the order of the presses.
    for (int code : {key::F12, key::F8, key::Escape, key::F3, key::Quote, key::Pause}) {
        platform::keyboard().press(code);
        platform::keyboard().release(code);
    }
    EXPECT_EQ(step(), (Calls{"switchMenu", "switchPause", "switchDebugger", "switchPlayer 3", "switchEditor",
                             "switchHelpPanel"}));
}

TEST_F(HotKeys, FirstKeyRespawnsTheBallOrFallsBackToOnePlayer) {
    respawned = 1;
    EXPECT_EQ(tap(key::F1), (Calls{"respawnGolfBall"}));
    respawned = 0;
    EXPECT_EQ(tap(key::F1), (Calls{"respawnGolfBall", "switchPlayer 1"}));
}

// The presses are used up in the editor, not merely ignored: the step after leaving it finds no
// pending hit to act on.
TEST_F(HotKeys, PlayerKeysDoNothingInTheLevelEditor) {
    editor = true;
    for (int code : {key::F1, key::F2, key::F3, key::F4}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(tap(code), Calls{});
    }
    // Nor once the editor is left.
    editor = false;
    EXPECT_EQ(step(), Calls{});
}

TEST_F(HotKeys, MenuPageKeysDoNotReopenAVisibleMenu) {
    // A menu whose pair of calls leaves its window visible is not opened again.
    controlHooks().deactivateMenuWnd = [this] { calls.push_back("deactivateMenuWnd"); };
    // The replaced hook no longer resets menuVisible, so it stays true after activeMenuWnd and
    // openMenuWnd is not called.
    EXPECT_EQ(tap(key::F6), (Calls{"select btnPlayerMenu", "activeMenuWnd", "deactivateMenuWnd"}));
}

// One combination of what decides whether zooming is allowed, with the expected answer. The name
// only labels failures.
struct ZoomState {
    const char* name;
    const char* imageset;
    bool editor;
    bool debugPanel;
    bool allowed;
};

// Outside the editor the debug panel alone decides, whatever the cursor. In the editor the
// cursor's imageset decides: ToolBarLook allows zooming and AquaLook forbids it, even with the
// debug panel shown.
const ZoomState kZoomStates[] = {
    {"normal play", "AquaLook", false, false, false},
    {"debug panel", "AquaLook", false, true, true},
    {"editor view", "ToolBarLook", true, false, true},
    {"editor view, debug panel", "ToolBarLook", true, true, true},
    {"editor panels", "AquaLook", true, false, false},
    {"editor panels, debug panel", "AquaLook", true, true, false},
    {"tool bar cursor outside the editor", "ToolBarLook", false, false, false},
};

TEST_F(HotKeys, ZoomKeysStepTheZoomWhereAllowed) {
    struct Key {
        int code;
        bool held; // read while held (every step) rather than per press
        int step;
    };
    const Key keys[] = {
        {key::KeypadAdd, true, 1},
        {key::KeypadSubtract, true, -1},
        {key::KeypadMultiply, false, 0},
        {key::Home, false, 0},
        {key::End, false, 0},
        {key::PageUp, true, 1},
        {key::PageDown, true, -1},
    };
    for (const ZoomState& state : kZoomStates) {
        cursor.imageset = state.imageset;
        editor = state.editor;
        debugPanel = state.debugPanel;
        for (const Key& k : keys) {
            SCOPED_TRACE(testing::Message() << state.name << ", key " << k.code);
            // Needed because a press refused in one state can stay pending and would act in a
            // later state that allows zooming.
            platform::resetInput();
            // Not released, so the second step can tell keys read while held from keys read once
            // per press.
            platform::keyboard().press(k.code);
            const Calls expected = state.allowed ? Calls{"zoom " + std::to_string(k.step)} : Calls{};
            EXPECT_EQ(step(), expected);
            // Held on: the held keys zoom again on the next step, the others only once.
            EXPECT_EQ(step(), k.held ? expected : Calls{});
        }
    }
}

TEST_F(HotKeys, HomeIsAskedBeforeEnd) {
    // Outside the editor the debug panel is what allows zooming, so both keys can act.
    debugPanel = true;
    platform::keyboard().press(key::Home);
    platform::keyboard().press(key::End);
    // One reset although both keys were pressed: once Home has answered, End is not asked in that
    // step.
    EXPECT_EQ(step(), Calls{"zoom 0"});
    // End's press was not asked yet: it resets on the next step.
    EXPECT_EQ(step(), Calls{"zoom 0"});
    EXPECT_EQ(step(), Calls{});
}

TEST_F(HotKeys, KeypadPressesOverTheEditorPanelsAreDropped) {
    editor = true;
    cursor.imageset = "AquaLook";
    // Over the panels the keypad hits are read and thrown away, so changing to the tool bar
    // cursor, where zooming is allowed, finds nothing left to act on.
    tap(key::KeypadMultiply);
    tap(key::KeypadAdd);
    cursor.imageset = "ToolBarLook";
    EXPECT_EQ(step(), Calls{});

    // Elsewhere a press that could not zoom is still pending when zooming becomes allowed.
    editor = false;
    cursor.imageset = "AquaLook";
    tap(key::KeypadMultiply);
    debugPanel = true;
    EXPECT_EQ(step(), Calls{"zoom 0"});
}

TEST_F(HotKeys, PausedPhysicsKeepsTheInputTables) {
    // With type 0 the player is on the keyboard, so the held column follows the key in inputRight.
    controlType[0] = 0;
    inputRight[0][kKeyColumn] = key::Right;
    platform::keyboard().press(key::Right);
    TControl::Update();
    EXPECT_EQ(inputRight[0][kHeldColumn], 1);

    paused = true;
    platform::keyboard().release(key::Right);
    platform::mouse().press(1);
    TControl::Update();
    // The key is already up, but a paused step does not refresh the tables, so the old held value
    // stays.
    EXPECT_EQ(inputRight[0][kHeldColumn], 1);
    EXPECT_EQ(mouseHit1, 0);

    paused = false;
    TControl::Update();
    EXPECT_EQ(inputRight[0][kHeldColumn], 0);
    // The click made during the pause was still pending in the platform layer, so the first step
    // after it counts it.
    EXPECT_EQ(mouseHit1, 1);
}

// The reload and screenshot keys belong to the main loop: no state of the hot keys takes them.
TEST_F(HotKeys, ReloadAndScreenshotKeysWorkInEveryState) {
    // What might influence a step: editor, panels, open menu, pause and cursor. The last row sets
    // them all at once.
    struct State {
        const char* name;
        bool editor;
        bool debugPanel;
        bool menuOpen;
        bool paused;
        const char* imageset;
    };
    const State states[] = {
        {"play", false, false, false, false, "AquaLook"},
        {"menu open", false, false, true, false, "AquaLook"},
        {"paused", false, false, false, true, "AquaLook"},
        {"debug panel", false, true, false, false, "AquaLook"},
        {"level editor", true, false, false, false, "ToolBarLook"},
        {"editor panels", true, false, false, false, "AquaLook"},
        {"everything", true, true, true, true, "MenuLook"},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        editor = s.editor;
        debugPanel = s.debugPanel;
        menuOpen = s.menuOpen;
        paused = s.paused;
        cursor.imageset = s.imageset;
        platform::resetInput();
        platform::keyboard().press(key::F10);
        platform::keyboard().press(key::F11);
        // Two steps run with both presses pending. If Update asked for either key it would use up
        // the hit, and the handlers below would find nothing.
        EXPECT_EQ(step(), Calls{});
        EXPECT_EQ(step(), Calls{});
        calls.clear();
        TControl::handleReloadKey();
        TControl::handleScreenshotKey();
        EXPECT_EQ(calls, (Calls{"reLoad", "saveScreenshot"}));
        // Held down they do not repeat.
        calls.clear();
        TControl::handleReloadKey();
        TControl::handleScreenshotKey();
        // The keys were never released, so this shows that the handlers go by new presses and not
        // by the held state.
        EXPECT_EQ(calls, Calls{});
    }
}

TEST_F(HotKeys, UnconnectedHooksAreHarmless) {
    // Every hook is now an empty std::function, and calling one throws std::bad_function_call, so
    // each has to be tested before use.
    controlHooks() = ControlHooks{};
    for (int code : {key::Escape, key::Pause, key::Quote, key::F1, key::F2, key::F5, key::F6, key::F7,
                     key::F8, key::F9, key::F10, key::F11, key::F12, key::KeypadMultiply, key::Home}) {
        platform::keyboard().press(code);
    }
    EXPECT_NO_THROW(TControl::Update());
    EXPECT_NO_THROW(TControl::handleReloadKey());
    EXPECT_NO_THROW(TControl::handleScreenshotKey());
    EXPECT_NO_THROW(TControl::triggerMouseSelection(0, 0));
}

// ---------------------------------------------------------------------------------------------
// Clicks on the level.

class MouseSelection : public ControlFixture {
  protected:
    using Kind = ControlHooks::ClickTarget::Kind;
    void SetUp() override {
        ControlFixture::SetUp();
        ControlHooks& h = controlHooks();
        h.instantPopOut = [this] {
            calls.push_back("instantPopOut");
            return bubbleOpen;
        };
        h.virtualMouse = [this] { return mouse; };
        h.selectScreenObject = [this](int x, int y) {
            calls.push_back("select " + std::to_string(x) + "," + std::to_string(y));
            // Works on a copy of the prepared target and gives it a popup that records itself, so
            // tests only set the kind and openOnTouch.
            ControlHooks::ClickTarget result = target;
            result.popup = [this] { calls.push_back("popup"); };
            return result;
        };
        h.cursorImage = [this] { return cursor; };
    }
    // A click: the left button pressed and read by one input step.
    void click() {
        platform::mouse().press(1);
        // Only the input step is run, not Update, so triggerMouse can be called separately on the
        // click it has read.
        TControl::retrieveInput();
    }

    Calls calls;
    bool bubbleOpen = false;
    // The fractions are there to show the truncation: without an offset the position becomes
    // 100,50.
    std::pair<float, float> mouse{100.7f, 50.2f};
    ControlHooks::ClickTarget target;
    ControlHooks::CursorImage cursor{"AquaLook", "MouseTarget"};
};

TEST_F(MouseSelection, ClickOpensABoxThatDoesNotOpenOnTouch) {
    struct Case {
        Kind kind;
        int openOnTouch;
        bool opens;
    };
    const Case cases[] = {
        {Kind::LevelBox, 0, true},   {Kind::DialogBox, 0, true}, {Kind::LevelBox, 1, false},
        {Kind::DialogBox, 1, false}, {Kind::Other, 0, false},    {Kind::None, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " openOnTouch " << c.openOnTouch);
        platform::resetInput();
        target.kind = c.kind;
        target.openOnTouch = c.openOnTouch;
        click();
        // Removes what the previous case recorded, since all cases share one list.
        calls.clear();
        TControl::triggerMouse();
        const Calls expected = c.opens ? Calls{"instantPopOut", "select 100,50", "popup"}
                                       : Calls{"instantPopOut", "select 100,50"};
        EXPECT_EQ(calls, expected);
        // Opening a box takes the click: the game does not see it.
        EXPECT_EQ(mouseHit1, c.opens ? 0 : 1);
        EXPECT_EQ(mousePrimaryDown, c.opens ? 0 : 1);
    }
}

TEST_F(MouseSelection, OffsetIsAddedBeforeTruncation) {
    target.kind = Kind::LevelBox;
    TControl::triggerMouseSelection(0.5f, -0.3f);
    // 100.7 + 0.5 = 101.2 gives 101, and 50.2 - 0.3 = 49.9 gives 49. Truncating the mouse position
    // first would give 100 for x.
    EXPECT_EQ(calls, (Calls{"instantPopOut", "select 101,49", "popup"}));
}

TEST_F(MouseSelection, ClickWhileABubbleIsOpenOnlyClosesIt) {
    bubbleOpen = true;
    target.kind = Kind::LevelBox;
    click();
    // Button 3 and the wheel are not read by an input step before triggerMouse, so both are still
    // waiting in the platform layer when the flush happens.
    platform::mouse().press(3);
    platform::mouse().scroll(2);
    TControl::triggerMouse();
    EXPECT_EQ(calls, Calls{"instantPopOut"});
    EXPECT_EQ(mouseHit1, 0);
    EXPECT_EQ(platform::mouseHit(3), 0); // the platform's pending hits were flushed too
    EXPECT_EQ(platform::mouseZ(), 2);    // but not the wheel, which the GUI reads
}

TEST_F(MouseSelection, NothingWhileTheSecondaryButtonIsHeld) {
    target.kind = Kind::LevelBox;
    platform::mouse().press(2);
    click();
    TControl::triggerMouse();
    // A bubble would still be closed, as instantPopOut comes before the check of the second
    // button, but no object is looked up and the click stays for the game.
    EXPECT_EQ(calls, Calls{"instantPopOut"});
    EXPECT_EQ(mouseHit1, 1);
}

TEST_F(MouseSelection, OnlyAClickWithTheTargetCursorSelects) {
    target.kind = Kind::LevelBox;
    TControl::triggerMouse(); // no click
    EXPECT_EQ(calls, Calls{});
    click();
    cursor.name = "MouseArrow";
    TControl::triggerMouse();
    EXPECT_EQ(calls, Calls{});
    cursor.name = "MouseTarget";
    // No new click is needed: the wrong cursor left the hit in mouseHit1, and no input step has
    // run since. The three calls are instantPopOut, select and popup.
    TControl::triggerMouse();
    EXPECT_EQ(calls.size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// The singleton.

TEST_F(ControlFixture, OneInstanceOnly) {
    std::unique_ptr<TControl> control(TControl::Create());
    EXPECT_EQ(TControl::GetInstance(), control.get());
    // A second Create hands back the existing instance, so only the one unique_ptr may own it.
    EXPECT_EQ(TControl::Create(), control.get());
    try {
        TControl second;
        FAIL() << "a second instance was made";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot create multiple instances of Singleton Type");
    }
    // The failed construction must not disturb the registered instance.
    EXPECT_EQ(TControl::GetInstance(), control.get());
}

TEST_F(ControlFixture, DestructionEmptiesTheTablesAndForgetsTheInstance) {
    // Direct construction registers the instance too, so the test needs no Create.
    auto control = std::make_unique<TControl>();
    inputUp[2][kKeyColumn] = 38;
    controlType[1] = 5;
    joyDeadZone[3] = 0.5f;
    mouseHit2 = 3;
    mousePrimaryDown = 1;
    swapMouseButtons = 1;
    joystickCount = 2;
    joyHasHat[0] = 1;
    // Runs the destructor, which clears the global tables as well as the registration.
    control.reset();
    EXPECT_EQ(inputUp[2][kKeyColumn], 0);
    EXPECT_EQ(controlType[1], 0);
    EXPECT_EQ(joyDeadZone[3], 0.0f);
    EXPECT_EQ(mouseHit2, 0);
    EXPECT_EQ(mousePrimaryDown, 0);
    EXPECT_EQ(swapMouseButtons, 0);
    // A new instance can be made.
    std::unique_ptr<TControl> again(TControl::GetInstance());
    EXPECT_NE(again, nullptr);
}

} // namespace
