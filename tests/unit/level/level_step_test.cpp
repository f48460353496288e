// The level step on a real world with an injected clock: pause and single step, contacts before
// updates, particles every second step, destruction after the step, the level timer's three
// modes, the results, the choice of players, the ball respawn and the cursor.

#include "level_test_support.hpp"

#include "entities/particles/particle.hpp"
#include "platform/clock.hpp"
#include "platform/gfx/image.hpp"
#include "shell/gui/gui_cursor.hpp"
#include "shell/physics/joint_destructor.hpp"

#include <box2d/b2_revolute_joint.h>

#include <algorithm>
#include <map>

namespace {

using level_test::LevelTest;
using level_test::Probe;

// Steps a loaded level by hand and checks what one TLevel::Update does, and in which order. Time
// comes from a manual clock, so tweens and particles move on when a test changes the clock and
// then updates them. TLevel::Update runs the level step, while TTween::UpdateAll is called
// separately to move the level timer. Players, balls, the win box and the debug panel are replaced
// by hooks that answer from local variables and record their calls.
class LevelStep : public LevelTest {
  protected:
    // Starts at 0 ms and stands still until a test calls set or advance, so elapsed times are
    // exact.
    platform::ManualClock clock{0};

    // The base class prepares the level first. Then a field of 40 by 20 tiles is loaded and the
    // journal emptied, so that tests see just their own entries.
    void SetUp() override {
        LevelTest::SetUp();
        writeLevel("Field", {40, 20, 1, 1});
        load("Field");
        takeJournal();
    }

    // Counts the boundary body of the world too, so the number is one more than that of the probes
    // with bodies.
    static int bodies() { return TLevel::mainWorld()->world().GetBodyCount(); }

