#pragma once
// A creature's look ahead: one segment cast into the main physics world, keeping the first shape
// it meets and what that shape is to a creature.

#include <box2d/b2_math.h>

class b2Fixture;

class TRayCasting {
  public:
    /// Nothing hit, or a hit on nothing a creature knows.
    static constexpr int NATURE_NONE = 0;
    static constexpr int NATURE_WATER = 1;
    /// Ground or any other solid thing (terrain, the level boundary, ordinary entities).
    static constexpr int NATURE_GROUND = 2;
    /// An entity more dangerous than the ray's sensitivity.
    static constexpr int NATURE_DANGER = 3;
    static constexpr int NATURE_PLAYER = 4;

    struct Segment {
        b2Vec2 p1{0.0f, 0.0f};
        b2Vec2 p2{0.0f, 0.0f};
    };

    /// Start and end of the last ray, metres.
    Segment segment;
    /// First shape hit by the last cast, null when none.
    b2Fixture* shape = nullptr;
    /// `shapeNature` of `shape`.
    int nature = NATURE_NONE;
    /// Surface normal at the last hit (kept when a cast hits nothing or starts inside a shape).
    b2Vec2 Normal{0.0f, 0.0f};
    /// Fraction of the segment at which the last hit lies (kept when nothing is hit).
    float lambda = 0.0f;
    /// Entities whose danger level is above this count as dangerous.
    int dangerSens = 0;
    /// Line width of the ray's debug drawing.
    float lineWidth = 3.0f;

    /// Casts from `start` to `end` (metres) in the main world and keeps the nearest shape hit
    /// (sensors included). With `solidShapes` non-zero a shape containing the start is the hit, at
    /// fraction 0; otherwise such a shape is not reported. Without a main world nothing is hit.
    void Process(const b2Vec2& start, const b2Vec2& end, int solidShapes);
    int getNature() const { return nature; }
    /// Debug line width: `w`, or 0.1 when `w` is below 0.1 or not a number.
    void setTickness(float w);
    /// Danger sensitivity: `s` truncated to a whole number.
    void setDangerSens(float s);
    /// What a shape is to a creature: none 0; terrain polygon, level ground or ownerless 2; an
    /// entity more dangerous than `sensitivity` 3; a player 4; water 1; any other entity 2.
    static int shapeNature(const b2Fixture* shape, int sensitivity);
    /// Debug colour of a nature: 0 white, 1 blue, 2 green, 3 red, 4 magenta (others white).
    static void natureColor(int nature, int& red, int& green, int& blue);
    /// Drops the segment, shape and normal and sets the numbers to 0.
    void Remove();
};
