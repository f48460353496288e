// The loader: progress bar, loading-screen drawing, level fade-out into the load, fade-in,
// audio fades and the quit fade ending the process, on a manual clock.

#include "startup_fixture.hpp"

#include "entities/tweens/tween.hpp"
#include "shell/app/loader.hpp"
#include "shell/app/progression_connections.hpp"
#include "shell/app/program_start.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

namespace {
using namespace startuptest;

// Puts recording hooks in place of the sound, timer, level and process calls the loader makes, so
// a test reads the effects from plain members. Each test begins with a loader that has already
// gone through Init.
class LoaderTest : public StartupFixture {
  protected:
    TLoader* loader = nullptr;
    // Stands in for the master volume: the loader's hooks read and write this member, so a fade's
    // progress can be checked directly.
    float volume = 0.8f;
    int stops = 0;
    int timerStarts = 0;
    // Name and flag of each level load in call order; an empty list shows that the load is still
    // waiting for its fade.
    std::vector<std::pair<std::string, int>> loads;
    std::vector<int> processEnds;

    void SetUp() override {
        StartupFixture::SetUp();
        LoaderHooks& hooks = loaderHooks();
        hooks.masterVolume = [this] { return volume; };
        hooks.setMasterVolume = [this](float v) { volume = v; };
        hooks.stopAllSounds = [this] { ++stops; };
        hooks.startLevelTimer = [this] { ++timerStarts; };
        // The load is only noted down, so no level files are needed.
        hooks.loadLevel = [this](const std::string& name, int flag) {
            loads.emplace_back(name, flag);
            return 1;
        };
        // Records the exit code instead of ending the test program, which lets the quit tests go
        // on to check the state afterwards.
        setProcessEnd([this](int code) { processEnds.push_back(code); });
        loader = TLoader::Create();
        TLoader::Init();
        // Drops the quads drawn by Init. The record in framesMade is kept, and the texture test
        // counts on finding the start-up background there.
        driver.quads.clear();
    }

    void TearDown() override {
        // The loader must go before the next SetUp, since a second one cannot be constructed while
        // the first exists. The hooks capture this fixture, so they are emptied before it is
        // destroyed.
        delete loader;
        TTween::removeAll();
        loaderHooks() = LoaderHooks{};
        setProcessEnd({});
        StartupFixture::TearDown();
    }

    /// Runs the tweens once per 1000/60 ms step for ms milliseconds.
    void runFor(int ms) {
        // Time moves in whole 16 ms steps and is rounded up: runFor(500) makes 32 steps and
        // advances the clock by 512 ms, while runFor(16) makes exactly one.
        for (int elapsed = 0; elapsed < ms; elapsed += 16) {
            clock->advance(16);
            TTween::UpdateAll();
        }
    }

