// Every kind a level designer can place is drawn where it stands: the real game under Xvfb plays
// levels written by the test into its private program folder (standing in for the title level),
// each kind alone in its cell of a grid, and the same level with no entity at all. In play and
// in the level editor (F8) each kind's cell differs from the empty level, and cells left empty
// do not. Kinds drawn only for the designer are checked in the editor only, each with its
// reason. Gravity is off so that nothing falls out of its cell; the bird and the fish, which
// roam, each have a level and a large box of their own.

#include "game_session.hpp"

#include "entities/entity_factory.hpp"
#include "platform/gfx/pixmap.hpp"
#include "shell/app/entity_types.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::pause;

// The grid: four columns of 172 x 153 pixels right of the editor's tool bar, five rows, and two
// columns of 165 below it, two rows. The window is 1024 x 768 and the level as large, so the
// camera never scrolls and a level pixel is a window pixel.
struct Cell {
    int x, y, w, h;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

constexpr int kCells = 24;
// The whole part right of the tool bar, for a kind that roams.
constexpr int kWideCell = kCells;

Cell cellAt(int index) {
    if (index == kWideCell) return {330, 0, 694, 768};
    if (index < 20) return {330 + 172 * (index % 4), 153 * (index / 4), 172, 153};
    const int i = index - 20;
    return {165 * (i % 2), 460 + 154 * (i / 2), 165, 154};
}

// How a kind takes its place: a point, or two handles 120 pixels apart (chains, strips).
enum class Place { Point, Span };

struct Kind {
    const char* element; ///< the factory's element name
    int level;           ///< which of the levels holds it
    int cell;
    Place place;
    const char* attributes; ///< more attributes of the element ({L} {R} {T} {B}: the cell's inner box)
    const char* children;   ///< its child elements (the same four marks)
    const char* editorOnly; ///< why the kind shows nothing in play, or nullptr
};

// One of each kind the editor's object list places, and the terrain polygon of its polygon tool.
// Sizes are written as the editor writes them (a missing width or height reads as 0); those that
// would not fit a cell are made smaller, as a designer would.
const Kind kKinds[] = {
    // Players, balls and goals.
    {"Player", 0, 0, Place::Point, R"(number="1")", "", nullptr},
    {"GolfBall", 0, 1, Place::Point, "", "", nullptr},
    {"GolfHole", 0, 2, Place::Point, "", "", nullptr},
    {"RoundTarget", 0, 3, Place::Point, "", "", nullptr},
    {"StartingPoint", 0, 4, Place::Point, "", "", "a starting point only marks where a golfer starts"},
    {"LevelSettings", 0, 5, Place::Point, "", "", "the level's settings carry no picture of their own"},
    // A checkpoint for balls is invisible in play unless the level raises its opacity.
    {"PortalGolfBall", 0, 6, Place::Point, R"(width="64.0" height="96.0")", "<opacity>0.5</opacity>", nullptr},
    {"LevelBox", 0, 7, Place::Point, "", "", nullptr},
    {"DialogBox", 0, 8, Place::Point, "", "", nullptr},
    // Creatures.
    {"Bunny", 0, 9, Place::Point, "", "", nullptr},
    {"Snail", 0, 10, Place::Point, "", "", nullptr},
    {"Rabbit", 0, 11, Place::Point, "", "", nullptr},
    // Props, terrain and scenery.
    // In play an emitter shows its particles; its icon is drawn in the editor.
    {"ParticlesEmitter", 0, 14, Place::Point, "", "", nullptr},
    {"AudioEmitter", 0, 15, Place::Point, "", "", "an emitter's icon is only for the designer"},
    {"Water", 0, 16, Place::Point, R"(width="140.0" height="100.0")", "", nullptr},
    // A terrain polygon shows its texture once the level gives it an opacity.
    {"GroundEdges", 0, 17, Place::Point, "",
     R"(<opacity>1.000</opacity><texture>Dirt</texture><E x="{L}" y="{T}"/><E x="{R}" y="{T}"/>)"
     R"(<E x="{R}" y="{B}"/><E x="{L}" y="{B}"/>)",
     nullptr},
    {"SuperSprite", 0, 18, Place::Point, "", "", nullptr},
    {"Fence", 0, 19, Place::Span, "", "", nullptr},
    {"SpikyGround", 0, 20, Place::Span, "", "", nullptr},
    {"DestructiblePlatform", 0, 21, Place::Span, "", "", nullptr},
    {"Ball", 1, 0, Place::Point, "", "", nullptr},
    {"Cube", 1, 1, Place::Point, "", "", nullptr},
    {"SpikeBall", 1, 2, Place::Point, "", "", nullptr},
    {"Domino", 1, 3, Place::Point, "", "", nullptr},
    {"Anvil", 1, 4, Place::Point, "", "", nullptr},
    {"PointOfView", 1, 5, Place::Point, R"(width="120.0" height="100.0" xView="{R}" yView="{T}")", "",
     "a camera point only steers the camera"},
    // Mechanisms, fields and triggers.
    {"triggerButton", 1, 6, Place::Point, "", "", nullptr},
    // Moving blocks travel up and back: a shorter travel keeps them in their cells.
    {"KillBlock", 1, 7, Place::Point, R"(width="64.0" height="64.0")", "<translation>24.000</translation>",
     nullptr},
    {"PushBlock", 1, 8, Place::Point, R"(width="64.0" height="64.0")", "<translation>24.000</translation>",
     nullptr},
    {"StickyBlock", 1, 9, Place::Point, R"(width="64.0" height="64.0")", "", nullptr},
    {"Treadmill", 1, 10, Place::Span, "", "", nullptr},
    {"FallingPlatform", 1, 11, Place::Point, "", "", nullptr},
    // A one-sided platform is drawn in play once the level gives it an opacity.
    {"OneSidePlatform", 1, 12, Place::Point, R"(width="128.0" height="4.0")", "<opacity>1.000</opacity>",
     nullptr},
    {"Jumper", 1, 13, Place::Point, "", "", nullptr},
    {"RoundJumper", 1, 14, Place::Point, "", "", nullptr},
    {"SpecialField", 1, 15, Place::Point, R"(width="64.0" height="64.0")", "", nullptr},
    {"MagneticField", 1, 16, Place::Point, "", "<fieldRadius>60.000</fieldRadius>", nullptr},
    {"Chain", 1, 17, Place::Span, "", "", nullptr},
    {"Wind", 1, 18, Place::Point, "", "", nullptr},
    // In play a checkpoint shows its particles; its rectangle is drawn in the editor.
    {"Portal", 1, 19, Place::Point, R"(width="64.0" height="96.0")", "", nullptr},
    {"Teleporter", 1, 20, Place::Point, "", "", nullptr},
    // Creatures that roam: each alone in a level of its own with a large box.
    {"Bird", 2, kWideCell, Place::Point, "", "", nullptr},
    {"Fish", 3, kWideCell, Place::Point, "", "", nullptr},
};

constexpr int kLevels = 4;

// Cells no kind uses in any level: they must not change.
const int kEmptyCells[] = {22, 23};

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string number(int v) {
    return std::to_string(v) + ".0";
}

// The element of one kind placed in its cell.
std::string element(const Kind& kind) {
    const Cell c = cellAt(kind.cell);
    std::string place;
    if (kind.place == Place::Point)
        place = "x=\"" + number(c.cx()) + "\" y=\"" + number(c.cy()) + "\"";
    else
        place = "xs=\"" + number(c.cx() - 60) + "\" ys=\"" + number(c.cy()) + "\" xe=\"" + number(c.cx() + 60) +
                "\" ye=\"" + number(c.cy()) + "\"";
    std::string text = "  <" + std::string(kind.element) + " " + place;
    if (*kind.attributes) text += " " + std::string(kind.attributes);
    text += std::string(">") + kind.children + "</" + kind.element + ">\n";
    const std::pair<const char*, int> box[] = {
        {"{L}", c.x + 30}, {"{R}", c.x + c.w - 30}, {"{T}", c.y + 30}, {"{B}", c.y + c.h - 30}};
    for (const auto& [token, value] : box)
        text = replaceAll(text, token, number(value));
    return text;
}

// The entities file of one level: gravity off and the kinds of that level (none for -1).
std::string entities(int level) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Entities>\n  <Gravity x=\"0.0\" y=\"0.0\"/>\n";
    for (const Kind& kind : kKinds)
        if (kind.level == level) text += element(kind);
    return text + "</Entities>\n";
}

