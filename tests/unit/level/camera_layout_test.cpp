// The camera layout rules: camera sizes and viewports for one to four players with split screen
// on and off, the inset ball camera for each inset size, and scroll placement with its limits.

#include "shell/level/camera_layout.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CameraLayout, PlayerCamerasForOneToFourPlayers) {
    struct Case {
        std::string name;
        std::vector<CameraPlayer> players;
        int splitScreen;
        bool editor;
        std::vector<PlayerCamera> cameras;
    };
    const CameraPlayer p1{1, true}, p2{2, true}, p3{3, true}, p4{4, true};
    // Each expected camera is a zero-based index and a viewport of x, y, width and height. Split
    // viewports are quarters of the screen, filled left to right and then down. A player without a
    // body leaves its quarter empty and the others do not move up: players 2 and 4 alone keep the
    // two right-hand quarters. Without split screen only player 1 in first place gets a camera, so
    // the list starting with player 2 gives none.
    const Case cases[] = {
        {"one player", {p1}, 1, false, {{0, {0, 0, 1024, 768}}}},
        {"two players split", {p1, p2}, 1, false, {{0, {0, 0, 512, 384}}, {1, {512, 0, 512, 384}}}},
        {"three players split",
         {p1, p2, p3},
         1,
         false,
         {{0, {0, 0, 512, 384}}, {1, {512, 0, 512, 384}}, {2, {0, 384, 512, 384}}}},
        {"four players split",
         {p1, p2, p3, p4},
         1,
         false,
         {{0, {0, 0, 512, 384}},
          {1, {512, 0, 512, 384}},
          {2, {0, 384, 512, 384}},
          {3, {512, 384, 512, 384}}}},
        {"two players without split", {p1, p2}, 0, false, {{0, {0, 0, 1024, 768}}}},
        {"player 2 first without split", {p2, p1}, 0, false, {}},
        {"in the editor", {p1, p2, p3}, 1, true, {{0, {0, 0, 1024, 768}}}},
        {"players without a body",
         {{1, false}, p2, {3, false}, p4},
         1,
         false,
         {{1, {512, 0, 512, 384}}, {3, {512, 384, 512, 384}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size depends on the players with a body: the last case passes 2 of its 4, which is
        // enough to halve 1024 x 768 to 512 x 384.
        int active = 0;
        for (const CameraPlayer& p : c.players)
            active += p.hasBody ? 1 : 0;
        const CameraRect size = CameraLayout::cameraSize(1024, 768, c.splitScreen, active, c.editor);
        EXPECT_EQ(CameraLayout::playerCameras(c.players, c.splitScreen, c.editor, size.width, size.height),
                  c.cameras);
    }
}

TEST(CameraLayout, CameraSizeIsTruncatedAndHalvedOnlyForSplitScreens) {
    EXPECT_EQ(CameraLayout::cameraSize(801.9f, 601.5f, 1, 1, false), (CameraRect{0, 0, 801, 601}));
    // Half of 801.9 x 601.5 is 400.95 x 300.75, which is cut to 400 x 300; rounding would give 401
    // x 301.
    EXPECT_EQ(CameraLayout::cameraSize(801.9f, 601.5f, 1, 2, false), (CameraRect{0, 0, 400, 300}));
    EXPECT_EQ(CameraLayout::cameraSize(801.9f, 601.5f, 0, 4, false), (CameraRect{0, 0, 801, 601}));
    EXPECT_EQ(CameraLayout::cameraSize(801.9f, 601.5f, 1, 4, true), (CameraRect{0, 0, 801, 601}));
}

TEST(CameraLayout, InsetBallCameraForEachSizeAndPlayerCount) {
    struct Size {
        int w, h;
    };
    // The three inset sizes the configuration chooses from the screen height.
    for (const Size inset : {Size{320, 240}, Size{240, 180}, Size{200, 150}}) {
        SCOPED_TRACE(std::to_string(inset.w) + " x " + std::to_string(inset.h));
        const auto single = CameraLayout::ballCamera(1, 1024, 768, inset.w, inset.h, 1024, 768);
        // For the 320 x 240 inset the top edge is 768 - 240 - 32 = 496.
        EXPECT_EQ(single, (CameraRect{32, 768 - inset.h - 32, inset.w, inset.h}))
            << "bottom-left, 32 pixels in";
        // Two players leave the lower half of the screen free, and the ball view fills it whatever
        // the inset size.
        EXPECT_EQ(CameraLayout::ballCamera(2, 512, 384, inset.w, inset.h, 1024, 768),
                  (CameraRect{0, 384, 1024, 384}));
        EXPECT_EQ(CameraLayout::ballCamera(3, 512, 384, inset.w, inset.h, 1024, 768),
                  (CameraRect{512, 384, 512, 384}));
        // With no quarter free the inset goes over the middle of the screen: 320 x 240 lands at
        // 352, 264.
        EXPECT_EQ(CameraLayout::ballCamera(4, 512, 384, inset.w, inset.h, 1024, 768),
                  (CameraRect{(1024 - inset.w) / 2, (768 - inset.h) / 2, inset.w, inset.h}));
        EXPECT_FALSE(CameraLayout::ballCamera(0, 1024, 768, inset.w, inset.h, 1024, 768));
        EXPECT_FALSE(CameraLayout::ballCamera(5, 512, 384, inset.w, inset.h, 1024, 768));
    }
    // The exact centre would be 300.5, 225.5.
    EXPECT_EQ(CameraLayout::ballCamera(4, 400, 300, 200, 150, 801, 601), (CameraRect{300, 225, 200, 150}))
        << "truncated centre";
}

TEST(CameraLayout, ViewsAreCentredThenLimitedToTheLevel) {
    struct Case {
        std::string name;
        float viewX, viewY, zoom;
        CameraRect rect;
        int levelW, levelH;
        ViewPlacement placed;
    };
    // In these cases one view unit is 12 pixels at zoom 1 and y is flipped, so 100, -50 becomes
    // 1200, 600 before the centre of the viewport is taken off. The last two numbers tell which
    // limit applied: -1 for left or top, 1 for right or bottom, 0 for none. For example, 260 gives
    // 3120 - 512 = 2608, beyond 3200 - 1024 = 2176, so the scroll becomes 2176 with a 1. In the
    // lower-right quarter the left limit is -512, which puts the level's edge at the viewport's
    // own corner.
    const Case cases[] = {
        {"centred", 100, -50, 1, {0, 0, 1024, 768}, 3200, 1600, {1200 - 512, 600 - 384, 0, 0}},
        {"centred in a quarter",
         100,
         -50,
         1,
         {512, 384, 512, 384},
         3200,
         1600,
         {1200 - 768, 600 - 576, 0, 0}},
        {"zoomed", 100, -50, 2, {0, 0, 1024, 768}, 3200, 1600, {2400 - 512, 1200 - 384, 0, 0}},
        {"right and bottom", 260, -130, 1, {0, 0, 1024, 768}, 3200, 1600, {3200 - 1024, 1600 - 768, 1, 1}},
        {"left and top", 1, -1, 1, {0, 0, 1024, 768}, 3200, 1600, {0, 0, -1, -1}},
        {"level smaller than the view", 10, -10, 1, {0, 0, 1024, 768}, 640, 320, {0, 0, -1, -1}},
        {"smaller, in the lower-right quarter",
         10,
         -10,
         1,
         {512, 384, 512, 384},
         640,
         320,
         {-512, -384, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CameraLayout::placeView(c.viewX, c.viewY, c.zoom, c.zoom, c.rect, c.levelW, c.levelH),
                  c.placed);
    }
}

} // namespace