    /// The one red or blue bar quad of the last drawing, if any.
    std::optional<Quad> lastBar(const LoaderPicture& bar) const {
        // The lookup goes by the size of the source picture, not the size drawn, so a bar cut to
        // half its length is still found.
        auto quads = driver.quadsOf(bar.width, bar.height);
        if (quads.empty()) return std::nullopt;
        return quads.back();
    }
};

// Finds an entry by its exact file name, so the expectations follow the picture sizes in the
// loader's own table.
const LoaderPicture& picture(const std::string& file) {
    for (const LoaderPicture& p : loaderPictures())
        if (file == p.file) return p;
    throw std::runtime_error("no picture " + file);
}

TEST_F(LoaderTest, InitPresentsTheStartUpScreenAndTakesTheLoadingBarAdvances) {
    // SetUp has already run Init on its loader. Only one can exist at a time, so it is deleted to
    // watch a fresh start.
    delete loader;
    loader = TLoader::Create();
    const int flipsBefore = driver.flips;
    TLoader::Init();
    EXPECT_EQ(driver.flips, flipsBefore + 1)
        << "the first screen; the loader's own initialisation advance follows in the same millisecond";
    EXPECT_EQ(TLoader::loadingMode(), TLoader::LOADING_ENGINE);
    EXPECT_EQ(TLoader::loadingText(), GetLocaleText("loadingProgram", ""));
    EXPECT_FLOAT_EQ(TLoader::transitionValue(), 1.0f);
    // The advance of 0.75 is kept in the progress although no second frame was presented for it.
    EXPECT_FLOAT_EQ(TLoader::progress(), 0.75f);
    EXPECT_EQ(driver.quadsOf(picture("LoadingBackground.png").width, 48).size(), 1u);
}

TEST_F(LoaderTest, PicturesPreparedAheadAreTheOnesInitShowsOnce) {
    delete loader;
    // Called while no loader exists: the preparation does not depend on an instance.
    TLoader::preparePictures();
    // Gone from disk once prepared: Init shows it all the same, from what was prepared.
    std::filesystem::remove(imagesetsFolder + "LoadingProgressBarOff.png");
    loader = TLoader::Create();
    // Emptied after the preparation, so the count of 1 below shows that the picture's texture is
    // made during Init itself.
    driver.framesMade.clear();
    TLoader::Init();
    const LoaderPicture& off = picture("LoadingProgressBarOff.png");
    EXPECT_EQ(driver.quadsOf(off.width, off.height).size(), 1u);
    EXPECT_EQ(driver.quadsOf(picture("LoadingBackground.png").width, 48).size(), 1u);
    EXPECT_EQ(std::count(driver.framesMade.begin(), driver.framesMade.end(), std::make_pair(off.width, off.height)), 1);

    // What was prepared serves one Init: the next one reads the folder again.
    delete loader;
    loader = TLoader::Create();
    driver.quads.clear();
    TLoader::Init();
    // With its file gone and nothing prepared, the picture is left out of the drawing; Init still
    // succeeds and draws the background.
    EXPECT_TRUE(driver.quadsOf(off.width, off.height).empty());
    EXPECT_EQ(driver.quadsOf(picture("LoadingBackground.png").width, 48).size(), 1u);
}

TEST_F(LoaderTest, AdvancesArePresentedAtMostEveryTenMilliseconds) {
    TLoader::setLoadingProgressBar(0, 1);
    // The value set just before was presented at this same clock time, so the ten milliseconds are
    // counted from here.
    const int flips = driver.flips;
    // A burst of small advances in the same moment: stored, not drawn.
    for (int i = 0; i < 1000; ++i)
        TLoader::addToLoadingProgressBar(0.01f);
    EXPECT_EQ(driver.flips, flips);
    // 1000 advances of 0.01 add up to 10; the tolerance allows for float rounding in the long sum.
    EXPECT_NEAR(TLoader::progress(), 10.0f, 1e-3);
    // One millisecond short of the limit: the progress rises to 11 but no frame is presented.
    clock->advance(9);
    TLoader::addToLoadingProgressBar(1);
    EXPECT_EQ(driver.flips, flips);
    clock->advance(1);
    TLoader::addToLoadingProgressBar(1);
    EXPECT_EQ(driver.flips, flips + 1) << "ten milliseconds after the last frame";
    const LoaderPicture& red = picture("LoadingProgressBarRed.png");
    const auto bar = lastBar(red);
    ASSERT_TRUE(bar);
    // The drawn part stands for 10 + 1 + 1 = 12 percent of the picture's width, so the advances
    // held back earlier are included.
    EXPECT_NEAR(bar->sw, red.width / 100.0f * 12.0f, 0.01f) << "the frame shows the sum";
    TLoader::pullToLoadingProgressBar(2);
    EXPECT_EQ(driver.flips, flips + 1);
    // A value set on purpose is always shown, and so is a full bar.
    TLoader::setLoadingProgressBar(50, 1);
    EXPECT_EQ(driver.flips, flips + 2);
    // 50 + 60 is clamped to 100. Reaching the full bar presents a frame at once, although the
    // clock has not moved since the last one.
    TLoader::addToLoadingProgressBar(60);
    EXPECT_EQ(driver.flips, flips + 3);
    EXPECT_FLOAT_EQ(TLoader::progress(), 100.0f);
    // Advances past a full bar would show the same frame: they wait like any other.
    for (int i = 0; i < 5; ++i)
        TLoader::addToLoadingProgressBar(0.75f);
    EXPECT_EQ(driver.flips, flips + 3);
    // Once the wait is over a frame is presented even though the progress stays at 100.
    clock->advance(10);
    TLoader::addToLoadingProgressBar(0.75f);
    EXPECT_EQ(driver.flips, flips + 4);
    EXPECT_FLOAT_EQ(TLoader::progress(), 100.0f);
    // A clock that went back does not hold frames back.
    TLoader::setLoadingProgressBar(0, 1);
    // The clock now reads 50 ms before the last frame. Waiting for it to pass that time again
    // would freeze the screen, so the next advance is presented at once.
    clock->advance(-50);
    TLoader::addToLoadingProgressBar(1);
    EXPECT_EQ(driver.flips, flips + 6);
}

TEST_F(LoaderTest, ProgressIsClampedAndRoundedUp) {
    struct Case {
        float set;
        float add;
        float expected;
        int rounded;
    };
    // The sum is clamped to 0..100 and the getter rounds up: 99 + 5 gives 100, 3 - 10 gives 0, and
    // 50.1 reads as 51.
    const Case cases[] = {{0, 12.75f, 12.75f, 13}, {99, 5, 100, 100}, {3, -10, 0, 0}, {50, 0.1f, 50.1f, 51}};
    for (const Case& c : cases) {
        TLoader::setLoadingProgressBar(c.set, 0);
        TLoader::addToLoadingProgressBar(c.add);
        EXPECT_NEAR(TLoader::progress(), c.expected, 1e-4) << c.set << " + " << c.add;
        EXPECT_EQ(TLoader::getLoadingProgressBar(), c.rounded) << c.set << " + " << c.add;
    }
    TLoader::setLoadingProgressBar(30, 0);
    TLoader::pullToLoadingProgressBar(10);
    EXPECT_FLOAT_EQ(TLoader::progress(), 20);
}

TEST_F(LoaderTest, TheScreenShowsTheBarAsLongAsTheProgressWithTheModesPictures) {
    const LoaderPicture& red = picture("LoadingProgressBarRed.png");
    const LoaderPicture& blue = picture("LoadingProgressBarBlue.png");
    const LoaderPicture& magnet = picture("loadingMagnet.png");

    driver.quads.clear();
    TLoader::setLoadingProgressBar(50, 0);
    auto bar = lastBar(red);
    ASSERT_TRUE(bar);
    // At 50 percent the bar is half as wide as its picture.
    const float barWidth = red.width / 100.0f * 50;
    EXPECT_FLOAT_EQ(bar->x1 - bar->x0, barWidth);
    // The source width shrinks together with the drawn width, so the picture is cropped at its
    // right end and not squeezed.
    EXPECT_FLOAT_EQ(bar->sw, barWidth);
    EXPECT_FLOAT_EQ(bar->tx, 32);
    EXPECT_FLOAT_EQ(bar->ty, 768 - magnet.height - TLoader::LOADING_MAGNET_BORDER + 6);
    auto magnets = driver.quadsOf(magnet.width, magnet.height);
    ASSERT_EQ(magnets.size(), 1u);
    EXPECT_FLOAT_EQ(magnets[0].tx, 20);
    EXPECT_FLOAT_EQ(magnets[0].ty, 768 - magnet.height - 20);
    auto background = driver.quadsOf(64, 48);
    ASSERT_EQ(background.size(), 1u);
    // The 64 by 48 picture is stretched sixteenfold in both directions to cover the 1024 by 768
    // screen.
    EXPECT_FLOAT_EQ(background[0].x1 - background[0].x0, 1024);
    EXPECT_FLOAT_EQ(background[0].y1 - background[0].y0, 768);

    // Level loading shows the blue bar; an empty bar draws no bar at all.
    TLoader::setupLoadingWindow("campaign/forest/level3");
    EXPECT_EQ(TLoader::loadingMode(), TLoader::LOADING_MAP);
    // Only the last part of the level's path appears in the text.
    EXPECT_EQ(TLoader::loadingText(), GetLocaleText("loadingLevel", "") + " level3");
    driver.quads.clear();
    // 120 is clamped to 100, so the bar gets the full picture width and no more.
    TLoader::setLoadingProgressBar(120, 0);
    bar = lastBar(blue);
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->x1 - bar->x0, static_cast<float>(blue.width));
    EXPECT_TRUE(driver.quadsOf(red.width, red.height).empty());
    driver.quads.clear();
    // -5 is clamped to 0, which leaves no bar quad at all rather than one of zero width.
    TLoader::setLoadingProgressBar(-5, 0);
    EXPECT_FALSE(lastBar(blue));
}

