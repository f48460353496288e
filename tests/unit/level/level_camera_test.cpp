// The level's cameras on a loaded level: zoom steps and limits, the free camera, placing a view
// on an entity with interpolation and limits, parallax, the cameras drawn for the players and the
// ball, the drawing passes of one camera, and picking entities under a screen point.

#include "drawing_support.hpp"
#include "level_test_support.hpp"

#include "entities/object_kind.hpp"
#include "entities/particles/particle.hpp"
#include "platform/input/input.hpp"
#include "platform/input/keyboard.hpp"
#include "shell/physics/cs.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/level/layer_visibility.hpp"
#include "shell/tiles/tile_images.hpp"
#include "shell/draw/view_state.hpp"

#include <map>

namespace {

using level_test::LayerFile;
using level_test::LevelTest;
using level_test::Probe;

// Loads one level for each test and fixes the numbers the expectations rest on: a 1024 x 768
// screen and, at zoom 1, 12 pixels to the metre. World y points up while pixel y points down, so
// entities inside the level have negative y.
class LevelCamera : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        virtualWidth = 1024;
        virtualHeight = 768;
        // 100 x 50 cells: a level of 3200 x 1600 pixels; the back layer at half speed, the front
        // one fixed to the viewport.
        writeLevel("Wide", {100, 50, 1, 1.0f}, {}, "", {100, 50, 1, 0.5f}, {100, 50, 1, 0.0f});
        load("Wide");
        // Drops what loading wrote into the journal, so that a later takeJournal returns only what
        // the test itself caused.
        takeJournal();
        TLevel::setZoomFactor(1.0f);
    }

    // These switches and input tables are globals that outlive the fixture, so they go back to
    // their defaults here, where it happens even when an ASSERT ends a test early. The base class
    // is torn down last.
    void TearDown() override {
        entityContext().stepTween = 0.0f;
        golfBallCamera = 1;
        golfBallCompass = 1;
        platform::resetInput();
        clearInputTables();
        LevelTest::TearDown();
    }

    TLayer& main() { return *level->mainLayer; }
};

// One step is 1/32, so 32 steps from 1.0 give 2.0, and the world scale doubles from 12 to 24
// pixels a metre. A thousand steps would move the factor by 31.25, which is far enough to run into
// either limit.
TEST_F(LevelCamera, ZoomStepsAreThirtySecondsWithinTheLimits) {
    for (int i = 0; i < 32; ++i)
        TLevel::changeGlobalZoomFactor(1);
    EXPECT_FLOAT_EQ(level->globalZoomFactor, 2.0f);
    EXPECT_FLOAT_EQ(zoomScaleX, 2.0f);
    EXPECT_FLOAT_EQ(worldScaleX, 24.0f);
    EXPECT_FLOAT_EQ(worldScaleY, -24.0f);
    for (int i = 0; i < 1000; ++i)
        TLevel::changeGlobalZoomFactor(1);
    EXPECT_FLOAT_EQ(level->globalZoomFactor, TLevel::MAXIMAL_ZOOM_FACTOR);
    // Goes through the control hook instead of the direct call, which shows that the hook is wired
    // to the same zoom.
    for (int i = 0; i < 1000; ++i)
        controlHooks().changeGlobalZoomFactor(-1);
    EXPECT_FLOAT_EQ(level->globalZoomFactor, TLevel::MINIMAL_ZOOM_FACTOR);
    // A step of 0 is a reset: it takes the factor from the minimum straight back to 1 rather than
    // leaving it alone.
    TLevel::changeGlobalZoomFactor(0);
    EXPECT_FLOAT_EQ(level->globalZoomFactor, 1.0f);
    EXPECT_FLOAT_EQ(ViewState::current().zoomScaleX, 1.0f);
}

TEST_F(LevelCamera, ZoomKeepsTheLevelPointAtTheScreenCentre) {
    main().ScrollTo(100, 50);
    // The centre (512, 384) shows level point (612, 434); at zoom 2 it must stay there.
    TLevel::changeGlobalZoomFactor(32);
    // The centre's level point is scaled by the new zoom, then half the screen is taken off: 1224
    // - 512 = 712 across and 868 - 384 = 484 down. Keeping the old scroll would make the picture
    // jump away from the centre.
    EXPECT_EQ(main().ScrollX, 612 * 2 - 512);
    EXPECT_EQ(main().ScrollY, 434 * 2 - 384);
}

