#pragma once
// The players' test level (real world, built-in skins, injected clock, tweens stepped as the level
// steps them) with a long flat floor, and the five creatures made through their own creation.

#include "../players/players_fixture.hpp"

#include "creatures/bird.hpp"
#include "creatures/bunny.hpp"
#include "creatures/fish.hpp"
#include "creatures/rabbit.hpp"
#include "creatures/snail.hpp"
#include "creatures/steerer_states.hpp"
#include "creatures/walker_states.hpp"
#include "entities/properties/float_property.hpp"
#include "entities/properties/int_property.hpp"
#include "shell/core/random.hpp"

#include <functional>
#include <string>
#include <vector>

namespace creatures_test {

using players_test::STEP_MS;

/// The floor's top edge, level pixels.
inline constexpr float FLOOR_TOP_PX = 1000.0f;

/// One creature kind of the tables.
struct Kind {
    std::string name;
    std::function<std::shared_ptr<TEnemyType>(b2Vec2)> make; ///< forced alive, at a position (pixels)
    int lastFrame;                                           ///< last frame of its built-in skin
};

inline std::vector<Kind> fiveKinds() {
    return {
        {"Bunny", [](b2Vec2 at) -> std::shared_ptr<TEnemyType> { return TBunny::Create(nullptr, &at); }, 8},
        {"Snail", [](b2Vec2 at) -> std::shared_ptr<TEnemyType> { return TSnail::Create(nullptr, &at); }, 5},
        {"Rabbit", [](b2Vec2 at) -> std::shared_ptr<TEnemyType> { return TRabbit::Create(nullptr, &at, 0); },
         8},
        {"Bird", [](b2Vec2 at) -> std::shared_ptr<TEnemyType> { return TBird::Create(nullptr, &at); }, 8},
        {"Fish", [](b2Vec2 at) -> std::shared_ptr<TEnemyType> { return TFish::Create(nullptr, &at); }, 4},
    };
}

class CreaturesTest : public players_test::PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        seedRandom(1234);
        ground(b2Vec2(2000.0f, FLOOR_TOP_PX + 20.0f), b2Vec2(2000.0f, 20.0f));
    }

    /// The integer property `node` of `entity`.
    static T_Int& intProperty(TB2Object& entity, const char* node) {
        auto* property = dynamic_cast<T_Int*>(entity.findProperty(node));
        EXPECT_TRUE(property) << node;
        return *property;
    }
    static T_Float& floatProperty(TB2Object& entity, const char* node) {
        auto* property = dynamic_cast<T_Float*>(entity.findProperty(node));
        EXPECT_TRUE(property) << node;
        return *property;
    }

    /// A contact delivered to `receiver` as the level delivers it.
    static ContactPoint contact(b2Fixture* own, b2Fixture* other, b2Vec2 normal, int state = e_contactAdded) {
        ContactPoint point;
        point.shape1 = own;
        point.shape2 = other;
        point.normal = normal;
        point.State = state;
        point.isSolid = 1;
        return point;
    }
};

} // namespace creatures_test