TEST_F(LoaderTest, HiddenLoadingShowsOnlyTheBackgroundAndPresentsNothing) {
    hideLoading = 1;
    driver.quads.clear();
    const int flips = driver.flips;
    TLoader::setLoadingProgressBar(60, 1);
    // Even a value set on purpose, which otherwise always presents a frame, presents none here;
    // the progress itself is still stored.
    EXPECT_EQ(driver.flips, flips);
    ASSERT_EQ(driver.quads.size(), 1u);
    EXPECT_EQ(driver.quads[0].pictureWidth, 64);
    EXPECT_FLOAT_EQ(TLoader::progress(), 60);
    hideLoading = 0;
}

TEST_F(LoaderTest, LevelFadeOutCoversTheLevelThenLoadsIt) {
    volume = 0.8f;
    TLoader::fadeOutLevel("forest");
    // The call only starts the fade. The load comes at its end, when the loading screen covers the
    // level.
    EXPECT_TRUE(loads.empty());
    runFor(500);
    EXPECT_GT(TLoader::transitionValue(), 0.3f);
    EXPECT_LT(TLoader::transitionValue(), 0.7f);
    EXPECT_LT(volume, 0.8f) << "the sounds fade out with the screen";
    driver.quads.clear();
    TLoader::Draw();
    ASSERT_FALSE(driver.quads.empty()) << "the loading screen is drawn over the level while it fades in";
    EXPECT_NEAR(driver.quads.front().alpha, TLoader::transitionValue(), 1e-5);

    // 29 more steps bring the total to 976 ms: past the 900 ms audio fade, but before the screen
    // fade has finished and loaded the level.
    runFor(450);
    EXPECT_EQ(stops, 1) << "every sound stops when the 900 ms audio fade ends";
    EXPECT_FLOAT_EQ(volume, 0.8f) << "and the master volume is back for the next level";
    EXPECT_TRUE(loads.empty());
    // One step per pass stops the clock right at the load. The time limit ends the loop if the
    // load never comes.
    while (loads.empty() && clock->now() < 3000)
        runFor(16);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_GE(clock->now(), 1000 + 1000);
    EXPECT_EQ(loads[0], std::make_pair(std::string("forest"), 0));
    // The frame drawn right after the fade-out shows the loading screen fully opaque.
    driver.quads.clear();
    TLoader::Draw();
    EXPECT_FLOAT_EQ(TLoader::transitionValue(), 1.0f);
    ASSERT_FALSE(driver.quads.empty());
    EXPECT_FLOAT_EQ(driver.quads.front().alpha, 1.0f);
}

