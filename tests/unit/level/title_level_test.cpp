// The title level as shipped, loaded from a copy of the program folder with every entity type
// and the built-in skins: its tile layers, the scene behind the menu (smooth ground polygons, a
// pond, fences, trees, the game's name, creatures that live and move; no golfer), and the tile
// images the level's tile sets draw from.

#include "level_test_support.hpp"
#include "unit/level/shipped_levels.hpp"

#include "creatures/enemy_type.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/assets/skin.hpp"
#include "entities/entity_factory.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"
#include "players/player_type.hpp"
#include "props/fence.hpp"
#include "props/ground_edges.hpp"
#include "props/super_sprite.hpp"
#include "props/water.hpp"
#include "shell/app/entity_types.hpp"
#include "shell/app/loader.hpp"
#include "shell/app/program_start.hpp"
#include "players/golf_ball_type.hpp"
#include "players/rugby_ball.hpp"
#include "entities/level_parameters.hpp"
#include "shell/core/random.hpp"
#include "shell/tiles/tile_images.hpp"

#include <cmath>
#include <map>
#include <numbers>

namespace {

using level_test::LevelTest;
namespace fs = std::filesystem;

// Scale between Box2D metres and level pixels, used both ways below: body positions are multiplied
// by it and ray end points divided by it, so 240 pixels are 20 metres.
constexpr float kPixelsPerMetre = 12.0f;

// Walks the global entity list and keeps what dynamic_cast accepts, so classes derived from T are
// found too. The result follows list order and its pointers own nothing.
template <class T>
std::vector<T*> entitiesOf() {
    std::vector<T*> found;
    for (TB2Object* entity : TB2Object::objects())
        if (auto* typed = dynamic_cast<T*>(entity)) found.push_back(typed);
    return found;
}

// A body's position in level pixels (y down).
b2Vec2 pixels(const b2Body& body) {
    // Box2D's y axis points up and the level's points down, hence the negated y: a body at (10,
    // -20) metres is at pixel (120, 240).
    return b2Vec2(body.GetPosition().x * kPixelsPerMetre, -body.GetPosition().y * kPixelsPerMetre);
}

// An axis-aligned rectangle in level pixels with y down, so top is the smaller y. Points on an
// edge count as inside, and a positive margin widens all four sides.
struct PixelRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool contains(b2Vec2 p, float margin = 0.0f) const {
        return p.x >= left - margin && p.x <= right + margin && p.y >= top - margin && p.y <= bottom + margin;
    }
};

// Pos is taken as the centre of the water, so half the size goes to either side: a centre of (560,
// 700) and a size of (200, 100) give left 460, top 650, right 660, bottom 750.
PixelRect waterRect(const TWater& water) {
    const b2Vec2 at = water.Pos.Get(), size = water.size.Get();
    return {at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
}

// The height (level pixels) where a ray going down from the top of the level at x first meets
// one of the body's fixtures; -1 when it meets none.
float surfaceBelow(b2Body& body, float x) {
    // Box2D reports the fixtures along a ray in no particular order, so the nearest one is found
    // through the callback's return values. The fraction stays at -1 until a fixture of the wanted
    // body is hit.
    struct Nearest : b2RayCastCallback {
        b2Body* body = nullptr;
        float fraction = -1.0f;
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float f) override {
            // Returning -1 makes Box2D ignore this fixture and carry on, so other bodies above the
            // wanted one do not stop the ray.
            if (fixture->GetBody() != body) return -1.0f;
            fraction = f;
            // Returning the fraction shortens the ray to this hit. Later reports can then only be
            // nearer, which makes the last stored value the nearest.
            return f;
        }
    } nearest;
    nearest.body = &body;
    const float top = 0.0f, bottom = 2000.0f;
    body.GetWorld()->RayCast(&nearest, b2Vec2(x / kPixelsPerMetre, -top / kPixelsPerMetre),
                             b2Vec2(x / kPixelsPerMetre, -bottom / kPixelsPerMetre));
    // The fraction runs along the 2000-pixel ray: 0.272 gives a height of 544. A surface above y 0
    // or below y 2000 is out of reach and reads as -1.
    return nearest.fraction < 0.0f ? -1.0f : top + nearest.fraction * (bottom - top);
}