// The configuration without the compass and the inset ball camera: they point at goals and balls
// out of view, and a goal that fails to see itself in view gets its compass drawn over it.
std::string withoutIndicators(std::string config) {
    config = replaceAll(config, "golfBallCamera=\"1\"", "golfBallCamera=\"0\"");
    return replaceAll(config, "golfBallCompass=\"1\"", "golfBallCompass=\"0\"");
}

// Number of pixels of a cell whose colour moved by more than a little between two screenshots.
int changedPixels(const platform::Pixmap& a, const platform::Pixmap& b, const Cell& c) {
    int changed = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) {
            const std::uint32_t p = a.readPixel(x, y), q = b.readPixel(x, y);
            int delta = 0;
            for (int shift : {0, 8, 16})
                delta += std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255));
            if (delta > 24) ++changed;
        }
    return changed;
}

// A kind is seen when this many pixels of its cell changed; an empty cell stays below the other.
constexpr int kSeenPixels = 40;
constexpr int kStillPixels = 4;

struct Shots {
    platform::Pixmap play{1, 1};
    platform::Pixmap editor{1, 1};
};

class EveryKind : public e2e::GameSession {
  protected:
    EveryKind() : GameSession("every_kind") {}

    // Plays one level (a group of kinds, or none for -1) in a fresh program folder: a
    // screenshot in play, then one in the level editor.
    Shots shoot(int level) {
        Shots taken;
        stop();
        folderCopy = std::make_unique<e2e::GameFolder>("every_kind");
        folder = folderCopy->path();
        folderCopy->writeConfig(withoutIndicators(e2e::silentConfig()));
        // The showcase's tile layers give the sky; the entities are the test's own.
        EXPECT_TRUE(folderCopy->standInForTitle("Showcase Ground"));
        const fs::path title = folder / "maps" / "Kelvoran";
        fs::remove(title / "settings.xml");
        std::ofstream(title / "entities.xml") << entities(level);
        this->shots = 0;
        start();
        if (HasFatalFailure()) return taken;
        parkPointer();
        taken.play = screenshot();
        key("F8");
        pause(500);
        key("F12"); // the help panel, shown the first time, covers the middle of the level
        pause(300);
        parkPointer();
        taken.editor = screenshot();
        EXPECT_FALSE(fs::exists(folder / "data" / "error.png")) << "level " << level << "\n" << folderCopy->log();
        stop();
        return taken;
    }

