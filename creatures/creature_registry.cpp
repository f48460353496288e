/*
 * Gives the reflection the creature classes and their base links, so a tween that holds only a
 * method name can call it on any of them.
 */
#include "creatures/creature_registry.hpp"

#include "creatures/bird.hpp"
#include "creatures/bunny.hpp"
#include "creatures/fish.hpp"
#include "creatures/rabbit.hpp"
#include "creatures/snail.hpp"
#include "platform/reflect/type_builder.hpp"

#include <mutex>

void registerCreatureTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Bases go first, as each later line names one. A second call elsewhere is harmless
        // because registerType has its own once flag.
        TEnemyType::registerType();
        platform::registerType<TWalker>("TWalker").base<TEnemyType>();
        platform::registerType<TSteerer>("TSteerer").base<TEnemyType>();
        platform::registerType<TBunny>("TBunny").base<TWalker>();
        platform::registerType<TSnail>("TSnail").base<TWalker>();
        platform::registerType<TRabbit>("TRabbit").base<TWalker>();
        platform::registerType<TBird>("TBird").base<TSteerer>();
        platform::registerType<TFish>("TFish").base<TSteerer>();
    });
}