    /// A one-minute time limit (or the time attack) started at 0 ms and counted for `ms`.
    void startTimer(bool limit, int ms) {
        // Starts from default parameters, so nothing set by an earlier call carries over. Exactly
        // one of the two time modes is then switched on.
        menuLevelParameters() = LevelParameters{};
        menuLevelParameters().timeLimit = limit ? 1 : 0;
        menuLevelParameters().timeAttack = limit ? 0 : 1;
        menuLevelParameters().timeMinute = 1;
        menuLevelParameters().timeSecond = 0;
        // The clock goes back to 0 before the start, because the fixture may already have counted
        // time in an earlier round of a loop.
        clock.set(0);
        TLevel::resetTimer();
        level->levelTimer->Start();
        // This update at 0 ms starts the count and the next one moves it to `ms`. After 2000 ms
        // the limit of 60000 shows 58000 and the time attack shows 2000.
        TTween::UpdateAll();
        clock.set(ms);
        TTween::UpdateAll();
    }
};

TEST_F(LevelStep, PauseHoldsTheWorldAndASingleStepMovesItOnceWithoutUpdates) {
    auto ball = Probe::make("ball", {10, -10});
    // At 6 units per second one step of 1/60 s moves the ball by 0.1.
    ball->body->SetLinearVelocity({6, 0});
    TSettings& settings = level->physicsSettings;

    settings.pause = 1;
    TLevel::Update();
    EXPECT_FLOAT_EQ(ball->body->GetPosition().x, 10.0f);

    settings.singleStep = 1;
    TLevel::Update();
    EXPECT_NEAR(ball->body->GetPosition().x, 10.1f, 1e-4) << "one step of 1/60 s";
    // The request is used up by the one step it allows, so the next update holds the ball again.
    EXPECT_EQ(settings.singleStep, 0);
    EXPECT_EQ(ball->updates, 0) << "the game is still paused";

    TLevel::Update();
    EXPECT_NEAR(ball->body->GetPosition().x, 10.1f, 1e-4);

    settings.pause = 0;
    TLevel::Update();
    // The ball kept its velocity through the pause and adds its usual 0.1 in this step.
    EXPECT_NEAR(ball->body->GetPosition().x, 10.2f, 1e-4);
    EXPECT_EQ(ball->updates, 1);
}

TEST_F(LevelStep, AStepRateOfZeroFreezesThePhysicsButNotTheEntities) {
    auto ball = Probe::make("ball", {10, -10});
    ball->body->SetLinearVelocity({6, 0});
    // A rate of 0 stands for a time step of zero, not for a division by it. Unlike pause, it lets
    // the entities update.
    level->physicsSettings.hz = 0;
    TLevel::Update();
    EXPECT_FLOAT_EQ(ball->body->GetPosition().x, 10.0f);
    EXPECT_EQ(ball->updates, 1);
}

TEST_F(LevelStep, ContactsAreDeliveredBeforeTheEntitiesUpdateAndNotWhilePaused) {
    auto a = Probe::make("a", {10, -10});
    auto b = Probe::make("b", {11.5f, -10}, false);
    TLevel::Update();
    const auto steps = takeJournal();
    // Splits the journal at the first entity update; contacts have to lie before this point. The
    // ASSERT below guards against an empty search range, which would pass without checking
    // anything.
    const auto firstUpdate = std::find(steps.begin(), steps.end(), "a update");
    ASSERT_NE(firstUpdate, steps.end());
    // Both partners of the touching pair are told about the contact.
    EXPECT_GT(a->contacts, 0);
    EXPECT_GT(b->contacts, 0);
    EXPECT_TRUE(std::none_of(firstUpdate, steps.end(), [](const std::string& s) {
        return s.find("contact") != std::string::npos;
    })) << "every contact before the first update";
    // The buffer still holds the contacts after the step has delivered them.
    EXPECT_GT(TLevel::mainWorld()->contactBuffer().contactCount, 0);

    level->physicsSettings.pause = 1;
    TLevel::Update();
    EXPECT_TRUE(takeJournal().empty());
}

TEST_F(LevelStep, ParticlesAdvanceOnEverySecondStepPausedOrNot) {
    // The quality is a global shared with other tests, so it is saved here and put back after the
    // loop.
    const int quality = qualityRendering;
    qualityRendering = 1;
    // A particle of 100 ms leaves the pool's live list at the first particle update after that.
    TParticleSettings preset;
    preset.image =
        std::make_shared<platform::Image>(std::vector<platform::Pixmap>{platform::Pixmap(4, 4)}, 0);
    preset.lifeTime = 100.0f;
    // Without variance the particle lives exactly 100 ms, which keeps the live counts predictable.
    preset.lifeTimeVariance = 0.0f;
    std::vector<int> live;
    for (int step = 1; step <= 6; ++step) {
        if (step % 2 == 0) {
            // Spawned on the even steps, and then aged by 1000 ms before the level updates. It has
            // outlived its 100 ms by then and still counts as live, because that step does not
            // update particles.
            ASSERT_NE(TParticle::SpawnParticle(preset, 100, 100), nullptr);
            clock.advance(1000);
        }
        // Pause begins at step 3, so both kinds of step are seen paused as well.
        level->physicsSettings.pause = step >= 3 ? 1 : 0;
        TLevel::Update();
        live.push_back(TParticle::liveCount());
    }
    qualityRendering = quality;
    // Updated on steps 1, 3 and 5 only, paused or not.
    EXPECT_EQ(live, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST_F(LevelStep, BodiesAndJointsQueuedDuringTheStepGoAfterIt) {
    auto doomed = Probe::make("doomed", {20, -10});
    auto other = Probe::make("other", {24, -10});
    b2RevoluteJointDef def;
    def.Initialize(doomed->body, other->body, {22, -10});
    b2Joint* joint = TLevel::mainWorld()->world().CreateJoint(&def);
    auto killer = Probe::make("killer", {5, -5});
    // Queues the joint and the body in the middle of the entity updates. Box2D destroys a body's
    // joints along with it, so the queued joint pointer stays valid only as long as both of its
    // bodies exist.
    killer->onUpdate = [&](Probe&) {
        TJointDestructor::Add(joint);
        doomed->Remove();
    };
    // Four bodies: the three probes and the boundary.
    const int before = bodies();
    // This hook is called after the entity updates and before the destroyers, which makes it the
    // place to see that nothing has gone yet.
    levelHooks().refreshTimerGUI = [&] {
        EXPECT_EQ(bodies(), before) << "still there after the entity updates";
        EXPECT_EQ(TLevel::mainWorld()->world().GetJointCount(), 1);
    };
    TLevel::Update();
    EXPECT_EQ(bodies(), before - 1);
    EXPECT_EQ(TLevel::mainWorld()->world().GetJointCount(), 0);
    // The other probe and the killer are left.
    EXPECT_EQ(TB2Object::Count(), 2);
}

TEST_F(LevelStep, TheDebugDrawSwitchesArePassedAsOneSum) {
    // A start value that no expected sum equals, so the 0 below shows that the hook was really
    // called.
    unsigned flags = 99;
    levelHooks().setDebugDrawFlags = [&](unsigned f) { flags = f; };
    TLevel::Update();
    EXPECT_EQ(flags, 0u);
    level->physicsSettings.drawShapes = 1;
    level->physicsSettings.drawAABBs = 1;
    level->physicsSettings.drawCOMs = 1;
    level->physicsSettings.drawContactPoints = 1; // drawn by the level itself, not in the sum
    TLevel::Update();
    // Shapes add 1, bounding boxes 8 and centres of mass 64, which makes 73.
    EXPECT_EQ(flags, 1u + 8u + 64u);
    // Whether anything is drawn faint is the debug panel's flag, which also counts contact
    // points and details: the step leaves it alone.
    EXPECT_FALSE(entityContext().debugDrawActive);
}

TEST_F(LevelStep, TheTimerIsSetUpFromTheMenusTimeMode) {
    struct Case {
        const char* mode;
        // The menu fields for the case. With attack and limit both set, the attack wins.
        int attack, limit, minutes, seconds;
        // Start and end value in milliseconds. A limit of 1:30 runs from 90000 down to 0, while
        // the attack runs from 0 up to 60000000 and ignores the minutes and seconds.
        float begin, finish;
        double duration;
        // TWEEN_IDLE is ready to be started. Without a time mode the timer is stopped and has no
        // method to call at its end.
        int state;
        const char* endMethod;
    };
    const Case cases[] = {
        {"time attack", 1, 0, 2, 30, 0.0f, 60000000.0f, 60000000.0, TWEEN_IDLE, "gameOver"},
        {"attack first", 1, 1, 2, 30, 0.0f, 60000000.0f, 60000000.0, TWEEN_IDLE, "gameOver"},
        {"time limit", 0, 1, 1, 30, 90000.0f, 0.0f, 90000.0, TWEEN_IDLE, "gameOver"},
        {"unlimited", 0, 0, 1, 30, 0.0f, 0.0f, 0.0, TWEEN_STOPPED, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        LevelParameters& menu = menuLevelParameters();
        menu.timeAttack = c.attack;
        menu.timeLimit = c.limit;
        menu.timeMinute = c.minutes;
        menu.timeSecond = c.seconds;
        TLevel::resetTimer();
        const TTween& timer = *level->levelTimer;
        EXPECT_FLOAT_EQ(timer.begin, c.begin);
        EXPECT_FLOAT_EQ(timer.finish, c.finish);
        EXPECT_DOUBLE_EQ(timer.duration, c.duration);
        EXPECT_EQ(timer.State, c.state);
        EXPECT_EQ(timer.invokeFuncs[2], c.endMethod);
        EXPECT_EQ(timer.tweenType, TWEEN_PROGRESSIVE);
        // The timer writes to no property of an object; its value is read with getCurrentValue.
        EXPECT_TRUE(timer.properties.empty());
    }
}

TEST_F(LevelStep, ATimedLevelIsLostWhenItsTimerRunsOut) {
    std::vector<int> shown;
    levelHooks().showWinBox = [&](int winner) {
        shown.push_back(winner);
        // Returning 1 tells the level that the box was opened by this result.
        return 1;
    };
    menuLevelParameters().timeLimit = 1;
    menuLevelParameters().timeMinute = 0;
    menuLevelParameters().timeSecond = 2;
    TLevel::resetTimer();
    level->levelTimer->Start(); // the end of the fade-in
    // The first update after Start, still at 0 ms, so the two seconds count from there.
    TTween::UpdateAll();
    clock.set(1000);
    TTween::UpdateAll();
    EXPECT_TRUE(shown.empty());
    EXPECT_FLOAT_EQ(level->levelTimer->getCurrentValue(), 1000.0f) << "counts down";
    // Past the 2000 ms limit, so the timer's end method runs gameOver, which asks for the box with
    // winner 0.
    clock.set(2100);
    TTween::UpdateAll();
    EXPECT_EQ(shown, (std::vector<int>{0}));

    // A limit of 0:00 ends as soon as it plays.
    menuLevelParameters().timeSecond = 0;
    TLevel::resetTimer();
    level->levelTimer->Start();
    TTween::UpdateAll();
    // The clock stands still here: a duration of 0 is over at the first update, and a second 0 is
    // recorded.
    EXPECT_EQ(shown, (std::vector<int>{0, 0}));
}

TEST_F(LevelStep, TheTimerHoldsWhileTheGameIsPaused) {
    menuLevelParameters().timeAttack = 1;
    TLevel::resetTimer();
    level->levelTimer->Start();
    TTween::UpdateAll();
    clock.set(500);
    TTween::UpdateAll();
    ASSERT_EQ(level->levelTimer->GetStatut(), TWEEN_PLAYING);
    level->physicsSettings.pause = 1;
    TLevel::Update();
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_PAUSED);
    // These 4500 ms pass while the timer is held and must not show in its value.
    clock.set(5000);
    TLevel::Update();
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_PAUSED);
    level->physicsSettings.pause = 0;
    TLevel::Update();
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_PLAYING);
    clock.set(5100);
    TTween::UpdateAll();
    // 500 ms before the pause and 100 ms after it give 600.
    EXPECT_NEAR(level->levelTimer->getCurrentValue(), 600.0f, 1.0f) << "the pause did not count";
}

TEST_F(LevelStep, PauseAfterAResultLeavesTheStoppedTimerStopped) {
    // The answer 1 lets each result stop the timer, which is the state this test needs.
    levelHooks().showWinBox = [](int) { return 1; };
    // A win and a game over, each in the time limit and the time attack.
    for (const bool win : {true, false}) {
        for (const bool limit : {true, false}) {
            SCOPED_TRACE(std::string(win ? "win" : "game over") + (limit ? ", time limit" : ", time attack"));
            startTimer(limit, 1000);
            if (win)
                TLevel::gameWin(1);
            else
                TLevel::gameOver();
            ASSERT_EQ(level->levelTimer->GetStatut(), TWEEN_STOPPED);
            // The value at the result, which has to stay on show whatever happens to pause
            // afterwards.
            const float shown = level->levelTimer->getCurrentValue();
            // The first press pauses and the second resumes. Resuming is the delicate part: it
            // must restart a timer held by pause, but not one stopped by a result.
            for (int press = 0; press < 2; ++press) {
                TLevel::switchPause();
                TLevel::Update();
                clock.advance(3000);
                TTween::UpdateAll();
                TLevel::Update();
                EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_STOPPED) << "after pause press " << press + 1;
            }
            EXPECT_FLOAT_EQ(level->levelTimer->getCurrentValue(), shown);
            EXPECT_EQ(level->physicsSettings.pause, 0);
        }
    }
}

