// The built-in catalogues: every skin and sound registered in order with the arguments of the
// game's tables, the loading-bar advances, and the registration itself, from fixtures until
// the generated assets are linked in and from the embedded assets once they are.
#include "catalogue_fixtures.hpp"

#include "entities/assets/audio.hpp"
#include "entities/assets/audio_editor.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/assets/skin.hpp"
#include "entities/assets/skin_editor.hpp"
#include "platform/audio/sound.hpp"
#include "platform/embedded_files.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/loading_progress.hpp"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace {

using catalogue_test::CatalogueTest;

// Prefix shared by the picture URLs in the skin table. The "incbin::" part belongs to the URL
// only: embedded files are looked up and registered without it, as in "data\img\default.png", so
// the fixtures below cut it off before registering.
const std::string kImg = "incbin::data\\img\\";
const std::string kSnd = "incbin::data\\snd\\";

// Registers the generated assets before any test, and remembers whether there were any.
class BuiltInAssets : public ::testing::Environment {
  public:
    // Written once by SetUp before the first test runs and read by the last test in the document
    // to decide whether it can run. It has to be static because googletest owns the environment
    // object and tests have no other way to reach it.
    static bool linked;
    void SetUp() override {
        platform::registerBuiltinFiles();
        // One picture stands for the whole generated set. The probe has to happen here, before any
        // test body, because the registration tests add embedded files of their own under the same
        // names, and a later lookup could find one of those instead.
        linked = platform::findEmbeddedFile("data\\img\\default.png").has_value();
    }
};
// Constant-initialised, so the value is already in place when the environment below is
// constructed, and it stays false until SetUp has run.
bool BuiltInAssets::linked = false;
// The initialiser runs during static initialisation, which gets the environment added before
// RUN_ALL_TESTS starts. Googletest takes ownership of the object and deletes it, so nothing here
// may delete it. The variable exists only to make the call happen.
const auto* const builtInAssets = ::testing::AddGlobalTestEnvironment(new BuiltInAssets);

// Linear search by exact, case-sensitive name, giving the first match or nullptr. The result
// points into the container that defaultSkins() hands out, so it relies on that container
// outliving the call. Callers have to check for nullptr before reading a row.
const DefaultSkin* findSkin(const std::string& name) {
    for (const DefaultSkin& skin : defaultSkins())
        if (skin.name == name) return &skin;
    return nullptr;
}