TEST_F(LevelCamera, TheFreeCameraFollowsPlayerOnesDirectionKeys) {
    // Row 0 holds the bindings of player one, and the key numbers must match the ones pressed
    // below. TearDown clears the tables again.
    inputRight[0][kKeyColumn] = 39;
    inputDown[0][kKeyColumn] = 40;
    inputLeft[0][kKeyColumn] = 37;
    inputUp[0][kKeyColumn] = 38;
    main().ScrollTo(100, 100);
    platform::keyboard().press(39);
    platform::keyboard().press(40);
    TLevel::updateScrollPosition();
    // Each call moves the scroll 16 pixels along every held direction, so 100 becomes 116 on both
    // axes.
    EXPECT_EQ(main().ScrollX, 116);
    EXPECT_EQ(main().ScrollY, 116);
    platform::keyboard().release(39);
    platform::keyboard().release(40);
    platform::keyboard().press(37);
    platform::keyboard().press(38);
    // Only left and up are held now, so the single move made inside Update takes 116 back to 100.
    TLevel::Update(); // the free camera moves at the end of every step
    EXPECT_EQ(main().ScrollX, 100);
    EXPECT_EQ(main().ScrollY, 100);

    // The left and up keys are still held, so a camera that still moved would show 84 here instead
    // of 100.
    level->activePlayerCount = 1;
    TLevel::updateScrollPosition();
    EXPECT_EQ(main().ScrollX, 100) << "not while players play";
    level->activePlayerCount = 0;
    int editorScrolls = 0;
    // With the count back at 0 the free camera could move again, so it is the active editor alone
    // that diverts the call to editorScroll.
    levelHooks().editorActive = [] { return true; };
    levelHooks().editorScroll = [&] { ++editorScrolls; };
    TLevel::updateScrollPosition();
    EXPECT_EQ(editorScrolls, 1);
    EXPECT_EQ(main().ScrollX, 100) << "the editor scrolls instead";
}

TEST_F(LevelCamera, TheFreeCameraKeepsItsScrollWithinTheLevel) {
    // Both values lie outside the level on purpose: moveViewport pulls 5000 back to 3200 - 1024 =
    // 2176 and -40 up to 0.
    main().ScrollTo(5000, -40);
    TLevel::moveViewport(nullptr, 0, 0, 1024, 768);
    EXPECT_EQ(main().ScrollX, 3200 - 1024);
    EXPECT_EQ(main().ScrollY, 0);
    // The field is written directly, which leaves zoomScaleX untouched until moveViewport applies
    // it. At 0.25 the level is 800 pixels wide, so 800 - 1024 is negative and the lower limit of 0
    // must win over the upper one.
    level->globalZoomFactor = 0.25f;
    TLevel::moveViewport(nullptr, 0, 0, 1024, 768);
    EXPECT_FLOAT_EQ(zoomScaleX, 0.25f) << "cameras without a target use the global zoom";
    EXPECT_EQ(main().ScrollX, 0) << "the level is narrower than the view at this zoom";
}

TEST_F(LevelCamera, AViewFollowsItsTargetBetweenTheLastTwoSteps) {
    // Tween 0.5 lies halfway between the old and the current state: the centre goes from (90, -40)
    // and (100, -50) to (95, -45), and the zoom from 1 and 3 to 2, which makes 24 pixels a metre.
    auto ball = Probe::make("ball", {100, -50});
    ball->oldCenter = {90, -40};
    ball->oldZoomFactor = 1.0f;
    ball->currentZoomFactor = 3.0f;
    entityContext().stepTween = 0.5f;
    TLevel::moveViewport(ball.get(), 0, 0, 1024, 768);
    EXPECT_FLOAT_EQ(zoomScaleX, 2.0f);
    // View point (95, -45) m at zoom 2: (2280, 1080) px, centred.
    EXPECT_EQ(main().ScrollX, 2280 - 512);
    EXPECT_EQ(main().ScrollY, 1080 - 384);
    // 0 means that no limit changed the scroll on that axis: 1768 and 696 are well inside the
    // level at zoom 2.
    EXPECT_EQ(ball->_cameraViewX, 0);
    EXPECT_EQ(ball->_cameraViewY, 0);

    ball->oldCenter = ball->body->GetPosition();
    ball->oldZoomFactor = ball->currentZoomFactor = 1.0f;
    ball->body->SetTransform({265, -1}, 0);
    // The old centre has to move along with the body. The tween is still 0.5, so a stale one would
    // put the view halfway between the two places.
    ball->oldCenter = {265, -1};
    TLevel::moveViewport(ball.get(), 0, 0, 1024, 768);
    EXPECT_EQ(main().ScrollX, 3200 - 1024);
    EXPECT_EQ(main().ScrollY, 0);
    // The sign tells which limit held the view. 265 m is 3180 pixels, and 3180 - 512 = 2668
    // exceeds 2176, giving 1; 1 m down gives 12 - 384 = -372, below 0, giving -1.
    EXPECT_EQ(ball->_cameraViewX, 1);
    EXPECT_EQ(ball->_cameraViewY, -1);
}