// A sprite without a skin gives an empty string, which the scenery test treats as a failure.
std::string skinName(TSuperSprite& sprite) {
    const auto skin = sprite.superSpriteSkin.Get();
    return skin ? skin->name : "";
}

class TitleLevel : public LevelTest {
  protected:
    // step() moves this clock by a fixed amount, so the simulated time does not depend on how fast
    // the test runs.
    platform::ManualClock clock{50000};

    void SetUp() override {
        // The base set-up comes first because it creates the level and resets the hooks. The
        // entity types must be registered before a test loads the level file that names them.
        LevelTest::SetUp();
        level_test::prepareShippedLevels();
        level_test::copyShippedLevel(folder.path(), "Kelvoran");
        // The default sheet is static state that outlives a test. Clearing it here and in TearDown
        // keeps a sheet from another test's folder from being used in this one.
        TileImages::setDefaultSheet(nullptr);
    }
    void TearDown() override {
        TileImages::setDefaultSheet(nullptr);
        LevelTest::TearDown();
    }

    /// Fixed steps of the running level, as the main loop makes them.
    void step(int count) {
        // The clock moves first, then the tweens, then the level, so both updates work with the
        // new time. At 17 per step, 600 steps advance the clock by 10200, about ten seconds in
        // milliseconds.
        for (int i = 0; i < count; ++i) {
            clock.advance(17);
            TTween::UpdateAll();
            TLevel::Update();
        }
    }
};

TEST_F(TitleLevel, LoadsWithoutAnyErrorOverTheBuiltInSheet) {
    load(TLevel::kTitleLevel);
    // The error hook installed by the base fixture fills this list. The message after << is
    // evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const auto& layer : {level->backgroundLayer, level->mainLayer, level->foregroundLayer}) {
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->TileSet->TileSetImage);
        EXPECT_EQ(layer->TileSet->TileSetImage->frameCount, TileImages::kSheetFrameCount);
        // Equal handles show that the three layers share one loaded image instead of holding a
        // copy each.
        EXPECT_EQ(layer->TileSet->TileSetImage->handle, TileImages::defaultSheet()) << "one sheet for all";
        EXPECT_EQ(layer->MapH, 24) << "as high as the screen";
        // Every cell is empty, a tile of the sheet (any variant) or an animated sequence.
        for (const auto& row : layer->MapData)
            for (int code : row)
                EXPECT_TRUE(code >= -1 && code <= 8 * 768) << code;
    }
    EXPECT_EQ(level->mainLayer->MapW, 64);
    // 64 columns of 32 pixels make a level 2048 pixels wide, the right border that the ground and
    // creature tests measure against.
    EXPECT_EQ(level->mainLayer->maxLevelW, 64 * 32);
    EXPECT_FLOAT_EQ(level->mainLayer->ScrollSpeedX, 1.0f);
    EXPECT_FLOAT_EQ(level->backgroundLayer->ScrollSpeedX, 0.5f) << "the far background moves at half speed";
    EXPECT_EQ(level->backgroundLayer->HorzRepPat, 1) << "and wraps around";
    EXPECT_FALSE(level->backgroundLayer->Color.isDefault());
    EXPECT_FLOAT_EQ(level->mainLayer->GravityY, -96.0f);
    ASSERT_EQ(level->foregroundLayer->TileSet->Sequences.size(), 1u);
    int variant = 0;
    // The same cell is read twice with a different last argument. The frame goes from 678 to 680,
    // which shows that the cell holds an animated sequence and not a fixed tile.
    EXPECT_EQ(level->foregroundLayer->GetTile(10, 12, variant, 0), 678) << "the lantern under the ledge, dim";
    EXPECT_EQ(level->foregroundLayer->GetTile(10, 12, variant, 2100), 680);
}

