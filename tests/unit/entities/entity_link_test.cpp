// An entity that leaves the level takes its tweens with it and is never reached again through a
// link: the tween list and the links drop it before it is freed.
#include "entities/entity_link.hpp"
#include "entities/tweens/easing.hpp"
#include "entities/tweens/tween.hpp"
#include "test_entities.hpp"

#include <gtest/gtest.h>

namespace {

class EntityLifetime : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTestEntityTypes();
        TB2Object::registerType();
        resetEntityWorld();
        TTween::removeAll();
    }
    void TearDown() override {
        TTween::removeAll();
        resetEntityWorld();
    }

    static std::shared_ptr<TestCrate> crate(const std::string& name) {
        auto made = TestCrate::Create(nullptr);
        made->name.Set(name);
        return made;
    }
};

TEST_F(EntityLifetime, ALinkLeadsToTheEntityUntilItLeavesTheLevel) {
    auto target = crate("target");
    EntityLink link(target.get());
    EntityLink empty;
    EXPECT_EQ(link.get(), target.get());
    EXPECT_TRUE(link.refersTo(target.get()));
    EXPECT_EQ(link.as<TestCrate>(), target.get());
    EXPECT_FALSE(empty);

    target->Remove();
    // Still allocated (the removed list holds it until the end of the step), but out of reach.
    EXPECT_EQ(link.get(), nullptr);
    EXPECT_FALSE(link.refersTo(target.get()));
    target.reset();
    TB2Object::releaseRemoved();
    EXPECT_EQ(link.get(), nullptr);
}

TEST_F(EntityLifetime, ALinkToAnEntityDestroyedWithoutRemovalIsEmpty) {
    EntityLink link;
    {
        auto target = crate("target");
        link = EntityLink(target.get());
        TB2Object::removeAll();
        TB2Object::releaseRemoved();
    }
    EXPECT_EQ(link.get(), nullptr);
}

TEST_F(EntityLifetime, RemovalDuringAPendingTweenDropsItsTweensAndOnlyThose) {
    auto doomed = crate("doomed");
    auto kept = crate("kept");
    // One tween through the base type's description, one through the entity's own pointer.
    auto angle = TTween::Create(static_cast<TB2Object*>(doomed.get()), {"bodyAngle"}, 0, 90, 1000.0, TWEEN_STAY,
                                EASE_IN, EASE_LINEAR, 1, 0);
    auto own = TTween::Create(doomed.get(), {"bodyAngle"}, 0, 90, 1000.0, TWEEN_LOOP, EASE_IN, EASE_LINEAR, 1, 0);
    auto other = TTween::Create(static_cast<TB2Object*>(kept.get()), {"bodyAngle"}, 0, 90, 1000.0, TWEEN_STAY,
                                EASE_IN, EASE_LINEAR, 1, 0);
    ASSERT_EQ(TTween::Count(), 3);

    doomed->Remove();
    doomed.reset();
    TB2Object::releaseRemoved(); // the entity is freed here

    EXPECT_EQ(angle->State, TWEEN_REMOVED);
    EXPECT_EQ(own->State, TWEEN_REMOVED);
    EXPECT_TRUE(other->isListed());
    EXPECT_EQ(TTween::Count(), 1);
    // Updating the list must not touch the freed entity (the sanitizer build checks this).
    TTween::UpdateAll();
    TTween::UpdateAll();
}

TEST_F(EntityLifetime, RemovingTwiceIsHarmless) {
    auto target = crate("target");
    TTween::Create(static_cast<TB2Object*>(target.get()), {"bodyAngle"}, 0, 1, 100.0, TWEEN_STAY, EASE_IN,
                   EASE_LINEAR, 1, 0);
    target->Remove();
    target->Remove();
    EXPECT_EQ(TTween::Count(), 0);
    EXPECT_TRUE(TB2Object::objects().empty());
}

} // namespace
