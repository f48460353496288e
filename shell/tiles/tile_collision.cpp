#include "shell/tiles/tile_collision.hpp"

#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace tile_collision {

int shapeCode(int code) {
    return code % 256;
}

bool hasCup(int code) {
    return code / 256 == kCupFlag;
}

int withCup(int m) {
    return kCupFlag * 256 + m;
}

} // namespace tile_collision

namespace {

using namespace tile_collision;

using Grid = std::vector<std::vector<int>>;

// Builds the bodies of one layer into one world.
class Builder {
  public:
    Builder(b2World& world, float tileW, float tileH, std::vector<b2Body*>& out)
        : m_world(world), m_tileW(tileW), m_tileH(tileH), m_out(out) {}

    // A box from (left, top) of size (width, height), level pixels, y down.
    void box(float left, float top, float width, float height, std::uint16_t category = kTerrainCategory,
             float friction = kFriction) {
        const b2Vec2 centre(left + width / 2.0f, top + height / 2.0f);
        add(createTileBody(m_world, centre, 0.0f, {}, b2Vec2(width / 2.0f, height / 2.0f), 0.0f, {}, 0.0f,
                           friction, 0.0f, 0.0f, 0.0f, category, 0, 0xFFFF));
    }

    // A convex polygon at `position` (level pixels, y down); vertices relative to it, y up.
    void polygon(const b2Vec2& position, std::span<const b2Vec2> vertices) {
        add(createTileBody(m_world, position, 0.0f, vertices, std::nullopt, 0.0f, {}, 0.0f, kFriction, 0.0f,
                           0.0f, 0.0f, kTerrainCategory, 0, 0xFFFF));
    }

    float tileW() const { return m_tileW; }
    float tileH() const { return m_tileH; }

  private:
    void add(b2Body* body) {
        if (body) m_out.push_back(body);
    }