TEST_F(LevelCamera, APointOfViewMayShiftTheViewAndPlayersKeepTheirScroll) {
    auto player = Probe::make("player", {100, -50});
    // The hook changes the view point in metres before it is scaled: (100, -50) becomes (110,
    // -55), which is (1320, 660) pixels.
    levelHooks().shiftView = [](TB2Object&, float& x, float& y) {
        x += 10;
        y -= 5;
    };
    std::vector<std::string> stored;
    // The target has to be in this list to count as a player, whose scroll is handed to
    // storeBackupScroll. The stored pair is the final scroll: 1320 - 512 = 808 and 660 - 384 =
    // 276.
    levelHooks().players = [&] { return std::vector<TB2Object*>{player.get()}; };
    levelHooks().storeBackupScroll = [&](TB2Object&, int x, int y) {
        stored.push_back(std::to_string(x) + "," + std::to_string(y));
    };
    TLevel::moveViewport(player.get(), 0, 0, 1024, 768);
    EXPECT_EQ(main().ScrollX, 1320 - 512);
    EXPECT_EQ(main().ScrollY, 660 - 384);
    EXPECT_EQ(stored, (std::vector<std::string>{"808,276"}));
}

TEST_F(LevelCamera, LayersScrollByTheirParallaxFactors) {
    main().ScrollTo(600, 300);
    TLevel::moveViewport(nullptr, 100, 50, 400, 300);
    // X = x + ScrollX = 700, Y = 350: back at 0.5, main at 1, front at 0.
    EXPECT_EQ(main().ScrollX, 600);
    // A layer's scroll is (x + ScrollX) * factor - x, so the viewport's own offset is not scaled:
    // 700 * 0.5 - 100 = 250. With factor 0 only the offset is left, which keeps the front layer
    // still on the screen.
    EXPECT_EQ(level->backgroundLayer->ScrollX, 350 - 100);
    EXPECT_EQ(level->backgroundLayer->ScrollY, 175 - 50);
    EXPECT_EQ(level->foregroundLayer->ScrollX, -100);
    EXPECT_EQ(level->foregroundLayer->ScrollY, -50);
    EXPECT_EQ(ViewState::current().scrollX, 600);
}

// The cameras drawn in a frame, seen through the debug panel's per-camera hook.
class LevelCameras : public LevelCamera {
  protected:
    // One entry per camera in drawing order, written as the target's name followed by
    // x,y,width,height.
    std::vector<std::string> cameras;
    std::vector<int> scrolls; ///< the main layer's scroll of each camera drawn
    // Keyed by raw pointer and owning nothing; the shared pointers below keep the entities alive.
    std::map<TB2Object*, std::string> names;
    std::vector<std::shared_ptr<Probe>> players;
    std::shared_ptr<Probe> ball;
    // The answer the inView hook gives for every entity, whatever its real position.
    bool ballInView = false;

    void SetUp() override {
        LevelCamera::SetUp();
        levelHooks().debuggerUpdate = [this](TB2Object* target, int x, int y, int w, int h) {
            cameras.push_back((target ? names[target] : std::string("free")) + " " + std::to_string(x) + "," +
                              std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h));
            // Read while the camera is being drawn, because the next camera moves the same main
            // layer to its own scroll.
            scrolls.push_back(level->mainLayer->ScrollX);
        };
    }

    // Builds the given number of players, 10 m apart from x = 20, and a ball, then answers the
    // level's questions about them through hooks. It finishes with refreshViewPort because the
    // split depends on those answers; a test that changes the player count or the split switch
    // must call that again before drawing.
    void play(int count) {
        for (int i = 0; i < count; ++i) {
            players.push_back(Probe::make("p", {20.0f + 10 * i, -20}));
            names[players.back().get()] = "player" + std::to_string(i + 1);
        }
        ball = Probe::make("ball", {50, -30});
        names[ball.get()] = "ball";
        LevelHooks& h = levelHooks();
        // The list is built afresh on each call, so a player removed from the vector is gone at
        // the next draw.
        h.players = [this] {
            std::vector<TB2Object*> list;
            for (auto& p : players)
                list.push_back(p.get());
            return list;
        };
        // Skips the six letters of "player" and reads the number after them. An entity without a
        // name would make substr throw.
        h.playerNumber = [this](TB2Object& p) { return std::stoi(names[&p].substr(6)); };
        // The count is copied, so it does not follow the vector; a test that removes a player has
        // to replace this hook too.
        h.activePlayers = [count] { return count; };
        h.golfBalls = [this] { return std::vector<TB2Object*>{ball.get()}; };
        h.inView = [this](TB2Object&) { return ballInView; };
        TLevel::refreshViewPort();
    }
};