TEST_F(TitleLevel, ItsGroundIsSmoothSolidPolygonsNotTileSteps) {
    load(TLevel::kTitleLevel);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The main layer keeps the clouds and stars of the sky; below them it holds no tile at all.
    const auto& rows = level->mainLayer->MapData;
    // The row count is asserted because the loop splits the rows by index: 0 to 8 may hold sky
    // tiles, 9 to 23 must be empty.
    ASSERT_EQ(rows.size(), 24u);
    int sky = 0;
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (int code : rows[y]) {
            // The comparison adds 1 for a non-zero code, so an animated cell with a negative code
            // counts as sky as well.
            if (y < 9) sky += code != 0;
            else EXPECT_EQ(code, 0) << "a tile in row " << y;
        }
    EXPECT_GT(sky, 10) << "clouds and stars";

    const auto waters = entitiesOf<TWater>();
    ASSERT_EQ(waters.size(), 1u) << "the pond";
    const PixelRect pond = waterRect(*waters.front());
    const float levelW = static_cast<float>(level->mainLayer->maxLevelW);
    const float levelH = static_cast<float>(level->mainLayer->maxLevelH);
    const auto grounds = entitiesOf<TGroundEdges>();
    ASSERT_GE(grounds.size(), 3u) << "the meadow and two ledges";
    // Stays null until an outline is found that reaches both side borders; the ray checks further
    // down need that ground's body.
    const TGroundEdges* meadow = nullptr;
    for (const TGroundEdges* ground : grounds) {
        ASSERT_TRUE(ground->body) << ground->name.Get();
        EXPECT_EQ(ground->body->GetType(), b2_staticBody);
        EXPECT_NE(ground->body->GetFixtureList(), nullptr) << "solid";
        const auto& outline = ground->edgesList;
        ASSERT_GE(outline.size(), 20u) << "a curve, not a handful of corners";
        // Started at the opposite extremes so that the first outline point inside the level
        // replaces both.
        float minX = levelW, maxX = 0;
        // Every turn of the outline is gentle, except where it meets the level's border and at
        // the bottom corners of the pond, hidden under the water.
        const std::size_t n = outline.size();
        // The outline is treated as closed: the first point's predecessor is the last point.
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero.
        for (std::size_t i = 0; i < n; ++i) {
            const b2Vec2 a = *outline[(i + n - 1) % n], b = *outline[i], c = *outline[(i + 1) % n];
            minX = std::min(minX, b.x);
            maxX = std::max(maxX, b.x);
            const bool border = b.x <= 0.5f || b.x >= levelW - 0.5f || b.y >= levelH - 0.5f;
            // Exempt points are skipped only after minX and maxX have been updated, because the
            // border points are the ones that prove a ground spans the level.
            if (border || pond.contains(b, 1.0f)) continue;
            // The difference of two directions can lie outside half a turn, and remainder folds it
            // back. Going from 170 to -170 degrees gives -340, which becomes the true turn of 20
            // degrees.
            const float turn = std::remainder(std::atan2(c.y - b.y, c.x - b.x) - std::atan2(b.y - a.y, b.x - a.x),
                                              2.0f * std::numbers::pi_v<float>);
            EXPECT_LE(std::abs(turn) * 180.0f / std::numbers::pi_v<float>, 35.0f)
                << ground->name.Get() << " turns sharply at " << b.x << ", " << b.y;
        }
        if (minX <= 0.5f && maxX >= levelW - 0.5f) meadow = ground;
    }
    ASSERT_NE(meadow, nullptr) << "one ground runs across the whole level";

    // Its surface, found by a ray from the top of the level: the tee's plateau, the bottom of
    // the pond, the hill, the far field.
    struct Drop {
        float x, surfaceY;
    };
    // Heights are level pixels with y down, so the largest, 736, is the lowest point: the bed of
    // the pond. The hill at 512 is the highest of the five.
    const Drop drops[] = {{100, 544}, {300, 578}, {560, 736}, {1250, 512}, {1800, 576}};
    for (const Drop& d : drops) {
        const float hit = surfaceBelow(*meadow->body, d.x);
        EXPECT_NEAR(hit, d.surfaceY, 4.0f) << "the ground's surface at x " << d.x;
    }
    // This point lies 36 pixels above the pond bed checked at the same x, so the water has to
    // cover the space over the bed and not merely touch it.
    EXPECT_TRUE(pond.contains(b2Vec2(560, 700))) << "the water fills the pond";
}

