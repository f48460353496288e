// The real game under Xvfb with the scenery showcase standing in for the title level: the
// player walks right into a dialog box, whose bubble opens in the middle of the screen, then on
// into a camera zone, whose camera glides to the wall of crates at its view point.

#include "game_session.hpp"

#include "platform/gfx/pixmap.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using e2e::average;
using e2e::Rgb;

class Scenery : public e2e::GameSession {
  protected:
    Scenery() : GameSession("scenery") {}
    void SetUp() override {
        GameSession::SetUp();
        ASSERT_TRUE(folderCopy->standInForTitle("Showcase Scenery"));
    }
    // The middle of the screen, where the bubble opens and the view point lands.
    static Rgb middle(const platform::Pixmap& shot) { return average(shot, 432, 344, 160, 80); }
    static double difference(const Rgb& a, const Rgb& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
};

TEST_F(Scenery, ThePlayerOpensTheBubbleAndTheCameraGlidesToTheZone) {
    start();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const platform::Pixmap first = screenshot();
    ASSERT_EQ(first.width(), 1024);
    const Rgb before = middle(first);

    // A few short steps to the right reach the dialog box: its bubble covers the middle.
    bool bubble = false;
    for (int i = 0; i < 12 && !bubble; ++i) {
        holdKey("Right", 120);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        bubble = difference(middle(screenshot()), before) > 40.0;
    }
    EXPECT_TRUE(bubble) << "the bubble opens\n" << folderCopy->log();

    // On into the camera zone: the camera glides to the wall of crates, away from the player.
    bool glided = false;
    Rgb atZone{};
    for (int i = 0; i < 20 && !glided; ++i) {
        holdKey("Right", 150);
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        const platform::Pixmap shot = screenshot();
        atZone = middle(shot);
        // The crates' wood, unlike the sky and the bubble's panel: red over blue.
        glided = difference(atZone, before) > 40.0 && atZone.r > atZone.b + 20.0;
    }
    EXPECT_TRUE(glided) << "the camera shows the crates " << atZone.r << " " << atZone.g << " " << atZone.b;
    EXPECT_TRUE(game->running());
    EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << folderCopy->log();
}

} // namespace