TEST_F(LevelCameras, WithoutPlayersOneFreeCameraCoversTheScreen) {
    TLevel::draw();
    EXPECT_EQ(cameras, (std::vector<std::string>{"free 0,0,1024,768"}));
}

TEST_F(LevelCameras, TwoPlayersSideBySideAndTheBallAcrossTheLowerHalf) {
    play(2);
    TLevel::draw();
    // Each player gets half the width and half the height, 512 x 384, which leaves the whole lower
    // half to the ball.
    EXPECT_EQ(cameras, (std::vector<std::string>{"player1 0,0,512,384", "player2 512,0,512,384",
                                                 "ball 0,384,1024,384"}));
}

TEST_F(LevelCameras, ThreeAndFourPlayers) {
    play(4);
    TLevel::draw();
    // All four quarters are taken, so the ball gets a 320 x 240 inset in the middle: (1024 - 320)
    // / 2 = 352 and (768 - 240) / 2 = 264.
    EXPECT_EQ(cameras, (std::vector<std::string>{"player1 0,0,512,384", "player2 512,0,512,384",
                                                 "player3 0,384,512,384", "player4 512,384,512,384",
                                                 "ball 352,264,320,240"}));
    cameras.clear();
    players.pop_back();
    levelHooks().activePlayers = [] { return 3; };
    TLevel::refreshViewPort();
    TLevel::draw();
    // With three players the fourth quarter is free, and the ball fills it instead of using the
    // centred inset.
    EXPECT_EQ(cameras.back(), "ball 512,384,512,384");
}

TEST_F(LevelCameras, WithoutSplitScreenOnlyPlayerOneIsDrawn) {
    play(2);
    level->levelSplitScreen = 0;
    TLevel::refreshViewPort();
    TLevel::draw();
    // The ball's rectangle still follows the two-player layout, below player one's view and twice
    // as wide. As that view is now the whole screen, it begins at y = 768, under the bottom edge.
    EXPECT_EQ(cameras, (std::vector<std::string>{"player1 0,0,1024,768", "ball 0,768,2048,768"}));
}

