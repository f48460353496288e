/*
 * Turns progression entities into save game records and level loads. Each entity joins one shared
 * list on creation, and the static functions walk that list to unlock levels, to answer whether a
 * next or home level is open, and to start loads through the menu hook. Lock questions go to the
 * save game, while existingLevelFolder only asks whether a folder is there. Init also multiplies
 * two camera options into the running level, so the level must have set them before its entities
 * are initialised.
 */
#include "players/level_settings.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/level_parameters.hpp"
#include "entities/level_settings_file.hpp"
#include "entities/object_kind.hpp"
#include "entities/save_game_file.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/stream/files.hpp"
#include "players/level_box.hpp"
#include "players/marker_defaults.hpp"
#include "players/menu_hooks.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/level/level.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"

#include <box2d/b2_body.h>

namespace {

// Calling an empty std::function throws, so an unconnected hook is tested first and the request is
// dropped.
void startLoad(const std::string& level, int flag) {
    if (const auto& load = playerMenuHooks().loadParametricLevel) load(level, flag);
}

} // namespace

TLevelSettings::TLevelSettings()
    : levelSettingsSkin(this, "Diamond Badge", "levelSettingsSkin", localisedText("levelSettingsSkin")),
      unlockLevel(this, "", "unlockLevel", "[MAP] " + localisedText("unlockLevel")),
      nextLevel(this, "", "nextLevel", "[MAP] " + localisedText("nextLevel")),
      nextLevelDefaultLevelParameters(this, 1, 0, 1, "nextLevelDefaultLevelParameters",
                                      localisedText("loadDefaultLevelParameters")),
      homeLevel(this, "", "homeLevel", "[MAP] " + localisedText("homeLevel")),
      homeLevelDefaultLevelParameters(this, 1, 0, 1, "homeLevelDefaultLevelParameters",
                                      localisedText("loadDefaultLevelParameters")),
      lockThisLevel(this, 0, 0, 1, "lockThisLevel", localisedText("lockThisLevel")),
      splitScreen(this, 1, 0, 1, "splitScreen", localisedText("splitScreen")),
      golfBallCameraMode(this, 1, 0, 1, "golfBallCameraMode", localisedText("golfBallCameraMode")) {
    // Runs in the constructor body, once the base properties exist, and replaces the defaults they
    // were built with.
    setMarkerDefaults(*this);
}

TLevelSettings::~TLevelSettings() = default;

std::shared_ptr<TLevelSettings> TLevelSettings::Create(xmlNode* element, const b2Vec2* position) {
    if (!element && !position) return nullptr;
    auto settings =
        createEntity<TLevelSettings>(element, [position](TLevelSettings& s) { s.Pos.Set(*position); });
    // Only a successfully created entity joins the list, so the loops below need no null test.
    if (settings) levelSettingsList().append(settings);
    return settings;
}

// The list is built on the first call and shared by all later ones, so it does not depend on the
// order of static initialisation.
EntityList<TLevelSettings>& TLevelSettings::levelSettingsList() {
    static EntityList<TLevelSettings> list;
    return list;
}

int TLevelSettings::Init() {
    // Init can run again on a live entity: the old body goes to the world's destruction queue and
    // both pointers are cleared, because the circle created below brings a new body and fixture.
    if (body) {
        if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().addBody(body);
        body = nullptr;
    }
    shape = nullptr;
    nodeName = "LevelSettings";
    OType = OTYPE_LEVEL_SETTINGS;
    oldScaling = scaling.Get();
    levelSettingsSkin.setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);

    // The level load sets both options to 1 first: any settings entity with 0 switches one off.
    if (TLevel* level = TLevel::ExistingInstance()) {
        // Multiplying makes a 0 stick whatever the order: entities with 1, 0 and 1 give 1 x 1 x 0
        // x 1 = 0. Running Init again with 1 does not bring the option back; the level has to set
        // it to 1 first.
        level->levelSplitScreen *= splitScreen.Get();
        level->levelGolfBallCameraMode *= golfBallCameraMode.Get();
        TLevel::refreshViewPort();
    }

    const std::shared_ptr<TSkin> skin = levelSettingsSkin.Get();
    const float width = skin ? static_cast<float>(skin->width) : 0.0f;
    // A skin 64 wide with shift.x 4 and scaling 0.5 gives (64 - 4) x 0.5 / 2 = 15. Without a skin
    // the width counts as 0.
    const float radius = (width - shift.Get().x) * scaling.Get() / 2.0f;
    createCircleShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), radius, 0, 0.0f, 0.0f,
                      0.0f, 0.0f, 0.0f, 0x08, 0, 0);
    initSpacialCoordinates();
    return 1;
}

// Tweens aimed at this entity go first, so none is left writing to it. No member is touched after
// releaseRemoved, which keeps this valid even if the list held the last reference.
void TLevelSettings::Remove() {
    TTween::removeTarget(this);
    removeFromLevel();
    shape = nullptr;
    levelSettingsList().remove(this);
    levelSettingsList().releaseRemoved();
}