TEST_F(LevelStep, TheTimerHoldsWhileTheMenuIsOpen) {
    bool menu = false;
    // Reads the local variable by reference, so changing `menu` opens or closes the menu for the
    // next step.
    controlHooks().menuWindowVisible = [&menu] { return menu; };
    for (const bool limit : {true, false}) {
        SCOPED_TRACE(limit ? "time limit" : "time attack");
        startTimer(limit, 2000);
        TLevel::Update();
        // One minute less two seconds leaves 58000 for the limit; the attack has counted up to
        // 2000.
        EXPECT_FLOAT_EQ(level->levelTimer->getCurrentValue(), limit ? 58000.0f : 2000.0f);
        // The menu opens during a step: the level holds the timer at that step's end.
        menu = true;
        TLevel::Update();
        // Read after the step that holds the timer, so it is the value that has to stay.
        const float before = level->levelTimer->getCurrentValue();
        // Six seconds of steps with the menu open.
        for (int i = 0; i < 360; ++i) {
            // 360 steps of 17 ms make 6120 ms, far more than the rounding the checks allow.
            clock.advance(17);
            TTween::UpdateAll();
            TLevel::Update();
        }
        EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_PAUSED);
        EXPECT_FLOAT_EQ(level->levelTimer->getCurrentValue(), before) << "the menu did not count";
        menu = false;
        // The step that finds the menu closed lets the timer go on; closing the menu does not do
        // it by itself.
        TLevel::Update();
        EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_PLAYING);
        clock.advance(1000);
        TTween::UpdateAll();
        EXPECT_NEAR(level->levelTimer->getCurrentValue(), before + (limit ? -1000.0f : 1000.0f), 1.0f);
    }
}

