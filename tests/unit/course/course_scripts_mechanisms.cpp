// The levels of strips, platforms and mechanisms.
#include "course_scripts.hpp"

std::vector<CourseLevel> courseMechanismLevels() {
    return {
        // Over the spiky ditch and under the spiky roof onto the plank over the hole; then from
        // beside the plank a high pop that falls back hard enough to break it.
        {"Kelvoran Course/03 Strips and Planks",
         {wait(150), walkTo(200), shoot(160, 5), settle(3000), wait(500), walkTo(1530), wait(60), shoot(84, 6)}},
        // The ball rolls over the crumbling rocks into the notch, where the spring throws it over
        // the wall onto the glue. The player steps on the gate's button at the tee, follows over
        // the rocks and the spring, and putts the ball along the belt under the crusher.
        {"Kelvoran Course/04 Blocks and Belts",
         {wait(150), walkTo(200), shoot(180, 4), settle(3000), walkTo(80), wait(200), walkTo(1150), wait(60),
          shoot(171, 3)}},
        // The ball rolls through the teleporters over the deadly pit, between the windmill's
        // blades, and stops against the crate on the chain; the player follows through the
        // teleporters and drives the ball through the crate, the repulsor behind the hole
        // sending it back in.
        {"Kelvoran Course/05 Fields and Portals",
         {wait(150), walkTo(200), shoot(180, 3), settle(3000), walkTo(700), wait(30), walkTo(1380), wait(60),
          shoot(174, 8)}},
    };
}