TEST_F(LevelCameras, OnePlayerSeesTheInsetOnlyWhileTheBallIsOutOfView) {
    play(1);
    insetCameraWidth = 240;
    insetCameraHeight = 180;
    struct Case {
        const char* what;
        float playerX;  // metres: 200 in the middle of the level, 5 at its left edge
        bool ballInView;
        bool winBox;
        bool inset;
    };
    // Inset is the opposite of ballInView in every row; the player's position and the win box vary
    // around it to show that neither has a say.
    const Case cases[] = {
        {"middle, ball in view", 200, true, false, false},
        {"middle, ball out of view", 200, false, false, true},
        {"left edge, ball in view", 5, true, false, false},
        {"left edge, ball out of view", 5, false, false, true},
        {"left edge, ball out of view, win box", 5, false, true, true},
        {"left edge, ball in view, win box", 5, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        players[0]->body->SetTransform({c.playerX, -20}, 0);
        // Old and current centre are the same, so interpolation cannot shift the view away from
        // the case's position.
        players[0]->oldCenter = {c.playerX, -20};
        ballInView = c.ballInView;
        const bool winBox = c.winBox;
        levelHooks().winBoxVisible = [winBox] { return winBox; };
        cameras.clear();
        scrolls.clear();
        TLevel::draw();
        // front() on an empty vector is undefined, so the test has to stop here if nothing was
        // drawn.
        ASSERT_FALSE(cameras.empty());
        EXPECT_EQ(cameras.front(), "player1 0,0,1024,768");
        // 200 m is 2400 pixels, which gives a scroll of 1888; 5 m is 60 pixels, which would give
        // -452 and is held at 0.
        EXPECT_EQ(scrolls.front() > 0, c.playerX > 100) << "the player's view sits where the case says";
        if (c.inset) {
            ASSERT_EQ(cameras.size(), 2u);
            // The inset keeps 32 pixels from the left and bottom edges: 768 - 180 - 32 = 556.
            EXPECT_EQ(cameras.back(), "ball 32,556,240,180");
        } else {
            EXPECT_EQ(cameras.size(), 1u);
        }
    }
}

// Two cameras mean the players' alone. Each switch is put back before the next is tried, so that
// every check has just one reason for the missing ball.
TEST_F(LevelCameras, TheOptionTheLevelAndTheBallCanEachHideTheInset) {
    play(2);
    golfBallCamera = 0;
    TLevel::draw();
    EXPECT_EQ(cameras.size(), 2u);
    golfBallCamera = 1;
    level->levelGolfBallCameraMode = 0;
    cameras.clear();
    TLevel::draw();
    EXPECT_EQ(cameras.size(), 2u);
    level->levelGolfBallCameraMode = 1;
    ball->opacity.Set(0.0f);
    cameras.clear();
    TLevel::draw();
    EXPECT_EQ(cameras.size(), 2u);
}

// One camera drawn over the recording driver.
class CameraPasses : public LevelCamera {
  protected:
    std::unique_ptr<level_test::DrawingFixture> drawing;

    void SetUp() override {
        // The recording driver and the default tile sheet are in place before the base class loads
        // the level. The calls made while loading are dropped afterwards, so that draw counts
        // start at zero.
        drawing = std::make_unique<level_test::DrawingFixture>();
        TileImages::setDefaultSheet(drawing->sheet(TileImages::kSheetFrameCount));
        LevelCamera::SetUp();
        drawing->driver.calls.clear();
    }
    void TearDown() override {
        // Runs in the reverse order of SetUp: the level goes while the driver and sheet still
        // exist, and the default sheet is unset before the fixture that made it is destroyed.
        LevelCamera::TearDown();
        TileImages::setDefaultSheet(nullptr);
        drawing.reset();
    }

    /// Every sprite and particle hook writes into the journal, with the tiles drawn so far.
    void recordPasses() {
        LevelHooks& h = levelHooks();
        // Counts the frame draws at the moment a hook runs, particles included, which places each
        // sprite pass between the tile and particle layers.
        const auto tiles = [this] { return std::to_string(drawing->driver.named("FrameDraw").size()); };
        h.cullSprites = [this] { journal.push_back("cull sprites"); };
        h.drawSpriteLayer = [this, tiles](int n) {
            journal.push_back("sprites " + std::to_string(n) + " @" + tiles());
        };
        h.clearSpriteDrawList = [this] { journal.push_back("clear sprites"); };
        h.debuggerUpdate = [this](TB2Object*, int, int, int, int) { journal.push_back("debugger"); };
        h.drawMouseJoint = [this] { journal.push_back("mouse joint"); };
    }
};

TEST_F(CameraPasses, PassesRunInTheirFixedOrder) {
    auto probe = Probe::make("e", {10, -10});
    // One particle in each of the five particle layers, one frame draw each.
    const int quality = qualityRendering;
    qualityRendering = 1;
    TParticleSettings preset;
    preset.image = drawing->sheet(1, 8);
    // Long enough for the particles to outlive the update below.
    preset.lifeTime = 60000.0f;
    preset.alpha.startValue = preset.alpha.endValue = 1.0f;
    preset.xScale.startValue = preset.xScale.endValue = 1.0f;
    preset.yScale.startValue = preset.yScale.endValue = 1.0f;
    for (int layer = 0; layer < TParticle::layerCount; ++layer) {
        preset.layer = layer;
        ASSERT_NE(TParticle::SpawnParticle(preset, 200, 200), nullptr);
    }
    TParticle::updateAll();
    // From here on only the draws made by drawCamera are counted.
    drawing->driver.calls.clear();
    recordPasses();
    // Each tile layer shows 32 x 24 tiles in the 1024 x 768 view (the early column and row lie
    // outside the map); the frame draws counted at each sprite pass show where the tile layers
    // and the particle layers fall.
    TLevel::drawCamera(nullptr, 0, 0, 1024, 768);
    qualityRendering = quality;
    // A tile layer is 32 * 24 = 768 draws. Before sprites 1 come two tile layers and a particle,
    // 1537; sprites 2 and 3 each follow one more particle; before sprites 4 come the third tile
    // layer and a particle, 1539 + 768 + 1 = 2308. The fifth particle makes 2309.
    const std::vector<std::string> expected = {
        "e culled",        "cull sprites", "sprites 0 @0",    "sprites 1 @1537", "e drawn before",
        "sprites 2 @1538", "e drawn",      "sprites 3 @1539", "e drawn after",   "sprites 4 @2308",
        "clear sprites",   "debugger",     "mouse joint",
    };
    EXPECT_EQ(takeJournal(), expected);
    EXPECT_EQ(drawing->driver.named("FrameDraw").size(), 2309u)
        << "the last particle layer after the sprites";
    EXPECT_EQ(TParticle::drawListSize(0, false), 0) << "the particle draw lists are emptied";
}

TEST_F(CameraPasses, ObjectsAreLeftOutWhenTheEditorHidesThem) {
    auto probe = Probe::make("e", {10, -10});
    recordPasses();
    EXPECT_EQ(objectVisibility, 1) << "entities are shown until the editor hides them";
    levelHooks().editorActive = [] { return true; };
    objectVisibility = 0;
    TLevel::drawCamera(nullptr, 0, 0, 1024, 768);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"debugger", "mouse joint"}));
    EXPECT_EQ(drawing->driver.named("FrameDraw").size(), 3u * 768u) << "the tiles are drawn all the same";
    objectVisibility = 1;
    TLevel::drawCamera(nullptr, 0, 0, 1024, 768);
    // 13 is the full list of passes spelled out in PassesRunInTheirFixedOrder.
    EXPECT_EQ(takeJournal().size(), 13u);
    // Outside the editor the switch does not count.
    levelHooks().editorActive = [] { return false; };
    objectVisibility = 0;
    TLevel::drawCamera(nullptr, 0, 0, 1024, 768);
    objectVisibility = 1;
    EXPECT_EQ(takeJournal().size(), 13u);
}