TEST_F(LevelStep, OnlyTheResultThatOpensTheWinBoxStopsTheTimer) {
    std::vector<int> shown;
    // Stands for a box that opens once: the first result gets 1 and later ones get 0.
    bool visible = false;
    levelHooks().showWinBox = [&](int winner) {
        shown.push_back(winner);
        if (visible) return 0;
        visible = true;
        return 1;
    };
    menuLevelParameters().timeAttack = 1;
    TLevel::resetTimer();
    level->levelTimer->Start();
    TTween::UpdateAll();
    TLevel::gameWin(3);
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_STOPPED);
    // Started again so that gameOver has a running timer it could stop.
    level->levelTimer->Start();
    TTween::UpdateAll();
    TLevel::gameOver();
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_PLAYING) << "the box already shows the first result";
    // Both results ask for the box, so the answer of the box decides about the timer and not
    // whether it was asked.
    EXPECT_EQ(shown, (std::vector<int>{3, 0}));
}

// Four players with numbers 1 to 4; `bodies` says which of them have a body.
class PlayerChoice : public LevelStep {
  protected:
    std::vector<std::shared_ptr<Probe>> players;
    // The keys are plain pointers; the list of players above keeps the objects alive for them.
    std::map<TB2Object*, int> numbers;
    // What the teamTable hook answers, one entry per player, where 0 means no team.
    std::array<int, 4> teams{};
    std::vector<std::string> actions;
    // Tables written by the level. They are collected here and not copied to `teams`, so a write
    // does not change what the level reads next.
    std::vector<std::array<int, 4>> tablesWritten;

