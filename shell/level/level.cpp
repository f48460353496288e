#include "shell/level/level.hpp"

#include "entities/b2_object.hpp"
#include "entities/assets/audio_listeners.hpp"
#include "entities/assets/catalogue_files.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/entities_file.hpp"
#include "entities/entity_context.hpp"
#include "entities/level_parameters.hpp"
#include "entities/particles/particle.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/heap.hpp"
#include "platform/input/input.hpp"
#include "platform/reflect/type_builder.hpp"
#include "platform/stream/files.hpp"
#include "platform/stream/paths.hpp"
#include "shell/physics/body_destructor.hpp"
#include "shell/input/control_hooks.hpp"
#include "shell/physics/cs.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/physics/joint_destructor.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/log.hpp"
#include "shell/tiles/map_file.hpp"
#include "shell/core/paths.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/tiles/tile_images.hpp"
#include "shell/files/xml_manager.hpp"

#include <algorithm>
#include <array>
#include <box2d/b2_world.h>

namespace {

// Sizes of the particle and emitter pools every level starts with.
constexpr int kParticlePool = 2000;
constexpr int kEmitterPool = 60;

// The maps folder without its trailing separator, as the folder resolver takes it.
std::string mapsFolder() {
    std::string folder = mapsDir;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Reports a missing level folder or file: an error, which opens the warning dialog.
void reportMissing(const std::string& path) {
    logMessage(GetLocaleText("assertLoading", "") + "\n" + path, 0);
}

// Sets the loading bar and shows the frame at once.
void progress(float percent) {
    if (levelHooks().setLoadingProgressBar) levelHooks().setLoadingProgressBar(percent, 1);
}

// Builds the main layer's physics world once the layer is read: boundary, contact buffer and
// listeners come with it; it becomes the world the builders, destructors and rays use.
void attachPhysics(TLayer& layer) {
    layer.world = std::make_shared<PhysicsWorld>(static_cast<float>(layer.maxLevelW),
                                                 static_cast<float>(layer.maxLevelH));
    PhysicsWorld::setMain(layer.world.get());
    if (levelHooks().debugDrawer)
        if (b2Draw* drawer = levelHooks().debugDrawer()) layer.world->world().SetDebugDraw(drawer);
}

// Ends a load that does not happen: the running level stays as it was.
int keepRunningLevel(LevelHooks& hooks) {
    callHook(hooks.closeLoadingScreen);
    setGuiCursorVisible(true);
    return 0;
}

MapFileHooks levelMapHooks() {
    MapFileHooks hooks;
    hooks.loadImage = &TileImages::load;
    hooks.attachPhysics = &attachPhysics;
    hooks.reportMissingFile = &reportMissing;
    return hooks;
}

// What the entity code reads of the level.
void shareWithEntities(TLevel& level) {
    EntityContext& context = entityContext();
    context.mainLayer = level.mainLayer.get();
    context.gameMode = level.GAMEMODE;
}

// The level's part of the input module's hooks.
void connectHotKeys() {
    ControlHooks& control = controlHooks();
    control.switchPause = &TLevel::switchPause;
    control.respawnGolfBall = &TLevel::respawnGolfBall;
    control.switchPlayer = &TLevel::switchPlayer;
    control.changeGlobalZoomFactor = &TLevel::changeGlobalZoomFactor;
    control.physicsPaused = [] {
        const TLevel* level = TLevel::ExistingInstance();
        return level && level->physicsSettings.pause != 0;
    };
}

} // namespace

TLevel::TLevel() {
    platform::registerType<TLevel>("TLevel").method("gameOver", &TLevel::timerEnded);
}

TLevel::~TLevel() {
    // The timer aims at this object by name; it must not outlive it in the tween list.
    if (levelTimer) levelTimer->Remove();
    // Entities hold bodies of the world that goes with the main layer.
    releaseEntities();
    if (entityContext().mainLayer == mainLayer.get()) entityContext().mainLayer = nullptr;
    setZoomFactor(DEFAULT_GLOBAL_ZOOM_FACTOR);
}

void TLevel::Init() {
    TLevel* self = level();
    if (!self) return;
    logInitAttempt("Level");
    self->physicsSettings = TSettings{};
    setGAMEMODE(REGULAR_GOLF);
    self->currentLevelName = kTitleLevel;
    if (!self->levelTimer) self->levelTimer = TTween::New();
    connectHotKeys();
    // Sound effects are placed in space for the level's players (or its camera).
    setSoundListenerSource(&TLevel::soundListeners);
    // The culling viewport of each camera is the drawing layer's viewport.
    TCS::setViewportApplier(
        [](int x, int y, int width, int height) { platform::setViewport(x, y, width, height); });
    logInitSuccess("Level");
}

std::optional<std::string> TLevel::levelFolder(const std::string& name) {
    return platform::resolveInsideFolder(mapsFolder(), normalizePath(name));
}

PhysicsWorld* TLevel::mainWorld() {
    TLevel* self = level();
    if (!self || !self->mainLayer) return nullptr;
    return self->mainLayer->world.get();
}

void TLevel::releaseEntities() {
    TB2Object::removeAll();
    TJointDestructor::Validate();
    TBodyDestructor::Validate();
    TB2Object::releaseRemoved();
}

namespace {

// Tells each tile image which of its frames this level's layers can show: drawing one of them
// decodes the others with it, and not the rest of a sheet that may hold hundreds of tiles.
void noteTileFramesInUse(const TLevel& level) {
    std::vector<std::pair<std::shared_ptr<platform::Image>, std::vector<bool>>> images;
    // The built-in sheet stays loaded between levels: what it shows is this level's alone.
    if (auto sheet = TileImages::defaultSheet()) images.emplace_back(std::move(sheet), std::vector<bool>());
    for (const TLayer* layer : {level.backgroundLayer.get(), level.mainLayer.get(), level.foregroundLayer.get()}) {
        if (!layer || !layer->TileSet || !layer->TileSet->TileSetImage || !layer->TileSet->TileSetImage->handle)
            continue;
        const auto& image = layer->TileSet->TileSetImage->handle;
        auto entry = std::find_if(images.begin(), images.end(), [&](const auto& e) { return e.first == image; });
        if (entry == images.end()) entry = images.emplace(images.end(), image, std::vector<bool>());
        layer->markFramesShown(entry->second);
    }
    for (auto& [image, frames] : images) {
        frames.resize(static_cast<std::size_t>(image->frameCount()));
        image->setFramesInUse(std::move(frames));
    }
}

} // namespace

int TLevel::Load(const std::string& name, int flag) {
    TLevel* self = level();
    if (!self) return 0;
    LevelHooks& hooks = levelHooks();
    // Until the loading screen closes, where the heap goes back to its running mode.
    platform::heapForLoading();

    callHook(hooks.setupLoadingWindow, name);
    // The name comes from files and menus: it must stay inside the maps folder.
    const std::optional<std::string> folder = levelFolder(name);
    const bool exists =
        folder && (platform::isFolder(*folder) || platform::isFile(*folder + "/entities.xml"));
    if (!exists) {
        reportMissing(folder ? *folder : mapsDir + normalizePath(name));
        return keepRunningLevel(hooks);
    }

    // The three tile layers are read before anything of the running level goes: a layer
    // refused by a limit keeps that level, as a missing folder does.
    const std::string base = *folder + "/" + (flag == 1 ? "_" : "");
    const MapFileHooks mapHooks = levelMapHooks();
    std::array<MapFileData, 3> maps;
    std::array<MapReadStatus, 3> read{};
    const std::array<const char*, 3> layerFiles{"background.xml", "mainground.xml", "foreground.xml"};
    for (std::size_t i = 0; i < maps.size(); ++i) {
        read[i] = MapFile::readMap(base + layerFiles[i], maps[i], mapHooks);
        if (read[i] == MapReadStatus::Refused) return keepRunningLevel(hooks);
    }
    // The catalogues and the entities likewise: their entry counts and texts are checked here.
    XmlFile skins = CatalogueFiles::readCatalogue(base + "skins.xml");
    XmlFile sounds = CatalogueFiles::readCatalogue(base + "audio.xml");
    XmlFile particles = TXMLManager::readParticles(base + "particles.xml");
    XmlFile entities = EntitiesFile::readEntities(base + "entities.xml");
    for (const XmlFile* file : {&skins, &sounds, &particles, &entities})
        if (file->status == XmlReadStatus::Refused) return keepRunningLevel(hooks);

    // A failed load leaves the running level exactly as it was, so the zoom and the camera
    // options are reset only once the folder is known to exist.
    self->globalZoomFactor = DEFAULT_GLOBAL_ZOOM_FACTOR;
    setZoomFactor(self->globalZoomFactor);
    self->levelSplitScreen = 1;
    self->levelGolfBallCameraMode = 1;

    callHook(hooks.hideWinBox);
    self->previousLevelName = self->currentLevelName;
    self->loggedWinner = 0;
    self->currentLevelName = name;

    TB2Object::removeAll();
    TTween::removeAll();
    progress(2);
    TParticle::restart(kParticlePool);
    TEmitter::restart(kEmitterPool);
    progress(4);
    // The removed entities' joints and bodies go before their world is replaced.
    TJointDestructor::Validate();
    TBodyDestructor::Validate();
    TB2Object::releaseRemoved();
    progress(6);
    T_Skin::deleteAllT_Skin();
    T_Audio::deleteAllT_Audio();
    progress(8);
    createUISounds();

    setGAMEMODE(menuLevelParameters().gameType);
    progress(10);

    // A layer file that is missing or unreadable has been reported and leaves its layer as it was.
    if (read[0] == MapReadStatus::Read)
        MapFile::applyMap(std::move(maps[0]), self->backgroundTileSet, self->backgroundLayer, 0, mapHooks);
    progress(13);
    if (read[1] == MapReadStatus::Read)
        MapFile::applyMap(std::move(maps[1]), self->mainTileSet, self->mainLayer, 1, mapHooks);
    shareWithEntities(*self);
    progress(16);
    if (read[2] == MapReadStatus::Read)
        MapFile::applyMap(std::move(maps[2]), self->foregroundTileSet, self->foregroundLayer, 0, mapHooks);
    noteTileFramesInUse(*self);
    progress(19);

    // Pictures and sounds named by the catalogue files lie in this level's folder.
    catalogueLevelName() = folder->substr(mapsFolder().size() + 1);
    CatalogueFiles::loadSkin(base + "skins.xml", std::move(skins));
    CatalogueFiles::loadAudio(base + "audio.xml", std::move(sounds));
    TXMLManager::loadParticles(base + "particles.xml", std::move(particles));
    // Entities live in the main layer's world: without any main layer there is nowhere to put them.
    if (self->mainLayer)
        EntitiesFile::loadEntities(*self->mainLayer, base + "entities.xml", std::move(entities));
    else
        logMessage("No main layer: the entities of " + name + " are not read", 1);

    callHook(hooks.loadImageSetEditor);
    progress(100);
    switchPlayer(-1);
    TEmitter::resetAllStartTime();
    callHook(hooks.restoreEditorInterface);
    resetTimer();
    callHook(hooks.fadeIn);

    platform::flushMouse();
    platform::flushKeys();
    logLoadSuccess(name);
    setGuiCursorVisible(true);
    return 1;
}

void TLevel::reLoad() {
    TLevel* self = level();
    if (!self) return;
    LevelHooks& hooks = levelHooks();
    if (hooks.editorActive && hooks.editorActive()) {
        callHook(hooks.editorLoadLevel, self->currentLevelName, 0);
        return;
    }
    callHook(hooks.fadeOutLevel, self->currentLevelName);
}

int TLevel::getGAMEMODE() {
    TLevel* self = level();
    return self ? self->GAMEMODE : 0;
}

void TLevel::setGAMEMODE(int mode) {
    TLevel* self = level();
    if (!self) return;
    self->GAMEMODE = mode;
    entityContext().gameMode = mode;
}
