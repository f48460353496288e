/*
 * Builds the table of sounds embedded in the program and registers them with the sound catalogue.
 * Each name yields its file name by a common rule with a few exceptions, and two sets of names
 * decide the flags. The table is made on first use and kept; registration walks it in order and
 * moves the loading bar after each sound.
 */
#include "entities/assets/default_catalogues.hpp"

#include "entities/assets/audio_editor.hpp"
#include "shell/core/loading_progress.hpp"

#include <set>

namespace {

// The names drive everything else here. The flag sets and the exceptions compare exact spelling,
// so a name changed in one place only silently falls back to flags 2 and the derived file name.
std::vector<DefaultAudio> buildAudioTable() {
    const char* const names[] = {"Default",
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
    // Looping sounds played with the hardware hint, looping sounds without it; all others
    // carry the hint only.
    const std::set<std::string> loopingHinted = {"Default",  "Accelerator", "Magnetic Field",
                                                 "Sluggish", "Treadmill",   "Waterfall"};
    const std::set<std::string> loopingOnly = {"Ambiant Forest", "Wind"};

    std::vector<DefaultAudio> table;
    for (const char* name : names) {
        const std::string n = name;
        // "Round Bumper Light" becomes "roundBumperLight" and "PortalGolfBall" becomes
        // "portalGolfBall".
        std::string file = lowerCamelName(n);
        if (n == "Default") file = "blip";
        // Both share the file that "Chain Break" reaches through the common rule.
        if (n == "Blade Break" || n == "Pin Break") file = "chainBreak";
        // This file name keeps its capital, which lowerCamelName would have dropped.
        if (n == "Invalidation") file = "Invalidation";
        // The sets are asked in this order: "Treadmill" is in the first and gets 3, "Wind" is in
        // the second and gets 1, "Jump" is in neither and gets 2.
        const int flags = loopingHinted.count(n) ? 3 : loopingOnly.count(n) ? 1 : 2;
        // The 67 sounds move the bar by 66 * 0.75 + 1.25 = 50.75 altogether.
        const float advance = n == "Ambiant Forest" ? 1.25f : 0.75f;
        // catalogueUrlPath passes on whatever follows the prefix unchanged, so backslashes and
        // letter case must be written here as the embedded files are named.
        table.push_back({n, "incbin::data\\snd\\" + file + ".ogg", flags, advance});
    }
    return table;
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<DefaultAudio>& defaultAudios() {
    static const std::vector<DefaultAudio> table = buildAudioTable();
    return table;
}

void createDefaultAudios() {
    for (const DefaultAudio& audio : defaultAudios()) {
        // The final 1 is doNotSave: it marks the sound as built in, and the panel refuses to edit
        // such an entry.
        TAudioEditor::loadAudio(audio.name, audio.url, audio.flags, 1);
        // The result of the load is not looked at, so the bar ends at the same place even if a
        // sound fails to load.
        addLoadingProgress(audio.advance);
    }
}
