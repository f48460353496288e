/*
 * Holds the fixed stem lists of the embedded images and sounds and expands them into full
 * registration names. Both stem lists are built once and handed out by reference, while the
 * expanded list is assembled anew on each call, images first and sounds after them. Order is part
 * of the result: moving a stem moves its registration as well, and the one doubled image pushes
 * everything behind it back by one place.
 */
#include "embedded_names.hpp"

namespace assetgen {

// The stems are sorted alphabetically ignoring case, with digits before letters, which is why
// SignDeath follows roundTargetDeco and border2Center comes before borderCenter. Nothing here
// sorts or checks the list, so a new stem has to be put in its place by hand. Spelling and case
// count, because the stem goes unchanged into the registered name.
const std::vector<std::string>& embeddedImageStems() {
    // A function-local static is built on the first call, and the language runs that step exactly
    // once even if several threads arrive together. The reference returned below therefore stays
    // valid until the program exits.
    static const std::vector<std::string> stems = {
        "a", "aceOfSpade", "aimBlueCursorEmpty", "aimBlueCursorFull", "aimCursorEmpty", "aimCursorFull",
        "aimGreenCursorEmpty", "aimGreenCursorFull", "aimPurpleCursorEmpty", "aimPurpleCursorFull",
        "aimRedCursorEmpty", "aimRedCursorFull", "anchor", "anvil10T", "arrow", "audioEmitter",
        "blackBird", "blackGradient", "blueBird", "blueBoulder", "blueCompass", "blueCubicBall",
        "blueDeathBall", "blueGolfBall", "blueHedgehog", "blueMagicBall", "blueMarbleBall", "bluePlayer",
        "blueRugbyBall", "blueStickyBall", "border2Center", "border2Left", "border2Right", "borderCenter",
        "borderLeft", "borderRight", "boulder", "brickIce", "bunny", "bushCenter", "bushLeft", "bushRight",
        "caustic", "cave", "compassHole", "compassTarget", "crate", "crystalCenter", "crystalLeft",
        "crystalRight", "cube", "damier", "deathCore", "default", "defaultPlayer", "dialogBox",
        "diamondBadge", "dirt", "dirtCave", "dirtWave", "dirtWaveCave", "domino", "dotCount", "e",
        "enemyDeny", "enemyOnly", "fenceCenter", "fenceLeft", "fenceRight", "fish", "flag", "goldenBunny",
        "golfBallDeny", "golfBallDirection", "golfBallOnly", "grassCenter", "grassLeft", "grassRight",
        "greenBird", "greenBoulder", "greenCenter", "greenCompass", "greenCubicBall", "greenDeathBall",
        "greenGolfBall", "greenHedgehog", "greenLeft", "greenMagicBall", "greenMarbleBall", "greenPlayer",
        "greenRight", "greenRugbyBall", "greenStickyBall", "grid", "hole", "jumper", "k", "killBlockC",
        "killBlockDLC", "killBlockDRC", "killBlockDS", "killBlockLS", "killBlockRS", "killBlockULC",
        "killBlockURC", "killBlockUS", "l", "levelBoxOff", "levelBoxOn", "levelCadena", "levelNumber01",
        "levelNumber02", "levelNumber03", "levelNumber04", "levelNumber05", "levelNumber06",
        "levelNumber07", "levelNumber08", "levelNumber09", "levelNumber10", "levelNumber11",
        "levelNumber12", "levelNumber13", "levelNumber14", "levelNumber15", "levelNumber16",
        "levelNumber17", "levelNumber18", "lightHalo", "link", "linkDark", "linkGold", "magneticField",
        "metalBall", "miniArrow", "moon", "moonSmall", "n", "neutralCompass", "neutralCubicBall",
        "neutralDeathBall", "neutralGolfBall", "neutralHedgehog", "neutralMagicBall", "neutralMarbleBall",
        "neutralRugbyBall", "neutralStickyBall", "nightCanvas", "o", "objectDeny", "objectOnly",
        "parallaxContrastedClouds", "parallaxMountainDay", "parallaxMountainDesert",
        "parallaxMountainNight", "parallaxMountainPurple", "parallaxMountainValley",
        "parallaxSkyAndMountain", "parallaxSkyCandy", "parallaxSkyDay", "parallaxSkyDesert",
        "parallaxSkyNight", "parallaxSkyRainbow", "parallaxStarfield256", "parallaxStarfield512",
        "parallaxValleyBlue", "parallaxValleyBrown", "parallaxValleyClouds", "parallaxValleyGreen",
        "particleEmitter", "particles32", "particles64", "pillarWind", "plank", "plankDark", "playerDeny",
        "playerOnly", "pointOfView", "positionBadge", "purpleBoulder", "purpleCompass", "purpleCubicBall",
        "purpleDeathBall", "purpleGolfBall", "purpleHedgehog", "purpleMagicBall", "purpleMarbleBall",
        "purplePlayer", "purpleRugbyBall", "purpleStickyBall", "pushBlockC", "pushBlockDLC",
        "pushBlockDRC", "pushBlockDS", "pushBlockLS", "pushBlockRS", "pushBlockULC", "pushBlockURC",
        "pushBlockUS", "r", "rail", "railPin", "redBird", "redBoulder", "redCompass", "redCubicBall",
        "redDeathBall", "redGolfBall", "redHedgehog", "redMagicBall", "redMarbleBall", "redPlayer",
        "redRugbyBall", "redStickyBall", "reflectBall", "reflectGolfBall", "rock", "rock1", "rock2",
        "rock3", "rock4", "rockCave", "rockDark", "rockDarkCave", "rotationGuide", "roundJumper",
        "roundTarget", "roundTargetDeco", "SignDeath", "SignDown", "SignExclamationMark", "SignLeft",
        "SignQuestionMark", "SignRight", "SignText", "SignUp", "skullHead", "snail", "solidCore",
        "spikeBall", "spikeBig", "spikeMedium", "spikeSmall", "splash", "stickyBlockC", "stickyBlockDLC",
        "stickyBlockDRC", "stickyBlockDS", "stickyBlockLS", "stickyBlockRS", "stickyBlockULC",
        "stickyBlockURC", "stickyBlockUS", "sun", "surfaceCaustic", "switchCore", "teleporter", "treeBlue",
        "treeGreen", "treeGrey", "treePink", "triggerButton", "universalAccelerator",
        "universalAmplificator", "universalRepulsor", "v", "waterfallCenter", "waterfallLeft",
        "waterfallRight", "whiteGradient", "windAxe", "windBlade", "windNave", "woodBigCenter",
        "woodBigLeft", "woodBigRight", "woodCenter", "woodenBeam", "woodenCut", "woodLeft", "woodRight",
    };
    return stems;
}

// Sorted the same way as the images, so Invalidation sits between hit and jump. The stems domino,
// jumper and magneticField occur in both lists without clashing, because folder and extension are
// added later: data\img\domino.png against data\snd\domino.ogg.
const std::vector<std::string>& embeddedSoundStems() {
    static const std::vector<std::string> stems = {
        "accelerator", "ambiantForest", "anvilHit", "blank", "blip", "blipWrite", "bush", "chain",
        "chainBreak", "clic", "closing", "crateFalling", "crik", "crunch", "death", "domino", "hardSplash",
        "hit", "Invalidation", "jump", "jumper", "jumpOut", "kling", "leap", "leapUnderwater", "life",
        "looseJingle", "magneticField", "mediumSplash", "metalHit", "opening", "pick", "portal",
        "portalGolfBall", "putter", "rockCollapse", "rockFalling", "roundBumper", "roundBumperLight",
        "roundBumperMedium", "sluggish", "smallSplash", "smoch", "spawn", "stick", "swin", "swinBack",
        "swingHit", "swingMaxHit", "tap", "tchip1", "tchip2", "tchip3", "tchip4", "teleportIn",
        "teleportOut", "ting", "treadmill", "trig", "unstick", "validation", "waterfall", "wind",
        "winJingle", "woodDestruction", "wup",
    };
    return stems;
}

// The caller owns the returned vector and may change it without touching the stem lists. Counting
// from 0, the images take places 0 to 281, including the doubled one, and the sounds take 282 to
// 347, ending with data\snd\wup.ogg.
std::vector<std::string> embeddedRegistrationNames() {
    std::vector<std::string> names;
    for (const auto& stem : embeddedImageStems()) {
        // The doubled backslashes are escapes, so stem "a" gives data\img\a.png with single ones,
        // whatever the platform's own separator is. With the repeat below, border2Center fills
        // places 30 and 31 and border2Left follows at 32.
        names.push_back("data\\img\\" + stem + ".png");
        // The border strip image is registered a second time with the same data.
        if (stem == "border2Center") names.push_back(names.back());
    }
    // Runs after the image loop has finished; swapping the two loops would change the place of
    // every name.
    for (const auto& stem : embeddedSoundStems()) names.push_back("data\\snd\\" + stem + ".ogg");
    return names;
}

} // namespace assetgen