TEST_F(CameraPasses, HiddenAndTransparentLayersAreSkipped) {
    mgLayerVisible = 0;
    // The fourth value is the alpha: at 0 the layer is skipped altogether, not drawn invisibly.
    // With the main layer switched off as well, only the back layer's 768 tiles are left.
    level->foregroundLayer->Color.Set(255, 255, 255, 0.0f, 3);
    TLevel::drawCamera(nullptr, 0, 0, 1024, 768);
    mgLayerVisible = 1;
    EXPECT_EQ(drawing->driver.named("FrameDraw").size(), 768u);
}

TEST_F(CameraPasses, EachTileLayerIsDrawnOnlyWhileItsSwitchIsOn) {
    for (int* shown : {&bgLayerVisible, &mgLayerVisible, &fgLayerVisible}) {
        drawing->driver.calls.clear();
        *shown = 0;
        TLevel::drawCamera(nullptr, 0, 0, 1024, 768);
        *shown = 1;
        // Two of the three layers remain. Each switch is turned on again before the next round, so
        // the loss never adds up.
        EXPECT_EQ(drawing->driver.named("FrameDraw").size(), 2u * 768u);
    }
}

TEST_F(CameraPasses, LayerStateFollowsDebugDrawingAndQuality) {
    LayerColor colour;
    colour.Set(10, 20, 30, 0.8f, 4);
    qualityRendering = 1;
    TLevel::setLayerState(colour);
    EXPECT_EQ(platform::getBlend(), 4);
    EXPECT_FLOAT_EQ(platform::getAlpha(), 0.8f);
    // Low quality replaces the layer's own blend mode with the mask blend.
    qualityRendering = 0;
    TLevel::setLayerState(colour);
    EXPECT_EQ(platform::getBlend(), platform::MASKBLEND);
    // Quality is still 0 here, so the alpha blend shows that debug drawing takes precedence over
    // it. Blend and alpha are overridden, while the layer's colour stays.
    entityContext().debugDrawActive = true;
    TLevel::setLayerState(colour);
    EXPECT_EQ(platform::getBlend(), platform::ALPHABLEND);
    EXPECT_FLOAT_EQ(platform::getAlpha(), 0.35f);
    int r = 0, g = 0, b = 0;
    platform::getColor(r, g, b);
    EXPECT_EQ(r, 10);
    qualityRendering = 1;

    int worldsDrawn = 0;
    levelHooks().drawDebugWorld = [&](b2World&) {
        ++worldsDrawn;
        // Checked inside the hook, because blend and alpha only have to hold while the world is
        // being drawn.
        EXPECT_EQ(platform::getBlend(), platform::LIGHTBLEND);
        EXPECT_FLOAT_EQ(platform::getAlpha(), 0.3f);
    };
    TLevel::drawCamera(nullptr, 0, 0, 1024, 768);
    EXPECT_EQ(worldsDrawn, 1);
}