    // The pointer rests below the tool bar, where no cell lies.
    void parkPointer() {
        runTool({"xdotool", "mousemove", "--window", windowId, "20", "440"});
        pause(300);
    }

    void stop() {
        if (game && game->running()) {
            ASSERT_TRUE(game->sendSignal(SIGTERM));
            EXPECT_TRUE(game->waitForExit(e2e::kExitTimeoutMs));
            EXPECT_EQ(game->exitCode(), 0) << errors();
        }
        game.reset();
        windowId.clear();
        folderCopy.reset();
    }

    // After a failure the screenshots of each level are kept in the temporary folder for a look.
    static fs::path keptShots() { return fs::temp_directory_path() / "kelvoran_e2e_every_kind_shots"; }
    static void keep(int level, const Shots& shots) {
        fs::create_directories(keptShots());
        const std::string name = level < 0 ? "empty" : "level" + std::to_string(level);
        shots.play.savePng((keptShots() / (name + "_play.png")).string(), false);
        shots.editor.savePng((keptShots() / (name + "_editor.png")).string(), false);
    }
};

TEST_F(EveryKind, EachPlacedKindIsDrawnInItsCellInPlayAndInTheEditor) {
    const Shots empty = shoot(-1);
    ASSERT_FALSE(HasFatalFailure());
    const std::array<Shots, kLevels> levels{shoot(0), shoot(1), shoot(2), shoot(3)};
    ASSERT_FALSE(HasFatalFailure());
    const std::string where = "\nscreenshots in " + keptShots().string();

    for (const Kind& kind : kKinds) {
        const Shots& with = levels[static_cast<std::size_t>(kind.level)];
        const Cell c = cellAt(kind.cell);
        const int inEditor = changedPixels(with.editor, empty.editor, c);
        EXPECT_GE(inEditor, kSeenPixels) << kind.element << " in the editor, cell " << kind.cell << where;
        const int inPlay = changedPixels(with.play, empty.play, c);
        if (kind.editorOnly)
            EXPECT_LE(inPlay, kStillPixels) << kind.element << " is not drawn in play: " << kind.editorOnly << where;
        else
            EXPECT_GE(inPlay, kSeenPixels) << kind.element << " in play, cell " << kind.cell << where;
    }
    for (int cell : kEmptyCells)
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const Cell c = cellAt(cell);
            EXPECT_LE(changedPixels(levels[level].play, empty.play, c), kStillPixels)
                << "empty cell " << cell << " of level " << level << " in play" << where;
            EXPECT_LE(changedPixels(levels[level].editor, empty.editor, c), kStillPixels)
                << "empty cell " << cell << " of level " << level << " in the editor" << where;
        }
    if (HasFailure()) {
        keep(-1, empty);
        for (std::size_t level = 0; level < levels.size(); ++level)
            keep(static_cast<int>(level), levels[level]);
    }
}

TEST(EveryKindTable, HoldsEveryTypeOfTheFactoryOnceInACellOfItsOwn) {
    EntityFactory factory;
    registerEntityTypes(factory);
    for (const EntityFactory::Entry& entry : factory.entries()) {
        int count = 0;
        for (const Kind& kind : kKinds)
            count += entry.elementName == kind.element ? 1 : 0;
        EXPECT_EQ(count, 1) << entry.elementName;
    }
    EXPECT_EQ(std::size(kKinds), factory.entries().size());
    std::set<std::pair<int, int>> taken;
    for (const Kind& kind : kKinds) {
        EXPECT_TRUE(kind.level >= 0 && kind.level < kLevels) << kind.element;
        EXPECT_TRUE(kind.cell >= 0 && kind.cell <= kWideCell) << kind.element;
        EXPECT_TRUE(taken.emplace(kind.level, kind.cell).second) << kind.element << " shares its cell";
        EXPECT_EQ(std::count(std::begin(kEmptyCells), std::end(kEmptyCells), kind.cell), 0) << kind.element;
    }
}

} // namespace
