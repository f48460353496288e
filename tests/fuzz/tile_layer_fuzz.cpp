// The tile-layer file of a level ("Map" root): the tile set with its tile image and sequences,
// the cells and bounds, read once as a background layer and once as the main layer, which gets
// its physics world the way the level builds it.
#include "fuzz_environment.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/tiles/map_file.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/tile_images.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    const std::string path = fuzz::writeInput("maps/Level/layer1.xml", data, size);
    MapFileHooks hooks;
    hooks.loadImage = &TileImages::load;
    hooks.attachPhysics = [](TLayer& layer) {
        layer.world = std::make_shared<PhysicsWorld>(static_cast<float>(layer.maxLevelW),
                                                     static_cast<float>(layer.maxLevelH));
        PhysicsWorld::setMain(layer.world.get());
    };
    hooks.reportMissingFile = [](const std::string&) {};
    for (int physics : {0, 1}) {
        std::shared_ptr<TTileSet> tileSet;
        std::shared_ptr<TLayer> layer;
        MapFile::LoadMap(tileSet, layer, path, physics, hooks);
    }
    PhysicsWorld::setMain(nullptr);
    return 0;
}