TEST_F(LoaderTest, TheScreensPicturesLetGoOfTheirTexturesOnceUncoveredAndShowAgainAtTheNextLoad) {
    const LoaderPicture& background = picture("LoadingBackground.png");
    // Counts the textures made with the background's size since the fixture started, so a rise
    // means the old one was released and made again.
    const auto backgroundFrames = [&] {
        return std::count(driver.framesMade.begin(), driver.framesMade.end(),
                          std::make_pair(background.width, background.height));
    };
    EXPECT_EQ(backgroundFrames(), 1) << "made for the start-up screen";
    // Frames drawn while the screen still covers the level reuse the texture.
    TLoader::fadeIn();
    runFor(500);
    TLoader::Draw();
    EXPECT_EQ(backgroundFrames(), 1);
    // The timer start marks the end of the fade-in, when the screen no longer covers the level.
    while (timerStarts == 0 && clock->now() < 4000)
        runFor(16);
    ASSERT_EQ(timerStarts, 1);
    EXPECT_EQ(backgroundFrames(), 1) << "nothing is made again while the screen is not drawn";

    // The next load draws the whole screen again, its texture made anew from the file.
    driver.quads.clear();
    // No Draw call is needed here: the load draws the loading screen itself, starting with an
    // empty bar.
    TLoader::loadParametricLevel("forest", 0);
    EXPECT_EQ(backgroundFrames(), 2);
    ASSERT_EQ(driver.quadsOf(background.width, background.height).size(), 1u);
    const LoaderPicture& blue = picture("LoadingProgressBarBlue.png");
    const LoaderPicture& magnet = picture("loadingMagnet.png");
    EXPECT_EQ(driver.quadsOf(magnet.width, magnet.height).size(), 1u);
    EXPECT_EQ(driver.quadsOf(picture("LoadingProgressBarOff.png").width, picture("LoadingProgressBarOff.png").height)
                  .size(),
              1u);
    EXPECT_TRUE(driver.quadsOf(blue.width, blue.height).empty()) << "an empty bar draws no part of the blue one";
}