// Index of the first row with exactly this name, or -1 when there is none. The order test relies
// on -1: an expected position there is at least 1, so a missing name can't pass as correctly
// placed.
int positionOf(const std::string& name) {
    const auto& skins = defaultSkins();
    for (std::size_t i = 0; i < skins.size(); ++i)
        if (skins[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- the skin table

TEST(DefaultSkins, TwoHundredEightyOneUniqueNamesIn57Groups) {
    const auto& skins = defaultSkins();
    // The total is repeated as a literal here and in the registration tests (281 after a reset,
    // 280 with one picture missing), so adding or removing a skin means changing all of them.
    EXPECT_EQ(skins.size(), 281u);
    // A set drops duplicates, so its size equals the table's only when no name occurs twice. The
    // lookups by name in this document depend on that, since they stop at the first match.
    std::set<std::string> names;
    for (const DefaultSkin& skin : skins)
        names.insert(skin.name);
    EXPECT_EQ(names.size(), skins.size());
    EXPECT_EQ(skins.front().name, "Default");
    EXPECT_EQ(skins.back().name, "Light Halo");
    // Counts the rows that end a group. The registration test expects one loading-bar advance of
    // 0.5 for each of them, so this 57 and the 57 there have to change together.
    EXPECT_EQ(std::count_if(skins.begin(), skins.end(), [](const DefaultSkin& s) { return s.advanceAfter; }),
              57);
}

// One expected row of the skin table, as plain literals. The values are written out rather than
// computed, so that an error in how the table is built can't also creep into the expectation.
struct SkinRow {
    const char* name;
    const char* file; // under "incbin::data\img\", without ".png"
    int width;
    int height;
    // Number of animation frames. The width above is that of a single frame: "Golden Bunny" is 32
    // wide with 9 frames, so the fixture picture made for it is 32 * 9 = 288 pixels wide.
    int frames;
    // Compared unchanged with DefaultSkin::flags, and -1 is an ordinary expected value here, not a
    // request to skip the check. After registration the same number is expected in TSkin::filter.
    int flags;
    int repeat;
};

TEST(DefaultSkins, RowsCarryTheirFileFrameSizeCountFlagsAndWrapMode) {
    // A selection of the 281 rows, found by name, so their order here has no effect. The file
    // column is needed because the file name does not always follow from the skin name: "Hole
    // Compass" uses compassHole, "Player" uses defaultPlayer, "Sign Up" keeps its capital in
    // SignUp and "K Letter" is just k.
    const SkinRow rows[] = {
        {"Default", "default", 16, 16, 1, -1, 0},
        {"Grid", "grid", 32, 32, 1, -1, 1},
        {"Damier", "damier", 16, 16, 1, -1, 1},
        {"Ace Of Spade", "aceOfSpade", 32, 32, 1, -1, 0},
        {"Position Badge", "positionBadge", 32, 32, 1, -1, 0},
        {"Sign Up", "SignUp", 32, 32, 1, -1, 0},
        {"Sign Exclamation Mark", "SignExclamationMark", 32, 32, 1, -1, 0},
        {"Plank Dark", "plankDark", 32, 32, 1, -1, 1},
        {"Rock Dark Cave", "rockDarkCave", 32, 32, 1, -1, 1},
        {"Level Number 01", "levelNumber01", 32, 32, 1, -1, 0},
        {"Level Number 18", "levelNumber18", 32, 32, 1, -1, 0},
        {"Golden Bunny", "goldenBunny", 32, 32, 9, -1, 0},
        {"Red Bird", "redBird", 20, 17, 9, -1, 0},
        {"Fish", "fish", 18, 16, 5, -1, 0},
        {"Snail", "snail", 32, 26, 6, -1, 0},
        {"Anvil 10T", "anvil10T", 50, 40, 1, -1, 0},
        {"Reflect Ball", "reflectBall", 32, 32, 1, -1, 0},
        {"Purple Compass", "purpleCompass", 32, 32, 1, 2, 0},
        {"Hole Compass", "compassHole", 32, 32, 1, 2, 0},
        {"Target Compass", "compassTarget", 32, 32, 1, 2, 0},
        {"Neutral Golf Ball", "neutralGolfBall", 16, 16, 4, -1, 0},
        {"Reflect Golf Ball", "reflectGolfBall", 16, 16, 1, -1, 0},
        {"Green Magic Ball", "greenMagicBall", 16, 16, 1, -1, 0},
        {"Blue Marble Ball", "blueMarbleBall", 16, 16, 8, -1, 0},
        {"Red Death Ball", "redDeathBall", 32, 32, 9, -1, 0},
        {"Purple Rugby Ball", "purpleRugbyBall", 23, 15, 1, -1, 0},
        {"Neutral Cubic Ball", "neutralCubicBall", 16, 16, 1, -1, 0},
        {"Green Sticky Ball", "greenStickyBall", 16, 16, 9, -1, 0},
        {"Blue Hedgehog", "blueHedgehog", 20, 16, 10, -1, 0},
        {"Golf Ball Deny", "golfBallDeny", 32, 32, 1, -1, 0},
        {"Object Only", "objectOnly", 40, 40, 1, -1, 0},
        {"Universal Repulsor", "universalRepulsor", 32, 32, 1, -1, 0},
        {"Mini Arrow", "miniArrow", 16, 16, 1, -1, 0},
        {"Round Jumper", "roundJumper", 64, 64, 1, -1, 0},
        {"Aim Purple Cursor Full", "aimPurpleCursorFull", 64, 32, 1, 2, 0},
        {"Player", "defaultPlayer", 82, 82, 30, 3, 0},
        {"Purple Player", "purplePlayer", 82, 82, 30, 3, 0},
        {"Jumper", "jumper", 32, 48, 3, -1, 0},
        {"Trigger Button", "triggerButton", 32, 8, 5, -1, 0},
        {"Magnetic Field", "magneticField", 128, 128, 16, -1, 0},
        {"Switch Core", "switchCore", 64, 64, 1, -1, 0},
        {"Domino", "domino", 8, 32, 1, -1, 0},
        {"Wooden Beam", "woodenBeam", 32, 192, 1, -1, 0},
        {"Wooden Cut", "woodenCut", 17, 17, 1, -1, 0},
        {"Link Dark", "linkDark", 16, 12, 1, -1, 0},
        {"Anchor", "anchor", 10, 10, 1, -1, 0},
        {"Rail", "rail", 16, 16, 8, -1, 1},
        {"Rail Pin", "railPin", 16, 16, 8, -1, 0},
        {"Hole", "hole", 32, 32, 8, -1, 0},
        {"Flag", "flag", 32, 64, 13, -1, 0},
        {"Round Target", "roundTarget", 48, 48, 1, -1, 0},
        {"Round Target Deco", "roundTargetDeco", 64, 64, 1, -1, 0},
        {"Wind Blade", "windBlade", 12, 96, 1, -1, 0},
        {"Rock 2", "rock2", 32, 32, 1, -1, 0},
        {"Rock 4", "rock4", 16, 16, 1, -1, 0},
        {"Dot Count", "dotCount", 32, 32, 3, -1, 0},
        {"Dialog Box", "dialogBox", 32, 24, 1, 2, 0},
        {"Level Box On", "levelBoxOn", 32, 24, 8, 2, 0},
        {"Level Box Off", "levelBoxOff", 32, 24, 1, 2, 0},
        {"Level Cadena", "levelCadena", 64, 64, 1, -1, 0},
        {"Caustic", "caustic", 64, 64, 25, -1, 1},
        {"Surface Caustic", "surfaceCaustic", 64, 64, 25, -1, 2},
        {"Splash", "splash", 128, 128, 16, -1, 0},
        {"Spike Medium", "spikeMedium", 32, 16, 1, -1, 2},
        {"Spike Small", "spikeSmall", 32, 8, 1, -1, 2},
        {"Border 2 Center", "border2Center", 16, 16, 1, -1, 2},
        {"Grass Center", "grassCenter", 8, 8, 1, -1, 2},
        {"Waterfall Center", "waterfallCenter", 32, 32, 8, -1, 2},
        {"Wood Big Center", "woodBigCenter", 32, 32, 1, -1, 2},
        {"Grass Left", "grassLeft", 8, 8, 1, -1, 0},
        {"Waterfall Right", "waterfallRight", 32, 32, 8, -1, 0},
        {"Bush Right", "bushRight", 32, 32, 1, -1, 0},
        {"Particles 32", "particles32", 32, 32, 64, 2, 0},
        {"Particles 64", "particles64", 64, 64, 64, 2, 0},
        {"PushBlock Center", "pushBlockC", 16, 16, 1, -1, 1},
        {"PushBlock Right Side", "pushBlockRS", 16, 16, 1, -1, 1},
        {"PushBlock Up Left Corner", "pushBlockULC", 16, 16, 1, -1, 0},
        {"StickyBlock Down Side", "stickyBlockDS", 16, 16, 1, -1, 1},
        {"KillBlock Down Right Corner", "killBlockDRC", 16, 16, 1, -1, 0},
        {"K Letter", "k", 46, 56, 1, -1, 0},
        {"L Letter", "l", 31, 56, 1, -1, 0},
        {"O Letter", "o", 58, 53, 1, -1, 0},
        {"Pillar Wind", "pillarWind", 32, 128, 1, -1, 0},
        {"Tree Grey", "treeGrey", 96, 128, 1, -1, 0},
        {"Parallax Contrasted Clouds", "parallaxContrastedClouds", 1024, 256, 1, -1, 2},
        {"Parallax Mountain Night", "parallaxMountainNight", 1024, 512, 1, 9, 2},
        {"Parallax Mountain Desert", "parallaxMountainDesert", 1024, 1024, 1, 9, 2},
        {"Parallax Mountain Purple", "parallaxMountainPurple", 1024, 512, 1, 10, 2},
        {"Parallax Sky And Mountain", "parallaxSkyAndMountain", 1024, 1024, 1, 9, 2},
        {"Parallax Sky Rainbow", "parallaxSkyRainbow", 1, 1024, 1, 9, 2},
        {"Parallax Starfield 256", "parallaxStarfield256", 256, 256, 1, -1, 1},
        {"Parallax Starfield 512", "parallaxStarfield512", 512, 512, 1, -1, 1},
        {"Parallax Valley Blue", "parallaxValleyBlue", 1024, 512, 1, 9, 2},
        {"Parallax Valley Green", "parallaxValleyGreen", 1024, 1024, 1, 9, 2},
        {"Parallax Valley Clouds", "parallaxValleyClouds", 1024, 256, 1, -1, 2},
        {"Moon", "moon", 256, 256, 1, -1, 0},
        {"MoonSmall", "moonSmall", 128, 128, 1, -1, 0},
        {"Sun", "sun", 1024, 1024, 1, -1, 0},
        {"BlackGradient", "blackGradient", 256, 256, 1, -1, 2},
        {"Night Canvas", "nightCanvas", 1024, 768, 1, -1, 0},
        {"Light Halo", "lightHalo", 256, 256, 1, -1, 0},
    };
    for (const SkinRow& row : rows) {
        const DefaultSkin* skin = findSkin(row.name);
        // Has to be the fatal form, because the checks below dereference the pointer. A missing
        // name therefore ends the whole test, and the rows after it are not compared.
        ASSERT_NE(skin, nullptr) << row.name;
        // For "Grid" this expects incbin::data\img\grid.png. kImg being a std::string is what
        // makes the + join text, since row.file is a bare character pointer.
        EXPECT_EQ(skin->url, kImg + row.file + ".png") << row.name;
        EXPECT_EQ(skin->width, row.width) << row.name;
        EXPECT_EQ(skin->height, row.height) << row.name;
        EXPECT_EQ(skin->frames, row.frames) << row.name;
        EXPECT_EQ(skin->flags, row.flags) << row.name;
        EXPECT_EQ(skin->repeat, row.repeat) << row.name;
    }
    // Checked apart from the rows above because its URL is a relative path to a file on disk,
    // which the kImg + file + ".png" pattern can't express.
    const DefaultSkin* panel = findSkin("Dialog Box Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->url, "../../data/imagesets/dialogBoxPanel.png");
    // Folds both sizes into one number, 382286, so a single comparison covers them. The digits
    // read back as width then height as long as the height stays below 1000.
    EXPECT_EQ(panel->width * 1000 + panel->height, 382 * 1000 + 286);
    EXPECT_EQ(panel->flags, 2);
}

TEST(DefaultSkins, EveryOtherPictureIsAnEmbeddedPng) {
    for (const DefaultSkin& skin : defaultSkins()) {
        // The one skin read from a file on disk, so neither the prefix nor the size checks apply
        // to it here. Its exact values are pinned in the row test above.
        if (skin.name == "Dialog Box Panel") continue;
        EXPECT_TRUE(skin.url.starts_with(kImg) && skin.url.ends_with(".png"))
            << skin.name << ": " << skin.url;
        // Zero would be useless further on: the fixtures build each picture as width * frames by
        // height, and the loader is given the same three numbers to cut it into frames.
        EXPECT_GT(skin.width, 0) << skin.name;
        EXPECT_GT(skin.height, 0) << skin.name;
        EXPECT_GT(skin.frames, 0) << skin.name;
    }
}

TEST(DefaultSkins, RunsOfTheTableStayInOrder) {
    // Each inner list is a stretch of neighbouring rows, and a gap between two lists means the
    // rows there are not spelled out, such as the level numbers from 03 to 17. Inserting a skin
    // inside a listed stretch breaks the test until the name is added here too. How one stretch
    // lies relative to another is not compared.
    const std::vector<std::vector<std::string>> runs = {
        {"Default", "Grid", "Damier", "Ace Of Spade"},
        {"Position Badge", "Sign Up", "Sign Down", "Sign Left", "Sign Right", "Sign Death", "Sign Text",
         "Sign Question Mark", "Sign Exclamation Mark", "Plank"},
        {"Rock Dark Cave", "Level Number 01", "Level Number 02"},
        {"Level Number 18", "Bunny", "Golden Bunny", "Black Bird", "Blue Bird", "Green Bird", "Red Bird",
         "Fish", "Snail", "Anvil 10T", "Boulder", "Metal Ball"},
        {"Cube", "Neutral Compass", "Red Compass", "Blue Compass", "Green Compass", "Purple Compass",
         "Hole Compass", "Target Compass", "Neutral Golf Ball"},
        {"Purple Hedgehog", "Skull Head", "Arrow", "Player Only", "Player Deny", "Golf Ball Direction",
         "Golf Ball Only", "Golf Ball Deny", "Object Deny", "Object Only", "Enemy Deny"},
        {"Universal Repulsor", "Mini Arrow", "Teleporter", "Round Jumper", "Aim Cursor Empty",
         "Aim Cursor Full", "Aim Red Cursor Empty"},
        {"Aim Purple Cursor Full",
         "Player",
         "Red Player",
         "Blue Player",
         "Green Player",
         "Purple Player",
         "Jumper",
         "Trigger Button",
         "Magnetic Field",
         "Death Core",
         "Solid Core",
         "Switch Core",
         "Domino",
         "Wooden Beam",
         "Wooden Cut",
         "Link",
         "Link Gold",
         "Link Dark",
         "Anchor",
         "Rail",
         "Rail Pin",
         "Hole",
         "Flag",
         "Round Target",
         "Round Target Deco",
         "Spike Ball",
         "Wind Axe",
         "Wind Blade",
         "Wind Nave",
         "Rock 1",
         "Rock 2",
         "Rock 3",
         "Rock 4",
         "Dot Count",
         "Dialog Box",
         "Level Box On",
         "Level Box Off",
         "Level Cadena",
         "Dialog Box Panel",
         "Caustic",
         "Surface Caustic",
         "Splash",
         "Spike Big",
         "Spike Medium",
         "Spike Small",
         "Border Center",
         "Border 2 Center",
         "Crystal Center",
         "Fence Center",
         "Grass Center",
         "Green Center",
         "Waterfall Center",
         "Wood Big Center",
         "Wood Center",
         "Bush Center",
         "Border Left",
         "Border 2 Left",
         "Crystal Left",
         "Fence Left",
         "Green Left",
         "Grass Left",
         "Waterfall Left",
         "Wood Big Left",
         "Wood Left",
         "Bush Left",
         "Border Right",
         "Border 2 Right",
         "Crystal Right",
         "Fence Right",
         "Grass Right",
         "Green Right",
         "Waterfall Right",
         "Wood Big Right",
         "Wood Right",
         "Bush Right",
         "Particles 32",
         "Particles 64",
         "PushBlock Center",
         "PushBlock Up Side",
         "PushBlock Down Side",
         "PushBlock Left Side",
         "PushBlock Right Side",
         "PushBlock Up Left Corner",
         "PushBlock Up Right Corner",
         "PushBlock Down Left Corner",
         "PushBlock Down Right Corner",
         "StickyBlock Center"},
        {"StickyBlock Down Right Corner", "KillBlock Center"},
        {"KillBlock Down Right Corner",
         "K Letter",
         "E Letter",
         "L Letter",
         "V Letter",
         "O Letter",
         "R Letter",
         "A Letter",
         "N Letter",
         "Pillar Wind",
         "Tree Green",
         "Tree Blue",
         "Tree Pink",
         "Tree Grey",
         "Parallax Contrasted Clouds",
         "Parallax Mountain Day",
         "Parallax Mountain Night",
         "Parallax Mountain Desert",
         "Parallax Mountain Purple",
         "Parallax Mountain Valley",
         "Parallax Sky And Mountain",
         "Parallax Sky Candy",
         "Parallax Sky Day",
         "Parallax Sky Desert",
         "Parallax Sky Night",
         "Parallax Sky Rainbow",
         "Parallax Starfield 256",
         "Parallax Starfield 512",
         "Parallax Valley Blue",
         "Parallax Valley Brown",
         "Parallax Valley Green",
         "Parallax Valley Clouds",
         "Moon",
         "MoonSmall",
         "Sun",
         "White Gradient",
         "BlackGradient",
         "Night Canvas",
         "Light Halo"},
    };
    for (const auto& run : runs) {
        // The first name anchors the run, and the others are measured from it. For the first run
        // "Default" sits at 0, so "Grid" has to be at 1, "Damier" at 2 and "Ace Of Spade" at 3.
        const int start = positionOf(run.front());
        // Without this stop a missing first name would give a start of -1, and the second name
        // would then be expected at position 0.
        ASSERT_GE(start, 0) << run.front();
        // Starts at 1 because the front is the anchor itself, which also keeps run[i - 1] in the
        // message within bounds.
        for (std::size_t i = 1; i < run.size(); ++i)
            EXPECT_EQ(positionOf(run[i]), start + static_cast<int>(i)) << run[i] << " after " << run[i - 1];
    }
}

TEST(DefaultSkins, LowerCamelNames) {
    // Spaces disappear and the first letter becomes lower case, while the letters that follow keep
    // their case.
    EXPECT_EQ(lowerCamelName("Plank Dark"), "plankDark");
    EXPECT_EQ(lowerCamelName("Level Number 07"), "levelNumber07");
    // With no space to remove, only the leading capital changes. The inner capital stays, so the
    // result is not a plain lower-casing of the word.
    EXPECT_EQ(lowerCamelName("MoonSmall"), "moonSmall");
    EXPECT_EQ(lowerCamelName("Border 2 Center"), "border2Center");
    // An empty name has no first letter to lower, so the function has to cope with that before
    // touching one.
    EXPECT_EQ(lowerCamelName(""), "");
}

// ---------------------------------------------------------------- the sound table

TEST(DefaultAudios, SixtySevenSoundsInOrderWithTheirFilesAndFlags) {
    // The complete table in order, unlike the selected skin rows. Position matters: entry i here
    // is compared with entry i of defaultAudios(), so a new sound has to be inserted at the same
    // place in both.
    const std::vector<std::string> order = {"Default",
                                            "Accelerator",
                                            "Ambiant Forest",
                                            "Anvil Hit",
                                            "Blade Break",
                                            "Blank",
                                            "Blip Write",
                                            "Chain",
                                            "Chain Break",
                                            "Clic",
                                            "Closing",
                                            "Crate Falling",
                                            "Crik",
                                            "Crunch",
                                            "Death",
                                            "Domino",
                                            "Hard Splash",
                                            "Hit",
                                            "Invalidation",
                                            "Jump",
                                            "Jumper",
                                            "JumpOut",
                                            "Kling",
                                            "Leap",
                                            "Leap Underwater",
                                            "Life",
                                            "Loose Jingle",
                                            "Magnetic Field",
                                            "Medium Splash",
                                            "Metal Hit",
                                            "Opening",
                                            "Pick",
                                            "Pin Break",
                                            "Portal",
                                            "PortalGolfBall",
                                            "Putter",
                                            "Rock Collapse",
                                            "Rock Falling",
                                            "Round Bumper",
                                            "Round Bumper Light",
                                            "Round Bumper Medium",
                                            "Sluggish",
                                            "Small Splash",
                                            "Smoch",
                                            "Spawn",
                                            "Stick",
                                            "Swin",
                                            "Swin Back",
                                            "Swing Hit",
                                            "Swing Max Hit",
                                            "Tap",
                                            "Tchip1",
                                            "Tchip2",
                                            "Tchip3",
                                            "Tchip4",
                                            "TeleportIn",
                                            "TeleportOut",
                                            "Ting",
                                            "Treadmill",
                                            "Trig",
                                            "Unstick",
                                            "Validation",
                                            "Waterfall",
                                            "Win Jingle",
                                            "Wind",
                                            "Wood Destruction",
                                            "Wup"};
    const auto& sounds = defaultAudios();
    // Fatal because the loop below indexes order with the position in sounds. The list above holds
    // 67 names, and a longer table would read past its end.
    ASSERT_EQ(sounds.size(), 67u);
    // Index from name to row for the file checks below. It stores pointers into the sound table,
    // not copies, so it is usable only while that table stays in place.
    std::map<std::string, const DefaultAudio*> byName;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].name, order[i]) << "position " << i;
        byName[sounds[i].name] = &sounds[i];
    }
    // Files worth spelling out because the sound's name alone would not settle them: "Default"
    // plays blip, three different breaks share chainBreak, and "Invalidation" keeps its capital.
    // Each key has to be a name from the table, since operator[] on the map below yields a null
    // pointer for an unknown one.
    const std::map<std::string, std::string> files = {{"Default", "blip"},
                                                      {"Blade Break", "chainBreak"},
                                                      {"Pin Break", "chainBreak"},
                                                      {"Chain Break", "chainBreak"},
                                                      {"Invalidation", "Invalidation"},
                                                      {"Leap Underwater", "leapUnderwater"},
                                                      {"JumpOut", "jumpOut"},
                                                      {"PortalGolfBall", "portalGolfBall"},
                                                      {"Tchip3", "tchip3"},
                                                      {"Round Bumper Light", "roundBumperLight"},
                                                      {"Win Jingle", "winJingle"},
                                                      {"Wup", "wup"}};
    for (const auto& [name, file] : files)
        EXPECT_EQ(byName[name]->url, kSnd + file + ".ogg") << name;
    // Together with the next set this names the eight sounds whose flags have the lowest bit set,
    // which the registration test ties to looping. The other 59 are expected to carry 2.
    const std::set<std::string> flags3 = {"Default",  "Accelerator", "Magnetic Field",
                                          "Sluggish", "Treadmill",   "Waterfall"};
    const std::set<std::string> flags1 = {"Ambiant Forest", "Wind"};
    for (const DefaultAudio& sound : sounds) {
        // Read as a chain: 3 if the name is in the first set, otherwise 1 if it is in the second,
        // otherwise 2. "Waterfall" gives 3, "Wind" gives 1 and "Jump" gives 2.
        const int expected = flags3.count(sound.name) ? 3 : flags1.count(sound.name) ? 1 : 2;
        EXPECT_EQ(sound.flags, expected) << sound.name;
        // "Ambiant Forest" is the single sound with a larger share of the loading bar. The total
        // checked after registration, 66 * 0.75 + 1.25, is built from these two values.
        EXPECT_FLOAT_EQ(sound.advance, sound.name == "Ambiant Forest" ? 1.25f : 0.75f) << sound.name;
        EXPECT_TRUE(sound.url.starts_with(kSnd) && sound.url.ends_with(".ogg")) << sound.name;
    }
}

// ---------------------------------------------------------------- registration

class BuiltInRegistration : public CatalogueTest {
  protected:
    // The base fixture is set up first, and the settings made here come on top of it. The hook
    // captures this and writes to advances, so it is valid only while this fixture object lives.
    // Googletest builds a new fixture for each test, so every test starts with an empty record.
    void SetUp() override {
        CatalogueTest::SetUp();
        catalogueLevelName() = "Kelvoran";
        setLoadingProgressHook([this](float amount) { advances.push_back(amount); });
    }

    // A picture for every built-in skin the generated assets do not provide (all of them until
    // those are linked in), and the dialog panel in the program folder.
    void provideSkinPictures() {
        for (const DefaultSkin& skin : defaultSkins()) {
            // Skips the dialog panel, whose URL has no embedded name to register. It is written to
            // disk after the loop instead.
            if (!skin.url.starts_with(kImg)) continue;
            // Cuts the 8 characters of "incbin::", turning incbin::data\img\grid.png into
            // data\img\grid.png. The picture is wide enough for all frames side by side: "Player"
            // needs 82 * 30 = 2460 by 82. The bytes are a bitmap although the name ends in .png,
            // so loading them works only if the decoder goes by content.
            catalogue_test::registerEmbedded(
                skin.url.substr(std::string("incbin::").size()),
                catalogue_test::paletteBmpBytes(skin.width * skin.frames, skin.height));
        }
        catalogue_test::writeBytes(at("data/imagesets/dialogBoxPanel.png"),
                                   catalogue_test::bmpBytes(382, 286));
    }
    // Gives every sound a short WAV under its embedded name, and has to run before
    // createDefaultAudios() loads them. Sounds sharing a file, such as the three that use
    // chainBreak, register the same name again with the same bytes.
    void provideSounds() {
        for (const DefaultAudio& sound : defaultAudios())
            catalogue_test::registerEmbedded(sound.url.substr(std::string("incbin::").size()),
                                             catalogue_test::wavBytes(441));
    }

    // One element per call of the loading hook, in call order, so tests can check both how often
    // the bar moved and by how much.
    std::vector<float> advances;
};

// Compares the live catalogue with the table entry by entry, including the decoded images. The
// fatal checks inside return from this helper only, so the calling test carries on after a failure
// here. Googletest's ASSERT macros also need the function to return void.
void expectSkinsRegisteredAsTheTable() {
    TSkinEditor* catalogue = TSkinEditor::GetInstance();
    ASSERT_TRUE(catalogue->List);
    const auto& table = defaultSkins();
    // Equal sizes make the shared index valid for both containers. They also show that the
    // catalogue holds nothing besides the built-ins.
    ASSERT_EQ(catalogue->List->size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const DefaultSkin& row = table[i];
        const TListObj& entry = (*catalogue->List)[i];
        EXPECT_EQ(entry.name, row.name);
        EXPECT_EQ(entry.internal, 1) << row.name;
        // The cast is not checked at run time: it relies on this catalogue holding nothing but
        // TSkin objects.
        auto skin = std::static_pointer_cast<TSkin>(entry.obj);
        EXPECT_EQ(skin->URL, row.url);
        EXPECT_EQ(skin->width, row.width) << row.name;
        EXPECT_EQ(skin->Height, row.height) << row.name;
        EXPECT_EQ(skin->frames, row.frames) << row.name;
        // The table's flags end up in a member called filter, so the two names refer to the same
        // number.
        EXPECT_EQ(skin->filter, row.flags) << row.name;
        EXPECT_EQ(skin->repeatSkin, row.repeat) << row.name;
        EXPECT_EQ(skin->doNotSave, 1) << row.name;
        ASSERT_TRUE(skin->image) << row.name;
        // The image reports the size of one frame, not of the whole strip. For "Player" the
        // fixture strip is 2460 pixels wide, yet width() has to be 82 and frameCount() 30.
        EXPECT_EQ(skin->image->width(), row.width) << row.name;
        EXPECT_EQ(skin->image->height(), row.height) << row.name;
        EXPECT_EQ(skin->image->frameCount(), row.frames) << row.name;
    }
}

// The pictures have to be in place before createDefaultSkins(), because that call already loads
// them, and a skin whose picture can't be loaded is left out of the catalogue.
TEST_F(BuiltInRegistration, SkinsRegisterInTableOrderAndSurviveALevelReset) {
    provideSkinPictures();
    createDefaultSkins();
    expectSkinsRegisteredAsTheTable();
    // Compares the whole record, so 57 calls of exactly 0.5 each are required, 28.5 in total.
    // Exact comparison works because 0.5 has an exact float representation.
    EXPECT_EQ(advances, std::vector<float>(57, 0.5f));

    TSkinEditor::GetInstance()->Reset(0);
    // The same count as before the reset, so Reset(0) may not drop any built-in.
    EXPECT_EQ(TSkinEditor::GetInstance()->Count(), 281);
    // Looks up "player" in lower case although the table says "Player": the catalogue search
    // ignores case, unlike findSkin() above.
    EXPECT_EQ(TSkinEditor::FindSkinFromName("player")->URL, kImg + "defaultPlayer.png");
}

TEST_F(BuiltInRegistration, SoundsRegisterInTableOrder) {
    provideSounds();
    createDefaultAudios();
    TAudioEditor* catalogue = TAudioEditor::GetInstance();
    ASSERT_TRUE(catalogue->List);
    const auto& table = defaultAudios();
    ASSERT_EQ(catalogue->List->size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const TListObj& entry = (*catalogue->List)[i];
        EXPECT_EQ(entry.name, table[i].name);
        EXPECT_EQ(entry.internal, 1) << table[i].name;
        // As with the skins, an unchecked cast that depends on the audio catalogue holding only
        // TAudio objects.
        auto audio = std::static_pointer_cast<TAudio>(entry.obj);
        EXPECT_EQ(audio->URL, table[i].url);
        EXPECT_EQ(audio->flags, table[i].flags) << table[i].name;
        EXPECT_EQ(audio->doNotSave, 1) << table[i].name;
        ASSERT_TRUE(audio->sound) << table[i].name;
        // Bit 0 of the flags decides looping: 3 and 1 have it and must loop, 2 does not. The
        // comparison with 0 turns the masked number into the bool that loops() is compared with.
        EXPECT_EQ(audio->sound->loops(), (table[i].flags & 1) != 0) << table[i].name;
    }
    // 66 sounds at 0.75 and one at 1.25 make 49.5 + 1.25 = 50.75. The sum alone would not show how
    // many steps it came from, so the next line also requires one advance per sound.
    EXPECT_FLOAT_EQ(std::accumulate(advances.begin(), advances.end(), 0.0f), 66 * 0.75f + 1.25f);
    EXPECT_EQ(advances.size(), 67u);
    // Sounds that share a file share nothing else: each entry decodes its own.
    EXPECT_EQ(TAudioEditor::FindAudioFromName("Pin Break")->URL,
              TAudioEditor::FindAudioFromName("Blade Break")->URL);
}

TEST_F(BuiltInRegistration, AMissingPictureLeavesOnlyItsSkinOut) {
    provideSkinPictures();
    // Has to come after the fixtures, which write this file, and before the registration, which
    // tries to load it.
    std::filesystem::remove(at("data/imagesets/dialogBoxPanel.png"));
    createDefaultSkins();
    // 281 rows less the one whose picture is gone. The failed load must neither stop the
    // registration nor leave an entry without an image.
    EXPECT_EQ(TSkinEditor::GetInstance()->Count(), 280);
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Dialog Box Panel"), nullptr);
    // "Caustic" comes directly after the panel in the table, so finding it shows that registration
    // went on past the failure.
    EXPECT_NE(TSkinEditor::FindSkinFromName("Caustic"), nullptr);
}

// Once the generated assets are linked in, every built-in loads from its embedded name.
TEST(BuiltInAssetsLinked, EveryBuiltInLoadsFromTheProgram) {
    // GTEST_SKIP returns from the test at once, so a build without the generated assets reports it
    // as skipped and not as failed.
    if (!BuiltInAssets::linked) GTEST_SKIP() << "the generated assets are not linked in";
    for (const DefaultSkin& skin : defaultSkins()) {
        // The panel is no embedded file, so it is left out here and looked for on disk at the end.
        if (!skin.url.starts_with(kImg)) continue;
        auto image = platform::loadAnimImage(skin.url, skin.width, skin.height, 0, skin.frames, skin.flags);
        // Fatal because the next line dereferences the image. The first picture that fails to load
        // therefore ends the test before the sounds are tried.
        ASSERT_TRUE(image) << skin.name << ": " << skin.url;
        EXPECT_EQ(image->frameCount(), skin.frames) << skin.name;
    }
    // Nothing is dereferenced here, so the non-fatal check is enough and one run lists all sounds
    // that fail to load.
    for (const DefaultAudio& sound : defaultAudios())
        EXPECT_TRUE(platform::Sound::load(sound.url, sound.flags)) << sound.name << ": " << sound.url;
    // The build supplies the game folder as a string macro. This checks the real panel file there,
    // not the one the fixture writes, and only that it exists as a regular file; it is not
    // decoded.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(KELVORAN_GAME_DIR) +
                                                 "/data/imagesets/dialogBoxPanel.png"));
}

} // namespace
