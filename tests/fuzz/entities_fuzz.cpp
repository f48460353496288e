// The entities file of a level ("entities.xml"): the gravity and one entity per element through
// the factory, with the entity types of the game's registration table, on a main layer with its
// physics world and the built-in catalogues the entities name; then the level lock flag, which
// is read from the same file. The loaded level runs a few steps; every entity is removed again
// after each input.
#include "entities/b2_object.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/entities_file.hpp"
#include "entities/entity_factory.hpp"
#include "entities/entity_context.hpp"
#include "entities/level_parameters.hpp"
#include "entities/particles/particle_defaults.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/particles/particle.hpp"
#include "entities/particles/particle_link.hpp"
#include "entities/save_game_file.hpp"
#include "entities/assets/skin_editor.hpp"
#include "fuzz_environment.hpp"
#include "shell/app/entity_types.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/physics/body_destructor.hpp"
#include "shell/physics/joint_destructor.hpp"
#include "shell/physics/physics_world.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>

// The built-in skins and particle presets, as the start-up leaves them for the title level,
// made before the fuzzing starts (they take seconds). The built-in sounds are left out: decoding
// them all takes longer still, and a sound property naming a missing sound is silent.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fuzz::Run run;
    TSkinEditor::GetInstance();
    installParticleLink();
    createDefaultSkins();
    createDefaultParticles();
    // The factory learns the game's entity types as the start-up teaches it.
    registerEntityTypes(EntityFactory::instance());
    return 0;
}

namespace {
constexpr int kSteps = 3;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    const std::string path = fuzz::writeInput("maps/Level/entities.xml", data, size);

    TLayer layer;
    layer.world = std::make_shared<PhysicsWorld>(2000.0f, 1500.0f);
    PhysicsWorld::setMain(layer.world.get());
    entityContext().mainLayer = &layer;
    EntitiesFile::loadEntities(layer, path);
    // A few steps of the loaded level, as the level runs them: the physics with its contacts,
    // the entities, the emitters and particles, then what was queued for destruction.
    for (int step = 0; step < kSteps; ++step) {
        layer.world->step(1.0f / 60.0f, 8, 3);
        layer.world->deliverContacts();
        TB2Object::UpdateAll();
        TEmitter::updateAll();
        TParticle::updateAll();
        TJointDestructor::Validate();
        TBodyDestructor::Validate();
        TB2Object::releaseRemoved();
    }
    TB2Object::removeAll();
    TB2Object::clearDrawList();
    TB2Object::releaseRemoved();
    entityContext() = EntityContext();
    menuLevelParameters() = LevelParameters();
    PhysicsWorld::setMain(nullptr);

    SaveGameFile::isLevelLock(fuzz::kLevelName);
    return 0;
}
