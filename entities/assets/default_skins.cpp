/*
 * Builds the table of pictures the program carries and registers them with the skin catalogue.
 * SkinTable collects the entries and marks the last one of each group; buildSkinTable fills it
 * family by family, deriving most file names from the skin names. The finished table is kept after
 * first use, so registering again does not rebuild it. Registration loads the shared tile sheet,
 * then walks the table in order and moves the loading bar at each marked entry.
 */
#include "entities/assets/default_catalogues.hpp"

#include "entities/assets/skin_editor.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/tiles/tile_images.hpp"

#include <cctype>
#include <initializer_list>

namespace {

// The table has 57 groups, so the skins move the bar by 57 * 0.5 = 28.5 altogether.
constexpr float kSkinGroupAdvance = 0.5f;

/// Builds the skin table: `add` appends skins, `group` ends a group of registrations (the
/// loading bar advances after its last skin).
class SkinTable {
  public:
    std::vector<DefaultSkin> skins;

    // An empty file argument means the name is derived from the skin name. A given one is used as
    // it stands, without folder or extension, for pictures that do not follow the rule.
    void add(const std::string& name, int w, int h, int frames = 1, int flags = -1, int repeat = 0,
             std::string file = {}) {
        if (file.empty()) file = lowerCamelName(name);
        skins.push_back({name, "incbin::data\\img\\" + file + ".png", w, h, frames, flags, repeat, false});
    }
    // There is no file argument here, so only skins whose file name follows from their name can be
    // added this way; the others go through add.
    void addAll(std::initializer_list<const char*> names, int w, int h, int frames = 1, int flags = -1,
                int repeat = 0) {
        for (const char* name : names)
            add(name, w, h, frames, flags, repeat);
    }
    // Marks whichever skin was added last, so at least one must have been added before; back() on
    // an empty vector is undefined behaviour.
    void group() { skins.back().advanceAfter = true; }
};

// Drops blanks only and leaves letter case alone, which the sign pictures rely on.
std::string withoutBlanks(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != ' ') out += c;
    return out;
}

// The nine pieces of a block family: centre and four sides wrap both ways, corners do not.
void addBlockFamily(SkinTable& t, const std::string& family) {
    // For "PushBlock" this is "pushBlock", so "PushBlock Up Side" uses the file "pushBlockUS" and
    // "PushBlock Down Left Corner" uses "pushBlockDLC".
    const std::string file = lowerCamelName(family);
    const std::pair<const char*, const char*> sides[] = {
        {"Center", "C"}, {"Up Side", "US"}, {"Down Side", "DS"}, {"Left Side", "LS"}, {"Right Side", "RS"}};
    for (const auto& [piece, code] : sides)
        t.add(family + " " + piece, 16, 16, 1, -1, 1, file + code);
    // Sides and corners are closed as separate groups, so each family moves the bar twice.
    t.group();
    const std::pair<const char*, const char*> corners[] = {{"Up Left Corner", "ULC"},
                                                           {"Up Right Corner", "URC"},
                                                           {"Down Left Corner", "DLC"},
                                                           {"Down Right Corner", "DRC"}};
    for (const auto& [piece, code] : corners)
        t.add(family + " " + piece, 16, 16, 1, -1, 0, file + code);
    t.group();
}