TEST_F(LoaderTest, ALevelLoadIsPendingFromTheFadeOutUntilTheLevelLoads) {
    EXPECT_FALSE(levelLoadPending());
    TLoader::fadeIn();
    runFor(100);
    EXPECT_FALSE(levelLoadPending()) << "a fade-in loads nothing";
    // Asked for while the fade-in is still running, after 112 ms; the load is pending at once,
    // before any further tween step.
    TLoader::loadParametricLevel("forest", 0);
    EXPECT_TRUE(levelLoadPending());
    runFor(500);
    EXPECT_TRUE(levelLoadPending());
    while (loads.empty() && clock->now() < 4000)
        runFor(16);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_FALSE(levelLoadPending()) << "the level has been loaded";
}

TEST_F(LoaderTest, FadeInUncoversTheLevelStartsTheTimerAndThenDrawsNothing) {
    TLoader::fadeIn();
    runFor(16);
    EXPECT_NEAR(TLoader::transitionValue(), 1.0f, 0.03f);
    // Together with the first step this makes 576 ms, about half of the 1123 ms fade, and the
    // timer must not have started yet.
    runFor(560);
    EXPECT_NEAR(TLoader::transitionValue(), 0.5f, 0.05f);
    EXPECT_EQ(timerStarts, 0);
    while (timerStarts == 0 && clock->now() < 4000)
        runFor(16);
    EXPECT_EQ(timerStarts, 1);
    EXPECT_GE(clock->now(), 1000 + 1123);

    // Fully transparent: the overlay is no longer drawn, in the frame the fade ended in or later.
    driver.quads.clear();
    // The quads were cleared just before, so the empty list at the end covers this drawing as well
    // as the one a step later.
    TLoader::Draw();
    EXPECT_FLOAT_EQ(TLoader::transitionValue(), 0.0f);
    runFor(16);
    TLoader::Draw();
    EXPECT_TRUE(driver.quads.empty());
}