TEST_F(CameraPasses, ACameraSetsItsViewportDrawsItsFrameAndPutsTheStateBack) {
    // Unusual values, so that a camera resetting to defaults instead of restoring the caller's
    // state would be noticed. The colour is checked by its sum, 1 + 2 + 3 = 6.
    platform::setOrigin(7, 9);
    platform::setColor(1, 2, 3);
    TLevel::drawCamera(nullptr, 512, 384, 512, 384);
    const auto viewports = drawing->driver.named("SetViewport");
    ASSERT_GE(viewports.size(), 2u);
    EXPECT_EQ(viewports.front().args, (std::vector<float>{512, 384, 512, 384}));
    EXPECT_EQ(viewports.back().args, (std::vector<float>{0, 0, 1024, 768}));
    const auto lines = drawing->driver.named("DrawLine");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].args, (std::vector<float>{0, 0, 512, 0, 512, 384})) << "the top edge";
    float x = 0, y = 0;
    platform::getOrigin(x, y);
    EXPECT_FLOAT_EQ(x, 7);
    EXPECT_FLOAT_EQ(y, 9);
    int r = 0, g = 0, b = 0;
    platform::getColor(r, g, b);
    EXPECT_EQ(r + g + b, 6);
    EXPECT_FLOAT_EQ(platform::getLineWidth(), 1.0f);
}

TEST_F(CameraPasses, ContactPointsAreDrawnByTheirState) {
    auto a = Probe::make("a", {10, -10});
    auto b = Probe::make("b", {11.5f, -10}, false);
    // A step has to run first, as it fills the contact buffer that drawCollisionPoint reads. The
    // two probes are 1.5 m apart, close enough to touch.
    TLevel::Update();
    std::vector<float> sizes;
    levelHooks().drawPoint = [&](const b2Vec2&, float size, int r, int g, int) {
        sizes.push_back(size);
        // Red and green alone tell the accepted colours apart; blue is not looked at.
        EXPECT_TRUE((r == 76 && g == 242) || (r == 242 && g == 76) || (r == 76 && g == 76));
    };
    TLevel::drawCollisionPoint();
    EXPECT_TRUE(sizes.empty()) << "only with the contact points switch";
    level->physicsSettings.drawContactPoints = 1;
    TLevel::drawCollisionPoint();
    EXPECT_EQ(static_cast<int>(sizes.size()), TLevel::mainWorld()->contactBuffer().contactCount);
    EXPECT_FALSE(sizes.empty());
}

TEST_F(CameraPasses, CompassIndicatorsPointAtObjectsOutOfViewHeldInsideIt) {
    auto player = Probe::make("player", {20, -20});
    auto ball = Probe::make("ball", {200, -20});
    auto hole = Probe::make("hole", {20, -120});
    auto skin = drawing->sheet(1, 32);
    LevelHooks& h = levelHooks();
    h.golfBalls = [&] { return std::vector<TB2Object*>{ball.get()}; };
    h.golfHoles = [&] { return std::vector<TB2Object*>{hole.get()}; };
    h.inView = [](TB2Object&) { return false; };
    h.compassSkin = [&](TB2Object&) { return LevelHooks::CompassSkin{skin.get(), 0}; };
    TCS::SetViewportCulling(0, 0, 1024, 768);
    main().ScrollTo(0, 0);
    TLevel::drawCompass(player.get());
    const auto draws = drawing->takeDraws();
    ASSERT_EQ(draws.size(), 2u);
    // The ball lies far right: held at the right edge, turned to 0 degrees; the hole below: 90.
    EXPECT_FLOAT_EQ(draws[0].x, 1024 - 16);
    EXPECT_FLOAT_EQ(draws[0].y, 240);
    EXPECT_NEAR(draws[0].rotationDeg(), 0, 0.01);
    EXPECT_FLOAT_EQ(draws[1].x, 240);
    EXPECT_FLOAT_EQ(draws[1].y, 768 - 16);
    EXPECT_NEAR(draws[1].rotationDeg(), 90, 0.01);
    // Despite its name the switch also hides the hole's indicator: no draw is left at all.
    golfBallCompass = 0;
    TLevel::drawCompass(player.get());
    EXPECT_TRUE(drawing->takeDraws().empty());
}

