// The levels of strips, platforms and mechanisms.
#include "course_scripts.hpp"

std::vector<CourseLevel> courseMechanismLevels() {
    return {
        // Over the spiky ditch and under the spiky roof onto the plank over the hole; then from
        // beside the plank a high pop that falls back hard enough to break it.
        {"Kelvoran Course/03 Strips and Planks",
         {wait(150), walkTo(200), shoot(160, 5), settle(3000), wait(500), walkTo(1530), wait(60), shoot(90, 6)}},
        // The ball rolls over the crumbling rocks into the notch, where the spring throws it over
        // the wall onto the glue. The player steps on the gate's button at the tee, follows over
        // the rocks and the spring, and putts the ball along the belt under the crusher.
        {"Kelvoran Course/04 Blocks and Belts",
         {wait(150), walkTo(200), shoot(180, 4), settle(3000), walkTo(80), wait(200), walkTo(1150), wait(60),
          shoot(171, 3)}},
        // A lob over the deadly pit and the windmill to the foot of the green's wall; the player
        // crosses by the teleporters (players only) and chips the ball up past the crate on the
        // chain, the repulsor behind the hole sending long balls back.
        {"Kelvoran Course/05 Fields and Portals",
         {wait(150), walkTo(200), shoot(135, 6), settle(3000), walkTo(500), wait(30), walkTo(1400), wait(60),
          shoot(96, 6)}},
    };
}