TEST_F(LoaderTest, QuittingFadesOutAndEndsTheProcessWithCodeZero) {
    volume = 1.0f;
    TLoader::fadeOutExit();
    EXPECT_EQ(TLoader::loadingMode(), TLoader::LOADING_UNLOADING);
    EXPECT_EQ(TLoader::loadingText(), GetLocaleText("exitingProgram", ""));
    EXPECT_FLOAT_EQ(TLoader::progress(), 100);
    // 47 steps, about half of the quit fade, so the bar has gone from 100 to around 50.
    runFor(752);
    EXPECT_NEAR(TLoader::progress(), 50, 2) << "the bar runs down with the quit fade";
    EXPECT_TRUE(processEnds.empty());
    runFor(760);
    ASSERT_EQ(processEnds.size(), 1u);
    EXPECT_EQ(processEnds[0], 0);
    // Unlike after a level fade-out, the volume is not put back, as no level follows.
    EXPECT_FLOAT_EQ(volume, 0.0f);
    EXPECT_GE(stops, 1);
    EXPECT_FLOAT_EQ(TLoader::transitionValue(), 1.0f)
        << "the screen value goes to 2, the overlay stays opaque";
}

TEST_F(LoaderTest, QuittingDuringALevelFadeOutStartsFromTheCurrentScreenValue) {
    TLoader::fadeOutLevel("forest");
    runFor(400);
    // Read before quitting replaces the fade; starting from this value keeps the screen from
    // jumping.
    const float reached = TLoader::screenTween()->getCurrentValue();
    ASSERT_GT(reached, 0.2f);
    TLoader::fadeOutExit();
    EXPECT_FLOAT_EQ(TLoader::screenTween()->begin, reached);
    EXPECT_FLOAT_EQ(TLoader::screenTween()->finish, 2.0f);
    // 95 steps are enough for the whole quit fade, and the level fade would also have ended within
    // this time had it kept running.
    runFor(1520);
    EXPECT_TRUE(loads.empty()) << "the level is never loaded once quitting has begun";
    EXPECT_EQ(processEnds.size(), 1u);
}

TEST_F(LoaderTest, AudioFadeInRisesToTheMenusVolume) {
    volume = 0.0f;
    TLoader::fadeInAudio(300);
    runFor(160);
    EXPECT_GT(volume, 0.3f);
    EXPECT_LT(volume, 0.7f);
    // 320 ms in all, just past the 300 ms fade, so the final value is reached exactly.
    runFor(160);
    EXPECT_FLOAT_EQ(volume, 1.0f) << "1.0 while the menu's volume slider does not exist";
    EXPECT_EQ(stops, 0);
}

TEST_F(LoaderTest, ParametricLevelReadsItsSettingsOnlyWithFlagOne) {
    std::vector<std::string> settings;
    loaderHooks().loadLevelSettings = [&](const std::string& name) { settings.push_back(name); };
    TLoader::loadParametricLevel("hub", 0);
    TLoader::loadParametricLevel("island", 1);
    EXPECT_EQ(settings, std::vector<std::string>{"island"});
    runFor(1020);
    // The second request replaces the first while that is still fading, so only the later level is
    // loaded.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].first, "island");
}

TEST_F(LoaderTest, CampaignLevelsAreFoldersWithSubFolders) {
    std::filesystem::create_directories("maps/campaign/level1");
    std::filesystem::create_directories("maps/single");
    std::ofstream("maps/single/entities.xml") << "<Entities/>";
    // What counts is a folder inside the level's folder: campaign holds level1, single holds just
    // a file, and a missing folder gives 0 instead of an error.
    EXPECT_EQ(TLoader::isLevelCampaign("campaign"), 1);
    EXPECT_EQ(TLoader::isLevelCampaign("single"), 0);
    EXPECT_EQ(TLoader::isLevelCampaign("missing"), 0);
    EXPECT_EQ(TLoader::isLevelCampaign(""), 0);
}

TEST_F(LoaderTest, ASecondLoaderIsRefused) {
    // The loader from SetUp still exists, so the constructor throws; after a delete a new one can
    // be made, as the Init tests do.
    EXPECT_THROW(TLoader second, std::runtime_error);
}

} // namespace