// Picking: eleven circles over one point, their order as the world's query returns them.
class Picking : public LevelCamera {
  protected:
    std::vector<std::shared_ptr<Probe>> stack;
    std::vector<TB2Object*> order;

    void SetUp() override {
        LevelCamera::SetUp();
        ViewState::current().originX = 0;
        ViewState::current().originY = 0;
        for (int i = 0; i < 11; ++i) {
            auto p = Probe::make("c" + std::to_string(i), {10, -10}, false, 1.0f);
            // Nothing can be picked at first, so each test opens up just the shapes it names.
            p->unSelectable = 1;
            stack.push_back(p);
        }
        // The order the query gives for the picked point.
        struct Collect : b2QueryCallback {
            std::vector<TB2Object*>* out;
            bool ReportFixture(b2Fixture* f) override {
                // Bodies whose owner is not a TB2Object give null and are left out of the order.
                if (auto* e = dynamic_cast<TB2Object*>(BodyOwner::entityOf(f->GetBody()))) out->push_back(e);
                // True keeps the query going; false would end it after the first shape.
                return true;
            }
        } collect;
        collect.out = &order;
        b2AABB box;
        box.lowerBound = {10 - 0.001f, -10 - 0.001f};
        box.upperBound = {10 + 0.001f, -10 + 0.001f};
        // The order comes from the world's broad phase and need not match creation, so it is asked
        // for instead of assumed.
        TLevel::mainWorld()->world().QueryAABB(&collect, box);
    }
};

TEST_F(Picking, OnlyTheFirstTenShapesAreConsidered) {
    ASSERT_EQ(order.size(), 11u);
    // At 12 pixels a metre, screen point (120, 120) is (10, -10) m, the common centre of all
    // circles.
    EXPECT_EQ(TLevel::selectScreenObject(120, 120, 0), nullptr) << "nothing selectable";
    order[10]->unSelectable = 0;
    EXPECT_EQ(TLevel::selectScreenObject(120, 120, 0), nullptr) << "the eleventh shape is not looked at";
    // Index 9 is the tenth shape, the last one considered.
    order[9]->unSelectable = 0;
    EXPECT_EQ(TLevel::selectScreenObject(120, 120, 0), order[9]);
    order[3]->unSelectable = 0;
    EXPECT_EQ(TLevel::selectScreenObject(120, 120, 0), order[3]) << "the first selectable one";
}

TEST_F(Picking, OnlySpecialObjectsWhenAsked) {
    order[2]->unSelectable = 0;
    order[5]->unSelectable = 0;
    order[5]->OType = OTYPE_LEVEL_BOX;
    // order[2] comes earlier and is selectable, but it is passed over because the last argument
    // limits picking to special objects.
    EXPECT_EQ(TLevel::selectScreenObject(120, 120, 1), order[5]);
    EXPECT_EQ(TLevel::selectScreenObject(120, 120, 0), order[2]);
    order[5]->OType = OTYPE_DIALOG_BOX;
    EXPECT_TRUE(TLevel::isSpecialObject(order[5]));
    EXPECT_FALSE(TLevel::isSpecialObject(order[2]));
}

TEST_F(Picking, ThePointMustLieInsideTheShape) {
    for (auto& p : stack)
        p->unSelectable = 0;
    // (10.9, -10.9) m lies in every circle's box but outside the circles of radius 1.
    EXPECT_EQ(TLevel::selectScreenObject(131, 131, 0), nullptr);
    // 126 pixels is 10.5 m, about 0.71 m from the centre and inside the circle; 131 pixels is
    // about 10.92 m, roughly 1.3 m away.
    EXPECT_NE(TLevel::selectScreenObject(126, 126, 0), nullptr);
    // With the drawing origin and zoom of a camera.
    ViewState::current().originX = -100;
    TLevel::setZoomFactor(2.0f);
    // The origin is taken off before the zoomed scale of 24 is applied: (140 + 100) / 24 = 10 and
    // 240 / 24 = 10, the centre again.
    EXPECT_NE(TLevel::selectScreenObject(140, 240, 0), nullptr);
}

} // namespace