TEST_F(TitleLevel, ItsSceneryShowsThePondFencesTreesAndTheGamesNameWithoutAGolfer) {
    load(TLevel::kTitleLevel);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_GE(entitiesOf<TFence>().size(), 2u);
    // Each letter is stored with its x so that sorting the pairs spells the name as seen on
    // screen, whatever the order of the sprites in the entity list.
    std::vector<std::pair<float, char>> letters;
    int trees = 0;
    for (TSuperSprite* sprite : entitiesOf<TSuperSprite>()) {
        const std::string skin = skinName(*sprite);
        ASSERT_FALSE(skin.empty()) << sprite->name.Get() << ": every decoration finds its skin";
        // A letter skin is one character followed by the seven characters of " Letter", hence the
        // length of 8; "K Letter" adds a K.
        if (skin.size() == 8 && skin.substr(1) == " Letter") letters.emplace_back(sprite->Pos.Get().x, skin[0]);
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        if (skin.rfind("Tree ", 0) == 0) ++trees;
    }
    std::sort(letters.begin(), letters.end());
    std::string title;
    for (const auto& [x, letter] : letters) title += letter;
    EXPECT_EQ(title, "KELVORAN") << "the game's name, left to right";
    EXPECT_GE(trees, 3);
    EXPECT_TRUE(TPlayerType::playerList().items().empty()) << "nobody plays the title scene";
}