    // Makes the four probes, three units apart from x = 5, and installs the hooks that describe
    // them to the level.
    void makePlayers(const std::array<bool, 4>& withBody) {
        for (int i = 0; i < 4; ++i) {
            auto p = Probe::make("p" + std::to_string(i + 1), {5.0f + 3 * i, -5}, true, 1.0f, withBody[i]);
            numbers[p.get()] = i + 1;
            players.push_back(p);
        }
        LevelHooks& h = levelHooks();
        h.players = [this] {
            std::vector<TB2Object*> list;
            for (auto& p : players)
                list.push_back(p.get());
            return list;
        };
        h.playerNumber = [this](TB2Object& p) { return numbers[&p]; };
        // Records the request without giving the player a body. The same players therefore have
        // bodies in all the cases that follow.
        h.respawnPlayer = [this](TB2Object& p) {
            actions.push_back("respawn " + std::to_string(numbers[&p]));
        };
        h.disablePlayer = [this](TB2Object& p) {
            actions.push_back("disable " + std::to_string(numbers[&p]));
        };
        h.teamTable = [this] { return teams; };
        h.setTeamTable = [this](const std::array<int, 4>& t) { tablesWritten.push_back(t); };
    }
};

TEST_F(PlayerChoice, TheNumberChoosesWhoIsRespawnedAndWhoIsDisabled) {
    struct Case {
        // -1 follows the team table: player 3 has a body but no team and is disabled, player 4 has
        // a team but no body and is respawned. From 0 up the number is a count of players, and the
        // table no longer matters: with 2, player 3 is disabled despite team 3. A count of 9 acts
        // like 4.
        int n;
        std::array<int, 4> teams;
        std::vector<std::string> actions;
    };
    // Players 1 and 3 have bodies, 2 and 4 have none.
    const Case cases[] = {
        {-1, {1, 0, 0, 2}, {"disable 3", "respawn 4"}},
        {0, {1, 2, 3, 4}, {"disable 1", "disable 3"}},
        {1, {0, 0, 0, 0}, {"disable 3"}},
        {2, {0, 0, 3, 0}, {"respawn 2", "disable 3"}},
        {4, {0, 0, 0, 0}, {"respawn 2", "respawn 4"}},
        {9, {0, 0, 0, 0}, {"respawn 2", "respawn 4"}},
    };
    makePlayers({true, false, true, false});
    for (const Case& c : cases) {
        SCOPED_TRACE("switchPlayer " + std::to_string(c.n));
        // Both are set anew for each case, since the table and the recorded actions belong to the
        // fixture.
        teams = c.teams;
        actions.clear();
        TLevel::switchPlayer(c.n);
        EXPECT_EQ(actions, c.actions);
    }
}

