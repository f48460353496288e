/*
 * Checks settings kept in globals: paths derived from dataDir, the world scale derived from the
 * zoom, and the starting values of TSettings. The first two tests set an input global, call
 * buildProgramPaths() or computeWorldScale(), and read the results. Both then restore the input
 * and call the builder again, because the derived globals would otherwise keep the test's values.
 */
#include "shell/core/program_settings.hpp"
#include "shell/core/settings.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ProgramSettings, PathsAreBuiltFromTheDataFolder) {
    const std::string saved = dataDir;
    dataDir = "other/";
    buildProgramPaths();
    EXPECT_EQ(configFile, "other/config.xml");
    EXPECT_EQ(saveGameFile, "other/savegame.xml");
    EXPECT_EQ(layoutsFolder, "other/layouts/");
    EXPECT_EQ(imagesetsFolder, "other/imagesets/");
    EXPECT_EQ(schemesFolder, "other/schemes/");
    EXPECT_EQ(fontsFolder, "other/fonts/");
    EXPECT_EQ(looknfeelFolder, "other/looknfeel/");
    EXPECT_EQ(languageFile, "other/languages/languages.blf");
    EXPECT_EQ(logFile, "other/Tirsk.log");
    // Comparing addresses shows that configPath is another name for configFile, so one rebuild
    // serves both.
    EXPECT_EQ(&configPath, &configFile);
    dataDir = saved;
    buildProgramPaths();
    EXPECT_EQ(configFile, "data/config.xml");
    EXPECT_EQ(mapsDir, "maps/");
}

TEST(ProgramSettings, WorldScaleFollowsTheZoomWithPhysicsYUp) {
    zoomScaleX = 2.0f;
    zoomScaleY = 0.5f;
    computeWorldScale();
    // One zoom unit is 12 world units, negated for y: 2.0 * 12 = 24 and 0.5 * -12 = -6.
    EXPECT_FLOAT_EQ(worldScaleX, 24.0f);
    EXPECT_FLOAT_EQ(worldScaleY, -6.0f);
    zoomScaleX = zoomScaleY = 1.0f;
    computeWorldScale();
    EXPECT_FLOAT_EQ(worldScaleX, 12.0f);
    EXPECT_FLOAT_EQ(worldScaleY, -12.0f);
    EXPECT_EQ(tickRate, 60.0);
    EXPECT_EQ(windowTitle, "Kelvoran");
}

TEST(ProgramSettings, PhysicsStepSettingsStartAsTheGameExpects) {
    TSettings s;
    EXPECT_FLOAT_EQ(s.hz, 60.0f);
    EXPECT_EQ(s.velocityIterations, 10);
    EXPECT_EQ(s.positionIterations, 8);
    EXPECT_EQ(s.drawShapes + s.drawJoints + s.drawCoreShapes + s.drawAABBs + s.drawOBBs + s.drawPairs +
                  s.drawContactPoints + s.drawContactNormals + s.drawContactForces + s.drawFrictionForces +
                  s.drawCOMs + s.drawStats,
              0);
    EXPECT_EQ(s.enableWarmStarting + s.enablePositionCorrection + s.enableTOI, 3);
    EXPECT_EQ(s.pause + s.singleStep, 0);
}

} // namespace