void TLevelSettings::cullingBatch() {
    // The culling call needs the fixture, so an entity without one is never queued here.
    if (!entityContext().levelEditorActive || !shape) return;
    if (TCS::frustrumCullingCircle(center, shape) != 0) addToDrawList(DrawPass::After);
}

void TLevelSettings::drawAfter() {
    setOpacity(1.0f, 3, 1);
    const float s = scaling.Get();
    // The entity's scaling is part of the transform: scaling 2 at zoom 0.5 draws the picture at
    // factor 1. The centre is multiplied by 12 and its y negated, because y grows upward in the
    // world, so (10, 5) is drawn at (120, -60).
    platform::setTransform(bodyAngle, entityContext().zoomScaleX * s, entityContext().zoomScaleY * s);
    if (const std::shared_ptr<TSkin> image = levelSettingsSkin.Get(); image && image->image)
        platform::drawImage(*image->image, center.x * 12.0f, -center.y * 12.0f,
                            levelSettingsSkin.getCurrentFrame());
}

void TLevelSettings::inspectObject() {
    name.Add(1, 0);
    Pos.Add(4, 7999990);
    angle.Add(4, 7999994);
    scaling.Add(4, 7999993);
    lockThisLevel.Add(8, 0);
    splitScreen.Add(8, 0);
    golfBallCameraMode.Add(8, 0);
    unlockLevel.Add(6, 0);
    nextLevel.Add(7, 0);
    nextLevelDefaultLevelParameters.Add(7, 0);
    homeLevel.Add(4, 0);
    homeLevelDefaultLevelParameters.Add(4, 0);
    levelSettingsSkin.Add(3, 0);
}

// Records this entity's level alone, without the test for changed parameters and the box refresh
// that unlockAllMap adds.
void TLevelSettings::unlockMap() {
    SaveGameFile::unlockLevel(saveGameFile, unlockLevel.Get());
}

int TLevelSettings::unlockAllMap() {
    // A win with altered parameters ends here: nothing is recorded and the boxes are not
    // refreshed.
    if (isLevelSettingsBeenChanged() != 0) return 0;
    int recorded = 0;
    // Sums what each call newly recorded: entities naming A, A and an empty name give 1 + 0 + 0 =
    // 1.
    for (TLevelSettings* settings : levelSettingsList().items())
        recorded += SaveGameFile::unlockLevel(saveGameFile, settings->unlockLevel.Get());
    // Has to follow the loop, so that the boxes are updated with the new records already made.
    TLevelBox::updateAllLevelBoxStatus();
    return recorded;
}

int TLevelSettings::isLevelSettingsBeenChanged() {
    const TLevel* level = TLevel::ExistingInstance();
    // Having no running level, or no folder for it, counts as unchanged, so unlockAllMap goes on
    // to record.
    if (!level) return 0;
    const std::optional<std::string> folder = existingLevelFolder(level->currentLevelName);
    if (!folder) return 0;
    // Value by value: the parameters as one text would take par 12 with 3 minutes for par 1
    // with 23 minutes.
    const LevelParameters saved = LevelSettingsFile::loadSettings(*folder + "/settings.xml", 1);
    return menuLevelParameters().asMenuShows() == saved ? 0 : 1;
}

// Asks the save game's lock state and stops at the first open level, unlike loadNextLevel, which
// tests only for the folder.
int TLevelSettings::isNextLevelAvailable() {
    for (TLevelSettings* settings : levelSettingsList().items())
        if (SaveGameFile::isLevelUnlock(settings->nextLevel.Get()) != 0) return 1;
    return 0;
}

int TLevelSettings::isHomeLevelAvailable() {
    for (TLevelSettings* settings : levelSettingsList().items())
        if (SaveGameFile::isLevelUnlock(settings->homeLevel.Get()) != 0) return 1;
    return 0;
}

// Does not stop at the first match: with two valid names startLoad runs twice, in list order.
void TLevelSettings::loadNextLevel() {
    for (TLevelSettings* settings : levelSettingsList().items())
        if (existingLevelFolder(settings->nextLevel.Get()))
            startLoad(settings->nextLevel.Get(), settings->nextLevelDefaultLevelParameters.Get());
}

// Applies the same test as isHomeLevelAvailable, so when that answers 1, at least one load is
// requested here.
void TLevelSettings::loadHomeLevel() {
    for (TLevelSettings* settings : levelSettingsList().items())
        if (SaveGameFile::isLevelUnlock(settings->homeLevel.Get()) != 0)
            startLoad(settings->homeLevel.Get(), settings->homeLevelDefaultLevelParameters.Get());
}

// The checks run from name to path to disk, and the optional is read only after it is known to
// hold a path.
std::optional<std::string> TLevelSettings::existingLevelFolder(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::optional<std::string> folder = TLevel::levelFolder(name);
    if (!folder || !platform::isFolder(*folder)) return std::nullopt;
    return folder;
}