TEST_F(PlayerChoice, ACountWritesTheTableOfTeams) {
    makePlayers({false, false, false, false});
    teams = {0, 0, 3, 0};
    TLevel::switchPlayer(2);
    ASSERT_EQ(tablesWritten.size(), 1u);
    // Players within the count who had no team get their own number, here 1 and 2. Player 3 lies
    // beyond the count of 2 and loses team 3.
    EXPECT_EQ(tablesWritten[0], (std::array<int, 4>{1, 2, 0, 0}));
    teams = {2, 0, 1, 4};
    TLevel::switchPlayer(4);
    // Teams already chosen are kept. Just player 2 had 0 and gets 2, even though player 1 is in
    // that team too.
    EXPECT_EQ(tablesWritten.back(), (std::array<int, 4>{2, 2, 1, 4}));
    TLevel::switchPlayer(-1);
    EXPECT_EQ(tablesWritten.size(), 2u) << "only counts write it";
}

TEST_F(PlayerChoice, CursorAndCameraLayoutAreRefreshedWhateverTheNumber) {
    int active = 0;
    std::vector<int> pads;
    levelHooks().activePlayers = [&] { return active; };
    levelHooks().showParInterface = [&](int n) { pads.push_back(n); };
    TLevel::switchPlayer(-1); // no player list at all
    // With no active players the cursor is the plain one.
    EXPECT_EQ(GuiCursor::imageName(), "ToolBarLook/MouseMove");
    makePlayers({true, true, false, false});
    active = 2;
    // 5 is above the number of players and still refreshes the cursor and the layout.
    TLevel::switchPlayer(5);
    EXPECT_EQ(GuiCursor::imageName(), "AquaLook/MouseTarget");
    // The interface is told the number of active players, 0 and then 2, not the number passed to
    // switchPlayer.
    EXPECT_EQ(pads, (std::vector<int>{0, 2}));
    EXPECT_EQ(level->activePlayerCount, 2);
    levelHooks().debuggerVisible = [] { return true; };
    TLevel::setupDefaultMouseCursor();
    // A visible debugger brings back the plain cursor, although two players are active.
    EXPECT_EQ(GuiCursor::imageName(), "ToolBarLook/MouseMove");
}