TEST_F(TitleLevel, ItsCreaturesLiveAndMoveForTenSeconds) {
    // Seeded before loading, so that random numbers drawn while the creatures are created are
    // repeatable along with those drawn during the steps.
    seedRandom(1234);
    load(TLevel::kTitleLevel);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const auto waters = entitiesOf<TWater>();
    ASSERT_EQ(waters.size(), 1u);
    const PixelRect pond = waterRect(*waters.front());
    std::map<std::string, int> kinds;
    // Remembers where each creature began; the same map is then the list of creatures followed
    // through the run.
    std::map<TEnemyType*, b2Vec2> start;
    for (TEnemyType* creature : entitiesOf<TEnemyType>()) {
        ++kinds[creature->nodeName];
        ASSERT_TRUE(creature->body) << creature->nodeName;
        start[creature] = pixels(*creature->body);
        if (creature->nodeName == "Fish") {
            EXPECT_TRUE(pond.contains(start[creature])) << "fish start in the pond";
        }
    }
    const std::map<std::string, int> least{{"Bunny", 2}, {"Bird", 2}, {"Fish", 2}, {"Snail", 1}};
    // Indexing the map adds a missing kind with a count of 0, so an absent kind fails the
    // comparison with its name in the message.
    for (const auto& [kind, count] : least) EXPECT_GE(kinds[kind], count) << kind;

    int deaths = 0;
    // Steps at which a fish is in the pond, and at which one is past its sides.
    int fishInPond = 0, fishSteps = 0, fishAside = 0;
    for (int i = 0; i < 600; ++i) {
        step(1);
        for (const auto& [creature, at] : start) {
            // A creature in this state is counted again at each step, so the total is not a number
            // of creatures; the test relies on it being zero.
            deaths += creature->death == 1;
            if (creature->nodeName != "Fish" || !creature->body) continue;
            const b2Vec2 now = pixels(*creature->body);
            // One count per fish and step, the base for the share below: two fish over 600 steps
            // give 1200.
            ++fishSteps;
            fishInPond += pond.contains(now, 4.0f);
            // Only the horizontal position matters here. A fish leaping above the water passes,
            // while one more than 8 pixels beyond either side is counted.
            fishAside += now.x < pond.left - 8.0f || now.x > pond.right + 8.0f;
        }
    }
    EXPECT_EQ(deaths, 0) << "nothing in the title scene kills a creature";
    std::map<std::string, int> moved;
    const float levelW = static_cast<float>(level->mainLayer->maxLevelW);
    const float levelH = static_cast<float>(level->mainLayer->maxLevelH);
    for (const auto& [creature, at] : start) {
        ASSERT_TRUE(TB2Object::isListed(creature) && creature->body) << creature->nodeName;
        const b2Vec2 now = pixels(*creature->body);
        const PixelRect whole{0, 0, levelW, levelH};
        EXPECT_TRUE(whole.contains(now)) << creature->nodeName << " left the level";
        // Measures start against end, not the path travelled: more than 6 pixels, half a metre. A
        // creature that wandered back to its start does not count, which is why one mover per kind
        // is enough.
        if ((now - at).Length() > 6.0f) ++moved[creature->nodeName];
    }
    for (const auto& [kind, count] : least) EXPECT_GE(moved[kind], 1) << "a " << kind << " moves";
    // A fish may leap out of the water for a moment, never off the pond's sides.
    EXPECT_EQ(fishAside, 0) << "the fish stay over the pond";
    // Asks for at least nine tenths without integer division: with 1200 fish steps, 1080 must be
    // in the pond.
    EXPECT_GE(fishInPond * 10, fishSteps * 9) << "the fish swim in the pond";
}

TEST_F(TitleLevel, TheFadeInStartsTheTimerUnlessItIsOff) {
    load(TLevel::kTitleLevel);
    ASSERT_TRUE(loaderHooks().startLevelTimer);
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_STOPPED) << "unlimited time";
    loaderHooks().startLevelTimer();
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_STOPPED);
    // The time attack setting takes effect through loading, so the level is loaded again after the
    // change.
    menuLevelParameters().timeAttack = 1;
    load(TLevel::kTitleLevel);
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_IDLE) << "waits for the fade-in";
    // Across this test the hook starts an idle timer but leaves a stopped or a paused one as it
    // is, so calling it again cannot resume a paused game's timer.
    loaderHooks().startLevelTimer();
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_START_PENDING);
    level->levelTimer->SwitchPause();
    loaderHooks().startLevelTimer();
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_PAUSED) << "a paused timer stays paused";
}

TEST_F(TitleLevel, TileImagesComeFromTheSheetOrFromStripsInTheMapsFolder) {
    // The built-in sheet is requested by name and flag alone; the strip further down needs a path,
    // a tile size and a tile count.
    TileImageRequest builtin;
    builtin.identifier = kDefaultTileImageName;
    builtin.builtin = true;
    const auto sheet = TileImages::load(builtin);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->frameCount, 768);
    EXPECT_EQ(sheet->frameW, 32);
    EXPECT_EQ(TileImages::load(builtin)->handle, sheet->handle) << "loaded once";

    // A strip of three 16 x 8 tiles.
    platform::Pixmap strip(48, 8);
    ASSERT_TRUE(strip.savePng((folder.path() / "maps" / "strip.png").string()));
    TileImageRequest request;
    request.identifier = "strip.png";
    request.path = "maps/strip.png";
    request.tileW = 16;
    request.tileH = 8;
    request.tileCount = 3;
    const auto tiles = TileImages::load(request);
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->frameCount, 3);
    EXPECT_EQ(tiles->frameW, 16);
    // Four tiles of 16 pixels need a width of 64, but the strip is 48 wide, so the load returns
    // nothing instead of fewer frames.
    request.tileCount = 4;
    EXPECT_FALSE(TileImages::load(request)) << "more cells than the strip holds";
    request.path = "maps/none.png";
    EXPECT_FALSE(TileImages::load(request));

    // Removes the copy in the test's own folder, not the game's file. The failed load must leave
    // no default sheet, although the built-in one was loaded above.
    fs::remove(folder.path() / "maps" / "Kelvoran.png");
    EXPECT_FALSE(TileImages::loadDefaultSheet());
    EXPECT_EQ(TileImages::defaultSheet(), nullptr);
}

} // namespace