// The order of the calls is the order of registration, and group() applies to the entry just
// before it, so moving a line can also move a step of the loading bar. Renaming a skin changes the
// file it asks for too, unless the file name is given explicitly.
std::vector<DefaultSkin> buildSkinTable() {
    SkinTable t;
    t.add("Default", 16, 16);
    t.add("Grid", 32, 32, 1, -1, 1);
    t.add("Damier", 16, 16, 1, -1, 1);
    t.group();
    t.addAll({"Ace Of Spade", "Audio Emitter", "Diamond Badge", "Particle Emitter", "Point Of View",
              "Position Badge"},
             32, 32);
    // These files keep their capital: "Sign Up" uses "SignUp", where the common rule would give
    // "signUp".
    for (const char* sign : {"Sign Up", "Sign Down", "Sign Left", "Sign Right", "Sign Death", "Sign Text",
                             "Sign Question Mark", "Sign Exclamation Mark"})
        t.add(sign, 32, 32, 1, -1, 0, withoutBlanks(sign));
    t.group();
    t.addAll({"Plank", "Plank Dark", "Cave", "Brick Ice", "Dirt", "Dirt Cave", "Dirt Wave", "Dirt Wave Cave",
              "Rock", "Rock Cave", "Rock Dark", "Rock Dark Cave"},
             32, 32, 1, -1, 1);
    t.group();
    // Numbers below ten get a leading zero: 7 gives the skin "Level Number 07" with the file
    // "levelNumber07", 12 gives "Level Number 12".
    for (int n = 1; n <= 18; ++n)
        t.add(std::string("Level Number ") + (n < 10 ? "0" : "") + std::to_string(n), 32, 32);
    t.group();
    t.addAll({"Bunny", "Golden Bunny"}, 32, 32, 9);
    t.addAll({"Black Bird", "Blue Bird", "Green Bird", "Red Bird"}, 20, 17, 9);
    t.group();
    t.add("Fish", 18, 16, 5);
    t.add("Snail", 32, 26, 6);
    t.add("Anvil 10T", 50, 40);
    t.group();
    t.addAll({"Boulder", "Metal Ball", "Red Boulder", "Blue Boulder", "Green Boulder", "Purple Boulder",
              "Reflect Ball", "Crate", "Cube"},
             32, 32);
    t.group();
    t.addAll({"Neutral Compass", "Red Compass", "Blue Compass", "Green Compass", "Purple Compass"}, 32, 32, 1,
             2);
    // The words of this file name and the next are reversed; the rule would give "holeCompass" and
    // "targetCompass".
    t.add("Hole Compass", 32, 32, 1, 2, 0, "compassHole");
    t.add("Target Compass", 32, 32, 1, 2, 0, "compassTarget");
    t.group();
    t.addAll({"Neutral Golf Ball", "Red Golf Ball", "Blue Golf Ball", "Green Golf Ball", "Purple Golf Ball"},
             16, 16, 4);
    t.group();
    t.addAll({"Reflect Golf Ball", "Neutral Magic Ball", "Red Magic Ball", "Blue Magic Ball",
              "Green Magic Ball", "Purple Magic Ball"},
             16, 16);
    t.group();
    t.addAll({"Neutral Marble Ball", "Red Marble Ball", "Blue Marble Ball", "Green Marble Ball",
              "Purple Marble Ball"},
             16, 16, 8);
    t.group();
    t.addAll(
        {"Neutral Death Ball", "Red Death Ball", "Blue Death Ball", "Green Death Ball", "Purple Death Ball"},
        32, 32, 9);
    t.group();
    t.addAll(
        {"Neutral Rugby Ball", "Red Rugby Ball", "Blue Rugby Ball", "Green Rugby Ball", "Purple Rugby Ball"},
        23, 15);
    t.group();
    t.addAll(
        {"Neutral Cubic Ball", "Red Cubic Ball", "Blue Cubic Ball", "Green Cubic Ball", "Purple Cubic Ball"},
        16, 16);
    t.group();
    t.addAll({"Neutral Sticky Ball", "Red Sticky Ball", "Blue Sticky Ball", "Green Sticky Ball",
              "Purple Sticky Ball"},
             16, 16, 9);
    t.group();
    t.addAll({"Neutral Hedgehog", "Red Hedgehog", "Blue Hedgehog", "Green Hedgehog", "Purple Hedgehog"}, 20,
             16, 10);
    t.group();
    t.addAll({"Skull Head", "Arrow", "Player Only", "Player Deny", "Golf Ball Direction", "Golf Ball Only",
              "Golf Ball Deny"},
             32, 32);
    t.addAll({"Object Deny", "Object Only"}, 40, 40);
    t.addAll(
        {"Enemy Deny", "Enemy Only", "Universal Accelerator", "Universal Amplificator", "Universal Repulsor"},
        32, 32);
    t.group();
    t.add("Mini Arrow", 16, 16);
    t.addAll({"Teleporter", "Round Jumper"}, 64, 64);
    t.group();
    t.addAll({"Aim Cursor Empty", "Aim Cursor Full", "Aim Red Cursor Empty", "Aim Red Cursor Full",
              "Aim Green Cursor Empty", "Aim Green Cursor Full", "Aim Blue Cursor Empty",
              "Aim Blue Cursor Full", "Aim Purple Cursor Empty", "Aim Purple Cursor Full"},
             64, 32, 1, 2);
    t.group();
    // Only this player needs an explicit file, as the rule would give "player"; the coloured ones
    // follow it, for example "redPlayer".
    t.add("Player", 82, 82, 30, 3, 0, "defaultPlayer");
    t.addAll({"Red Player", "Blue Player", "Green Player", "Purple Player"}, 82, 82, 30, 3);
    t.group();
    t.add("Jumper", 32, 48, 3);
    t.add("Trigger Button", 32, 8, 5);
    t.group();
    t.add("Magnetic Field", 128, 128, 16);
    t.group();
    t.addAll({"Death Core", "Solid Core", "Switch Core"}, 64, 64);
    t.group();
    t.add("Domino", 8, 32);
    t.add("Wooden Beam", 32, 192);
    t.add("Wooden Cut", 17, 17);
    t.addAll({"Link", "Link Gold", "Link Dark"}, 16, 12);
    t.add("Anchor", 10, 10);
    t.group();
    t.add("Rail", 16, 16, 8, -1, 1);
    t.add("Rail Pin", 16, 16, 8);
    t.group();
    t.add("Hole", 32, 32, 8);
    t.add("Flag", 32, 64, 13);
    t.group();
    t.add("Round Target", 48, 48);
    t.add("Round Target Deco", 64, 64);
    t.add("Spike Ball", 32, 32);
    t.add("Wind Axe", 10, 10);
    t.add("Wind Blade", 12, 96);
    t.add("Wind Nave", 16, 16);
    t.addAll({"Rock 1", "Rock 2"}, 32, 32);
    t.addAll({"Rock 3", "Rock 4"}, 16, 16);
    t.group();
    t.add("Dot Count", 32, 32, 3);
    t.add("Dialog Box", 32, 24, 1, 2);
    t.add("Level Box On", 32, 24, 8, 2);
    t.add("Level Box Off", 32, 24, 1, 2);
    t.group();
    t.add("Level Cadena", 64, 64);
    // The dialog panel is no embedded file: it lives in the program folder's imagesets.
    t.skins.push_back(
        {"Dialog Box Panel", "../../data/imagesets/dialogBoxPanel.png", 382, 286, 1, 2, 0, false});
    // The mark lands on the panel entry, since pushing it directly also made it the last one. Its
    // two ".." steps climb from the level's folder and the maps folder to the program folder,
    // which catalogueUrlPath allows because the folded path stays inside.
    t.group();
    t.add("Caustic", 64, 64, 25, -1, 1);
    t.add("Surface Caustic", 64, 64, 25, -1, 2);
    t.group();
    t.add("Splash", 128, 128, 16);
    t.group();
    t.add("Spike Big", 32, 32, 1, -1, 2);
    t.add("Spike Medium", 32, 16, 1, -1, 2);
    t.add("Spike Small", 32, 8, 1, -1, 2);
    t.group();

    // The edge pieces: each "Center" wraps horizontally; its "Left" and "Right" ends share its
    // size and frame count and do not wrap.
    struct Piece {
        const char* name;
        int size;
        int frames;
    };
    // Size and frame count stand here once for all three parts of a piece, so a changed value
    // reaches the centre and both ends together.
    const Piece pieces[] = {{"Border", 16, 1}, {"Border 2", 16, 1}, {"Crystal", 32, 1},   {"Fence", 32, 1},
                            {"Grass", 8, 1},   {"Green", 16, 1},    {"Waterfall", 32, 8}, {"Wood Big", 32, 1},
                            {"Wood", 16, 1},   {"Bush", 32, 1}};
    // A name that is not in the table yields the first piece, Border, with 16 pixels and one
    // frame. A misspelt name in the lists below would therefore get the wrong size without any
    // error.
    auto piece = [&](const std::string& name) -> const Piece& {
        for (const Piece& p : pieces)
            if (name == p.name) return p;
        return pieces[0];
    };
    // "Waterfall Center", for example, becomes 32 by 32 pixels with 8 frames, from the file
    // "waterfallCenter".
    for (const Piece& p : pieces)
        t.add(std::string(p.name) + " Center", p.size, p.size, p.frames, -1, 2);
    t.group();
    // This list has Green before Grass, the one for the right ends has Grass before Green. Sizes
    // are looked up by name, so the difference affects only the order of registration.
    for (const char* name : {"Border", "Border 2", "Crystal", "Fence", "Green", "Grass", "Waterfall",
                             "Wood Big", "Wood", "Bush"}) {
        const Piece& p = piece(name);
        t.add(std::string(name) + " Left", p.size, p.size, p.frames);
    }
    t.group();
    for (const char* name : {"Border", "Border 2", "Crystal", "Fence", "Grass", "Green", "Waterfall",
                             "Wood Big", "Wood", "Bush"}) {
        const Piece& p = piece(name);
        t.add(std::string(name) + " Right", p.size, p.size, p.frames);
    }
    t.group();

    t.add("Particles 32", 32, 32, 64, 2);
    t.add("Particles 64", 64, 64, 64, 2);
    t.group();
    // Each call adds nine skins and closes two groups, so the three families make 27 skins and six
    // steps of the bar.
    addBlockFamily(t, "PushBlock");
    addBlockFamily(t, "StickyBlock");
    addBlockFamily(t, "KillBlock");

    // The letters of the title, each picture its own size.
    struct Letter {
        char letter;
        int w;
        int h;
    };
    for (const Letter& l :
         {Letter{'K', 46, 56}, Letter{'E', 40, 56}, Letter{'L', 31, 56}, Letter{'V', 50, 56},
          Letter{'O', 58, 53}, Letter{'R', 46, 56}, Letter{'A', 52, 56}, Letter{'N', 48, 56}}) {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, and plain char may be signed.
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(l.letter)));
        // For 'K' this gives the skin "K Letter" with the file "k"; the rule would have asked for
        // "kLetter".
        t.add(std::string(1, l.letter) + " Letter", l.w, l.h, 1, -1, 0, std::string(1, lower));
    }
    t.group();
    t.add("Pillar Wind", 32, 128);
    t.addAll({"Tree Green", "Tree Blue", "Tree Pink", "Tree Grey"}, 96, 128);
    t.group();

    t.add("Parallax Contrasted Clouds", 1024, 256, 1, -1, 2);
    t.group();
    t.addAll({"Parallax Mountain Day", "Parallax Mountain Night"}, 1024, 512, 1, 9, 2);
    t.group();
    t.add("Parallax Mountain Desert", 1024, 1024, 1, 9, 2);
    t.group();
    t.add("Parallax Mountain Purple", 1024, 512, 1, 10, 2);
    t.group();
    t.addAll({"Parallax Mountain Valley", "Parallax Sky And Mountain", "Parallax Sky Candy",
              "Parallax Sky Day", "Parallax Sky Desert", "Parallax Sky Night"},
             1024, 1024, 1, 9, 2);
    t.group();
    // The picture is one pixel wide, and horizontal wrapping repeats that column across whatever
    // width is drawn.
    t.add("Parallax Sky Rainbow", 1, 1024, 1, 9, 2);
    t.group();
    t.add("Parallax Starfield 256", 256, 256, 1, -1, 1);
    t.add("Parallax Starfield 512", 512, 512, 1, -1, 1);
    t.group();
    t.add("Parallax Valley Blue", 1024, 512, 1, 9, 2);
    t.addAll({"Parallax Valley Brown", "Parallax Valley Green"}, 1024, 1024, 1, 9, 2);
    t.group();
    t.add("Parallax Valley Clouds", 1024, 256, 1, -1, 2);
    t.group();
    t.add("Moon", 256, 256);
    t.add("MoonSmall", 128, 128);
    t.add("Sun", 1024, 1024);
    t.group();
    // "BlackGradient" is written without a blank. Its file would be "blackGradient" either way,
    // but lookups by name need this exact spelling.
    t.addAll({"White Gradient", "BlackGradient"}, 256, 256, 1, -1, 2);
    t.group();
    t.add("Night Canvas", 1024, 768);
    t.group();
    t.add("Light Halo", 256, 256);
    t.group();
    return t.skins;
}

} // namespace

// Only the first letter changes: "Anvil 10T" becomes "anvil10T". The emptiness test protects the
// access to the first character when the name is empty or all blanks. The sound table uses the
// same rule.
std::string lowerCamelName(const std::string& name) {
    std::string out = withoutBlanks(name);
    if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

// Built on the first call and then kept, so registering the skins again after the catalogue was
// emptied reuses the same table.
const std::vector<DefaultSkin>& defaultSkins() {
    static const std::vector<DefaultSkin> table = buildSkinTable();
    return table;
}

void createDefaultSkins() {
    // The built-in tile sheet first: every tile layer on "Kelvoran.png" shares it.
    TileImages::loadDefaultSheet();
    for (const DefaultSkin& skin : defaultSkins()) {
        // The final 1 marks the skin as built in, which keeps it apart from the level's own skins.
        TSkinEditor::loadSkin(skin.name, skin.url, skin.width, skin.height, skin.frames, skin.flags,
                              skin.repeat, 1);
        // The step depends on the mark alone and not on whether the picture loaded, so the bar
        // covers the same distance on every run.
        if (skin.advanceAfter) addLoadingProgress(kSkinGroupAdvance);
    }
}