TEST_F(LevelStep, TheBallIsRespawnedOnlyForOnePlayer) {
    auto ball = Probe::make("ball", {10, -10});
    int active = 1;
    bool dead = false;
    std::vector<std::string> calls;
    LevelHooks& h = levelHooks();
    // Without hooks there is nothing to respawn, and the call answers 0.
    EXPECT_EQ(TLevel::respawnGolfBall(), 0) << "no ball list";
    h.activePlayers = [&] { return active; };
    h.golfBalls = [&] { return std::vector<TB2Object*>{ball.get()}; };
    h.ballIsDead = [&](TB2Object&) { return dead; };
    h.resetBall = [&](TB2Object& b) { calls.push_back(b.nodeName + " reset"); };
    h.addPar = [&](int player, int n) {
        calls.push_back("par " + std::to_string(player) + " " + std::to_string(n));
    };
    EXPECT_EQ(TLevel::respawnGolfBall(), 1);
    // A respawn costs player 1 one par. The reset comes first.
    EXPECT_EQ(calls, (std::vector<std::string>{"Probe reset", "par 1 1"}));
    active = 2;
    EXPECT_EQ(TLevel::respawnGolfBall(), 0);
    active = 1;
    dead = true;
    EXPECT_EQ(TLevel::respawnGolfBall(), 0);
    // Neither refusal, for two players or for a dead ball, reset the ball or added a par.
    EXPECT_EQ(calls.size(), 2u);
    // An empty list is a case of its own beside the absent hook, and it too gives 0.
    h.golfBalls = [] { return std::vector<TB2Object*>{}; };
    dead = false;
    EXPECT_EQ(TLevel::respawnGolfBall(), 0);
}

TEST_F(LevelStep, PauseFollowsTheDebugPanelsBoxWhenThereIsOne) {
    TLevel::switchPause();
    EXPECT_EQ(level->physicsSettings.pause, 1);
    // The control hook leads to the same switch, so it undoes the first one.
    controlHooks().switchPause();
    EXPECT_EQ(level->physicsSettings.pause, 0);
    EXPECT_FALSE(controlHooks().physicsPaused());
    int box = 0;
    // With this hook the box keeps the state, and the level takes over the value it returns
    // instead of flipping its own.
    levelHooks().togglePauseBox = [&] { return box = 1 - box; };
    TLevel::switchPause();
    EXPECT_EQ(level->physicsSettings.pause, 1);
    EXPECT_TRUE(controlHooks().physicsPaused());
}

TEST_F(LevelStep, GameModeIsSetAndShared) {
    TLevel::setGAMEMODE(TLevel::CAPTURE_THE_RABBIT);
    EXPECT_EQ(TLevel::getGAMEMODE(), 2);
    // The entities read the mode from the shared context, so setting it has to write both places.
    EXPECT_EQ(entityContext().gameMode, 2);
}

} // namespace

TEST_F(LevelStep, AWinIsWrittenToTheLogOncePerLevel) {
    const std::string path = (folder.path() / "result.log").string();
    // The log goes to the test's own folder, and it must be open before the first result is
    // announced.
    openLog(path);
    // Without a win box every step of a ball resting in a hole asks again.
    TLevel::gameWin(2);
    // A repeat of the same winner, then another winner and a game over: neither of the checked
    // lines may come from them.
    TLevel::gameWin(2);
    TLevel::gameWin(3);
    TLevel::gameOver();
    // Closed before it is read back, so that no text is left in a buffer.
    closeLog();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    const auto first = log.find("won by player 2");
    // The ASSERT also guards the next search, which starts one character after this match to find
    // a second copy.
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("won by player 2", first + 1), std::string::npos) << "written once";
    EXPECT_EQ(log.find("won by player 3"), std::string::npos) << "the first result stands";
}