namespace {

// A level standing in as the title level: its settings file is applied as for any level started.
class StandInTitleLevel : public level_test::LevelTest {
  protected:
    // The win hook keeps a reference to this vector; the base TearDown resets the hooks before the
    // fixture and its members are destroyed.
    std::vector<int> winners;

    void SetUp() override {
        LevelTest::SetUp();
        level_test::prepareShippedLevels();
        level_test::prepareShippedLevelPlay(winners);
        // The showcase level is copied under the title level's folder name, because
        // loadTitleLevel() takes no name to load. copyShippedLevel() keeps a level's own name, so
        // the folder and the sheet are copied by hand here.
        fs::copy(fs::path(KELVORAN_SOURCE_DIR) / "maps" / "Showcase Win Box", folder.path() / "maps" / "Kelvoran",
                 fs::copy_options::recursive);
        fs::copy_file(fs::path(KELVORAN_GAME_DIR) / "maps" / "Kelvoran.png", folder.path() / "maps" / "Kelvoran.png");
        TileImages::setDefaultSheet(nullptr);
    }
    void TearDown() override {
        TileImages::setDefaultSheet(nullptr);
        menuLevelParameters() = LevelParameters{};
        LevelTest::TearDown();
    }
};

TEST_F(StandInTitleLevel, ItsSettingsChooseTheBallAndTheRules) {
    // The rugby case comes first, so the two cases after it also show that its ball and par do not
    // carry over when the settings leave them out.
    const struct {
        const char* settings; // null: no settings file
        bool rugby;
        int par;
    } cases[] = {
        {"<golfBallType>4</golfBallType><par>1</par><parTime>3</parTime>", true, 1},
        {nullptr, false, 0},
        {"<golfBallType>0</golfBallType>", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings file");
        const fs::path settings = folder.path() / "maps" / "Kelvoran" / "settings.xml";
        // Clears the settings copied with the showcase level in the first round and those of the
        // previous case later on. Removing a file that does not exist is not an error.
        fs::remove(settings);
        if (c.settings)
            folder.write("maps/Kelvoran/settings.xml",
                         std::string("<?xml version=\"1.0\"?>\n<Settings>") + c.settings + "</Settings>\n");
        // Parameters another level left behind.
        menuLevelParameters().golfBallType = 2;
        // Ball type 2 is expected in none of the cases and par 1 only where the file sets it, so a
        // value that survives loading shows up as a failure.
        menuLevelParameters().par = 1;
        loadTitleLevel();
        EXPECT_EQ(level->currentLevelName, "Kelvoran");
        EXPECT_EQ(menuLevelParameters().golfBallType, c.rugby ? 4 : 0);
        EXPECT_EQ(menuLevelParameters().par, c.par);
        const std::vector<TGolfBallType*> balls = TGolfBallType::golfBallList().items();
        ASSERT_FALSE(balls.empty());
        // The cast succeeds only for a rugby ball, so comparing it with the flag checks both
        // directions: type 4 must create one, and type 0 must not.
        EXPECT_EQ(dynamic_cast<TRugbyBall*>(balls.front()) != nullptr, c.rugby);
    }
}

} // namespace