    b2World& m_world;
    float m_tileW;
    float m_tileH;
    std::vector<b2Body*>& m_out;
};

bool isStripCode(int m) {
    return m >= 1 && m <= 14;
}

int cell(const Grid& grid, int x, int y) {
    if (y < 0 || y >= static_cast<int>(grid.size())) return 0;
    const auto& row = grid[static_cast<std::size_t>(y)];
    if (x < 0 || x >= static_cast<int>(row.size())) return 0;
    return row[static_cast<std::size_t>(x)];
}

int& cellRef(Grid& grid, int x, int y) {
    return grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

// Length in cells of the run of `bit` starting at (x, y) and going along (dx, dy); clears the bit
// in every cell it takes after the first, so those cells build no strip of their own.
int takeStripRun(Grid& work, int x, int y, int dx, int dy, int bit) {
    int length = 1;
    for (int cx = x + dx, cy = y + dy;; cx += dx, cy += dy) {
        const int m = shapeCode(cell(work, cx, cy));
        if (!isStripCode(m) || (m & bit) == 0) break;
        cellRef(work, cx, cy) -= bit;
        ++length;
    }
    return length;
}

// Length in cells of the diagonal starting at (x, y) through the cells of the same code one row
// down and `dx` columns along; the shape of every taken cell is cleared (a cup stays).
int takeDiagonalRun(Grid& work, int x, int y, int dx, int code) {
    int length = 1;
    for (int cx = x + dx, cy = y + 1; cell(work, cx, cy) == code; cx += dx, ++cy) {
        cellRef(work, cx, cy) -= shapeCode(code);
        ++length;
    }
    return length;
}

void buildStrips(Builder& b, Grid& work, int x, int y, int m) {
    const float left = static_cast<float>(x) * b.tileW();
    const float top = static_cast<float>(y) * b.tileH();
    const float thickW = std::min(kStripPx, b.tileW());
    const float thickH = std::min(kStripPx, b.tileH());
    if (m & kTopBit) {
        const int n = takeStripRun(work, x, y, 1, 0, kTopBit);
        b.box(left, top, n * b.tileW(), thickH);
    }
    if (m & kLeftBit) {
        const int n = takeStripRun(work, x, y, 0, 1, kLeftBit);
        b.box(left, top, thickW, n * b.tileH());
    }
    if (m & kBottomBit) {
        const int n = takeStripRun(work, x, y, 1, 0, kBottomBit);
        b.box(left, top + b.tileH() - thickH, n * b.tileW(), thickH);
    }
    if (m & kRightBit) {
        const int n = takeStripRun(work, x, y, 0, 1, kRightBit);
        b.box(left + b.tileW() - thickW, top, thickW, n * b.tileH());
    }
}

// A diagonal strip's upper face is the diagonal itself, and the strip reaches 2 pixels straight
// down from it (as a top strip lies just under the cell's top edge): the parallelogram keeps its
// vertical sides on the cell columns where the run starts and ends.
void buildDiagonal(Builder& b, Grid& work, int x, int y, int code) {
    const float thick = std::min(kStripPx, b.tileH());
    if (shapeCode(code) == kFallingDiagonal || shapeCode(code) == -kFallingDiagonal) {
        // "\" from the first cell's top-left corner down to the right.
        const int n = takeDiagonalRun(work, x, y, 1, code);
        const float w = n * b.tileW();
        const float h = n * b.tileH();
        const std::array<b2Vec2, 4> v{b2Vec2(0.0f, 0.0f), b2Vec2(w, -h), b2Vec2(w, -h - thick),
                                      b2Vec2(0.0f, -thick)};
        b.polygon(b2Vec2(x * b.tileW(), y * b.tileH()), v);
        return;
    }
    // "/" from the first cell's top-right corner down to the left; positioned at the run's
    // bottom-left corner.
    const int n = takeDiagonalRun(work, x, y, -1, code);
    const float w = n * b.tileW();
    const float h = n * b.tileH();
    const std::array<b2Vec2, 4> v{b2Vec2(0.0f, 0.0f), b2Vec2(w, h), b2Vec2(w, h - thick),
                                  b2Vec2(0.0f, -thick)};
    b.polygon(b2Vec2((x + 1 - n) * b.tileW(), (y + n) * b.tileH()), v);
}

void buildCup(Builder& b, int x, int y) {
    const float left = static_cast<float>(x) * b.tileW();
    const float top = static_cast<float>(y) * b.tileH();
    const float wall = std::min(kStripPx, b.tileW());
    const float floor = std::min(kStripPx, b.tileH());
    b.box(left, top, wall, b.tileH());
    b.box(left + b.tileW() - wall, top, wall, b.tileH());
    b.box(left, top + b.tileH() - floor, b.tileW(), floor, kGoalCategory, kCupBottomFriction);
}

} // namespace

void destroyTileCollision(TLayer& layer) {
    TileCollisionBodies& built = layer.boundBodies;
    if (const std::shared_ptr<PhysicsWorld> world = built.world.lock()) {
        // Inside a step the world is locked: the bodies then go with the step's queue.
        const bool locked = world->world().IsLocked();
        for (b2Body* body : built.bodies) {
            if (locked)
                world->destructionQueue().addBody(body);
            else
                world->world().DestroyBody(body);
        }
    }
    built.bodies.clear();
    built.world.reset();
}

int buildTileCollision(TLayer& layer) {
    destroyTileCollision(layer);
    if (!layer.world || !layer.TileSet || layer.TileSet->TileW < 1 || layer.TileSet->TileH < 1) return 0;
    TileCollisionBodies& built = layer.boundBodies;
    built.world = layer.world;
    Builder b(layer.world->world(), static_cast<float>(layer.TileSet->TileW),
              static_cast<float>(layer.TileSet->TileH), built.bodies);
    Grid work = layer.BoundMap;
    for (int y = 0; y < static_cast<int>(work.size()); ++y) {
        for (int x = 0; x < static_cast<int>(work[static_cast<std::size_t>(y)].size()); ++x) {
            const int code = cell(work, x, y);
            const int m = shapeCode(code);
            if (isStripCode(m))
                buildStrips(b, work, x, y, m);
            else if (m == kFullCell)
                b.box(x * b.tileW(), y * b.tileH(), b.tileW(), b.tileH());
            else if (m == kFallingDiagonal || m == -kFallingDiagonal || m == kRisingDiagonal ||
                     m == -kRisingDiagonal)
                buildDiagonal(b, work, x, y, code);
            if (hasCup(code)) buildCup(b, x, y);
        }
    }
    return static_cast<int>(built.bodies.size());
}

void TLayer::SetBoundMap(const std::vector<std::vector<int>>& rows) {
    if (rows.empty()) return;
    BoundMap = fitRows(rows, MapW, MapH);
    buildTileCollision(*this);
}
