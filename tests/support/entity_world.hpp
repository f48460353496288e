#pragma once
// A small level for entity tests: a main physics world with gravity on the main layer, the
// built-in skins and sounds the tested types use, the silent audio driver, and a step that runs
// as the level's does (physics, contact delivery, entity updates, deferred destruction).

#include "entities/assets/audio_editor.hpp"
#include "entities/b2_object.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/entity_context.hpp"
#include "entities/level_parameters.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/assets/skin_catalogue_link.hpp"
#include "entities/assets/skin.hpp"
#include "entities/assets/skin_editor.hpp"
#include "platform/audio/audio.hpp"
#include "platform/embedded_files.hpp"
#include "platform/gfx/image.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace entity_world {

inline constexpr float STEP_SECONDS = 1.0f / 60.0f;
/// The gravity of the game's own levels, metres per second squared, y up.
inline constexpr float LEVEL_GRAVITY_Y = -96.0f;

class EntityWorldTest : public ::testing::Test {
  protected:
    static constexpr float LEVEL_W = 1200.0f;
    static constexpr float LEVEL_H = 600.0f;

    /// Registers the built-in skins and sounds of these names from the program's own files.
    static void loadBuiltIns(std::initializer_list<const char*> skins,
                             std::initializer_list<const char*> sounds) {
        platform::registerBuiltinFiles();
        platform::setAudioDriver("null");
        TSkinEditor::GetInstance();
        installSkinLink();
        for (const char* wanted : skins) {
            for (const DefaultSkin& row : defaultSkins()) {
                if (row.name != wanted || TSkinEditor::FindSkinFromName(row.name)) continue;
                const int loaded = TSkinEditor::loadSkin(row.name, row.url, row.width, row.height, row.frames,
                                                         row.flags, row.repeat, 1);
                ASSERT_EQ(loaded, 1) << row.name;
            }
        }
        for (const char* wanted : sounds) {
            for (const DefaultAudio& row : defaultAudios()) {
                if (row.name != wanted || TAudioEditor::FindAudioFromName(row.name)) continue;
                ASSERT_EQ(TAudioEditor::loadAudio(row.name, row.url, row.flags, 1), 1) << row.name;
            }
        }
    }

    /// The skin catalogue's link (other tests of the run may have taken it away).
    static void installSkinLink() {
        SkinCatalogueLink link;
        link.find = [](const std::string& name) { return TSkinEditor::FindSkinFromName(name); };
        link.nameOf = [](const TSkin& skin) { return skin.name; };
        link.frameCount = [](const TSkin& skin) { return skin.image ? skin.image->frameCount() : 0; };
        link.isBuiltIn = [](const TSkin& skin) { return skin.doNotSave != 0; };
        link.clear = [](TSkin& skin) { skin.Remove(); };
        setSkinCatalogueLink(std::move(link));
    }

    void SetUp() override {
        TB2Object::removeAll();
        entityContext() = EntityContext();
        menuLevelParameters() = LevelParameters();
        layer.maxLevelW = static_cast<int>(LEVEL_W);
        layer.maxLevelH = static_cast<int>(LEVEL_H);
        layer.GravityY = LEVEL_GRAVITY_Y;
        entityContext().mainLayer = &layer;
        world = std::make_unique<PhysicsWorld>(LEVEL_W, LEVEL_H);
        PhysicsWorld::setMain(world.get());
        T_Audio::SetMasterVolume(1.0f);
        installSkinLink();
    }

  public:
    /// One fixed step of the level: physics, contacts to the entities, entity updates, the
    /// bodies of removed entities destroyed.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world->step(STEP_SECONDS, 10, 8);
            world->deliverContacts();
            TB2Object::UpdateAll();
            world->destructionQueue().validateBodies();
            TB2Object::releaseRemoved();
        }
    }

  protected:
    void TearDown() override {
        TB2Object::removeAll();
        TB2Object::clearDrawList();
        if (world) world->destructionQueue().validateBodies();
        world.reset();
        PhysicsWorld::setMain(nullptr);
        entityContext() = EntityContext();
        menuLevelParameters() = LevelParameters();
    }

    TLayer layer;
    std::unique_ptr<PhysicsWorld> world;
};

} // namespace entity_world
