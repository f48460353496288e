// Trigger buttons and the trigger protocol on a real world: press, hold, release, repeated
// releases, sensors that do not press, bodies leaving together, buttons naming each other,
// targets resolved by name and removed targets no longer called.
#include "mechanisms/trigger_button.hpp"

#include "entities/object_kind.hpp"
#include "shell/physics/contact_point.hpp"
#include "support/entity_world.hpp"
#include "unit/props/prop_test_support.hpp"

#include <box2d/b2_fixture.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;
using prop_test::KindStandIn;

/// A target that counts what the buttons tell it.
class CountingTarget : public TB2Object {
  public:
    // Both counters tally calls received, not state: a button held for ten steps shows 10 triggers
    // and, until it is released, 0 unTriggers.
    int triggers = 0;
    int unTriggers = 0;

    // Buttons find their targets by name, so the name set here has to match the text given to
    // targetA, targetB or targetC. A button resolves those names in its Init, so create the target
    // first unless a test is about a late one.
    static std::shared_ptr<CountingTarget> Create(const std::string& targetName) {
        return createEntity<CountingTarget>(nullptr, [&](CountingTarget& t) { t.name.Set(targetName); });
    }
    int trigger() override {
        ++triggers;
        return 0;
    }
    int unTrigger() override {
        ++unTriggers;
        return 0;
    }
    void Remove() override { removeFromLevel(); }
    void Update() override {}
    int Init() override {
        nodeName = "CountingTarget";
        return 1;
    }
    void cullingBatch() override {}
    // Without a fixture the target cannot rest on a button, so the counters change only through
    // calls to trigger and unTrigger.
    b2Fixture* GetShape() override { return nullptr; }
};

class TriggerButtonTest : public EntityWorldTest {
  protected:
    static void SetUpTestSuite() { loadBuiltIns({"Trigger Button"}, {"Trig"}); }

    // A button lying on the level's floor (y 600) at x, 32 x 8 pixels.
    static std::shared_ptr<TTriggerButton> button(float x, const std::string& name, const std::string& a = "",
                                                  const std::string& b = "", const std::string& c = "") {
        // The button is 8 pixels high, so a centre at 596 puts its lower edge at 596 + 4 = 600, on
        // the floor. It then covers y 592 to 600 and, for x 300, x 284 to 316.
        const b2Vec2 position(x, 596.0f);
        auto made = TTriggerButton::Create(nullptr, &position);
        made->name.Set(name);
        made->targetA.Set(a);
        made->targetB.Set(b);
        made->targetC.Set(c);
        // Init is what looks the target names up, so it has to run after the three Set calls. A
        // name that matches no entity yet leaves its slot null until Init or the slot's setTarget
        // method runs again.
        made->Init();
        return made;
    }

    // A solid 16-pixel box standing on the floor at x (no gravity of its own: it stays put).
    static std::shared_ptr<KindStandIn> weight(float x) {
        // The half size is 8, so a centre at 592 puts the underside at 592 + 8 = 600. The box
        // therefore overlaps the button's 592 to 600 band from the first step. The false makes it
        // solid; the sensor scenario below passes true instead.
        return KindStandIn::Create(OTYPE_NONE, {x, 592.0f}, 8.0f, false, 1.0f);
    }

    // Lifts the box off the button without removing it. The contact ends only when the world is
    // stepped again, so a test has to call step() before it checks for the release.
    static void moveAway(KindStandIn& body, float x = 100.0f) {
        // Box2D works here in metres of 12 pixels with y pointing up, so pixel (100, 300) becomes
        // (8.33, -25).
        body.GetBody()->SetTransform(b2Vec2(x / 12.0f, -300.0f / 12.0f), 0.0f);
        // Box2D skips contacts whose bodies are all asleep or static, so a sleeping box could keep
        // its old contact with the button after the jump.
        body.GetBody()->SetAwake(true);
    }
};

TEST_F(TriggerButtonTest, APressedButtonTriggersEveryStepAndReleasesOnce) {
    auto a = CountingTarget::Create("door");
    auto b = CountingTarget::Create("lift");
    // The middle name is left empty on purpose: an empty slot stays null and does not stop the
    // third one from being resolved and called.
    auto pad = button(300, "pad", "door", "", "lift");
    ASSERT_EQ(pad->target(0), a.get());
    ASSERT_EQ(pad->target(1), nullptr);
    ASSERT_EQ(pad->target(2), b.get());
    EXPECT_EQ(pad->isTriggering, 0);
    EXPECT_TRUE(pad->GetShape()->IsSensor());
    // 0xFFBB is 0xFFFF without 0x0044, so the button's mask leaves out the two categories 0x0040
    // and 0x0004 and accepts the other fourteen.
    EXPECT_EQ(pad->GetShape()->GetFilterData().maskBits, 0xFFBB);

    step(3);
    EXPECT_EQ(a->triggers, 0) << "nothing on it yet";

    auto crate = weight(300);
    step();
    EXPECT_EQ(pad->isTriggering, 1);
    EXPECT_EQ(a->triggers, 1) << "the step in which it went down counts";
    EXPECT_EQ(b->triggers, 1);
    // One step already counted above plus these nine makes the 10 calls expected for each target.
    step(9);
    EXPECT_EQ(a->triggers, 10) << "held: once per step";
    EXPECT_EQ(b->triggers, 10);
    EXPECT_EQ(a->unTriggers, 0);

    moveAway(*crate);
    step();
    EXPECT_EQ(pad->isTriggering, 0);
    EXPECT_EQ(a->unTriggers, 1);
    EXPECT_EQ(b->unTriggers, 1);
    // Further steps with nothing on the button must stay silent: the triggers remain at 10 and the
    // single release is not repeated.
    step(5);
    EXPECT_EQ(a->triggers, 10);
    EXPECT_EQ(a->unTriggers, 1);
}

TEST_F(TriggerButtonTest, ProtocolTable) {
    struct Scenario {
        std::string what;
        // The bodies go into a vector owned by the loop below, so they outlive the lambda and
        // still exist when the results are checked.
        std::function<void(TriggerButtonTest&, TTriggerButton&, std::vector<std::shared_ptr<KindStandIn>>&)>
            run;
        // The three expected values follow the order of the numbers that close each row: the
        // button's state, then the calls the target has received by the end of run.
        int isTriggering;
        int triggers;
        int unTriggers;
    };
    const std::vector<Scenario> scenarios{
        {"press",
         [](TriggerButtonTest& t, TTriggerButton&, auto& bodies) {
             bodies.push_back(weight(300));
             t.step();
         },
         1, 1, 0},
        {"hold",
         [](TriggerButtonTest& t, TTriggerButton&, auto& bodies) {
             bodies.push_back(weight(300));
             t.step(20);
         },
         1, 20, 0},
        {"release",
         [](TriggerButtonTest& t, TTriggerButton&, auto& bodies) {
             // Four steps under the box give 4 triggers. The release falls into the first of the
             // next three steps, and the other two add nothing.
             bodies.push_back(weight(300));
             t.step(4);
             moveAway(*bodies[0]);
             t.step(3);
         },
         0, 4, 1},
        {"repeated unTrigger after the release",
         [](TriggerButtonTest& t, TTriggerButton& pad, auto& bodies) {
             bodies.push_back(weight(300));
             t.step(2);
             moveAway(*bodies[0]);
             t.step();
             // The step before has already released the button, so these two calls find it up and
             // pass nothing on: the target's count stays at 1.
             pad.unTrigger();
             pad.unTrigger();
         },
         0, 2, 1},
        {"unTrigger while something still rests on it",
         [](TriggerButtonTest& t, TTriggerButton& pad, auto& bodies) {
             bodies.push_back(weight(300));
             t.step(2);
             // A call from outside cannot release a button that is still loaded. It stays down and
             // the target hears nothing, hence 1, 2, 0.
             pad.unTrigger();
         },
         1, 2, 0},
        {"a sensor does not press",
         [](TriggerButtonTest& t, TTriggerButton&, auto& bodies) {
             // Same place and size as weight(300), but as a sensor, so the overlap alone is not
             // enough to press the button.
             bodies.push_back(KindStandIn::Create(OTYPE_PLAYER, {300, 592}, 8.0f, true, 1.0f));
             t.step(5);
         },
         0, 0, 0},
        {"one of two bodies leaves",
         [](TriggerButtonTest& t, TTriggerButton&, auto& bodies) {
             // The boxes cover x 284 to 300 and 302 to 318. Both overlap the button's 284 to 316,
             // and the gap of 2 pixels keeps them from pushing each other.
             bodies.push_back(weight(292));
             bodies.push_back(weight(310));
             t.step(2);
             // The second box still holds the button, so the count runs on to 2 + 2 = 4 without a
             // release in between.
             moveAway(*bodies[0]);
             t.step(2);
         },
         1, 4, 0},
        {"two bodies leave in one step",
         [](TriggerButtonTest& t, TTriggerButton&, auto& bodies) {
             bodies.push_back(weight(292));
             bodies.push_back(weight(310));
             t.step(2);
             // Different x values keep the two boxes from landing inside each other. Both contacts
             // end in the same step, yet the target must get one unTrigger, not two.
             moveAway(*bodies[0], 100);
             moveAway(*bodies[1], 200);
             t.step(2);
         },
         0, 2, 1},
        {"another entity triggers it",
         [](TriggerButtonTest& t, TTriggerButton& pad, auto&) {
             // Two calls in a row reach the target once. Nothing rests on the button, so it goes
             // up again during the following steps and releases the target once.
             pad.trigger();
             pad.trigger();
             t.step(3);
         },
         0, 1, 1},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        // The target is created before the button because the button resolves the name "door"
        // while it is being set up.
        auto target = CountingTarget::Create("door");
        auto pad = button(300, "pad", "door");
        std::vector<std::shared_ptr<KindStandIn>> bodies;
        s.run(*this, *pad, bodies);
        EXPECT_EQ(pad->isTriggering, s.isTriggering);
        EXPECT_EQ(target->triggers, s.triggers);
        EXPECT_EQ(target->unTriggers, s.unTriggers);
        // The rows share one world, so it is emptied and stepped before the next row puts its
        // button at the same spot and uses the name "door" again.
        TB2Object::removeAll();
        step();
    }
}

TEST_F(TriggerButtonTest, ButtonsNamingEachOtherEndTheirCalls) {
    auto target = CountingTarget::Create("door");
    // The two names form a loop, first to second and back to first, while only the first also
    // names the counting target. Its counters therefore show whether the loop adds calls.
    auto first = button(300, "first", "second", "door");
    auto second = button(500, "second", "first");
    // The first found nothing yet; initialised again it finds the second and moves behind it.
    EXPECT_EQ(first->target(0), nullptr);
    first->Init();
    ASSERT_EQ(first->target(0), second.get());
    ASSERT_EQ(second->target(0), first.get());
    EXPECT_EQ(TB2Object::objects().back(), first.get());

    // The crate lies on the first button only; the second, 200 pixels away, can go down only
    // through the first.
    auto crate = weight(300);
    step(5);
    EXPECT_EQ(first->isTriggering, 1);
    // One call per step in spite of the loop: the second button calling back must not make the
    // first trigger the door again.
    EXPECT_EQ(target->triggers, 5);
    moveAway(*crate);
    step(3);
    EXPECT_EQ(first->isTriggering, 0);
    EXPECT_EQ(second->isTriggering, 0);
    EXPECT_EQ(target->unTriggers, 1);

    // Released from outside while both are down: each tells the other once and stops.
    first->trigger();
    second->trigger();
    second->unTrigger();
    first->unTrigger();
    EXPECT_EQ(first->isTriggering, 0);
    EXPECT_EQ(second->isTriggering, 0);
}

// Nothing rests on the relay itself, so it cannot stay down as the pad does. The door behind it
// gets pairs of trigger and unTrigger instead of one long hold.
TEST_F(TriggerButtonTest, AButtonAsTargetGoesDownAndUpEachStep) {
    auto target = CountingTarget::Create("door");
    auto relay = button(500, "relay", "door");
    auto pad = button(300, "pad", "relay");
    auto crate = weight(300);
    step(6);
    // The relay comes after the pad in the list: down in the pad's update, up in its own next.
    EXPECT_EQ(target->triggers, 5);
    EXPECT_EQ(target->unTriggers, 5);
}

TEST_F(TriggerButtonTest, TargetsAreResolvedByNameAmongExistingEntitiesOnly) {
    auto early = CountingTarget::Create("early");
    // The button carries the very name it looks for, so a plain search by name would find the
    // button itself. The missing and the empty name cover the other two ways to end up without a
    // target.
    auto self = button(300, "self", "self", "missing", "");
    EXPECT_EQ(self->target(0), nullptr) << "never itself";
    // The setTarget methods return 1 when the name was resolved and 0 when it was not.
    EXPECT_EQ(self->setTargetA(), 0);
    EXPECT_EQ(self->setTargetB(), 0);
    EXPECT_EQ(self->setTargetC(), 0);

    auto pad = button(400, "pad", "late", "early");
    auto late = CountingTarget::Create("late");
    EXPECT_EQ(pad->target(0), nullptr) << "created after the button";
    EXPECT_EQ(pad->target(1), early.get());
    // Repeats the lookup for this one slot without a new Init, now that "late" exists.
    EXPECT_EQ(pad->setTargetA(), 1);
    EXPECT_EQ(pad->target(0), late.get());
    EXPECT_EQ(TB2Object::objects().back(), pad.get()) << "moved behind its targets";
}

TEST_F(TriggerButtonTest, ARemovedTargetIsNoLongerCalled) {
    auto target = CountingTarget::Create("door");
    auto pad = button(300, "pad", "door");
    auto crate = weight(300);
    step(3);
    EXPECT_EQ(target->triggers, 3);
    // The test's own shared_ptr keeps the object alive after it has left the level, so its
    // counters can still be read and would show a call that came too late.
    target->Remove();
    step(3);
    moveAway(*crate);
    step(2);
    // The 3 calls date from before the removal. Neither the three steps under the crate nor the
    // release afterwards may add to either counter.
    EXPECT_EQ(target->triggers, 3);
    EXPECT_EQ(target->unTriggers, 0);
    EXPECT_EQ(pad->target(0), nullptr);
}

TEST_F(TriggerButtonTest, ARemovedButtonIsReleasedAndLeavesTheLevel) {
    auto pad = button(300, "pad");
    auto crate = weight(300);
    step(2);
    ASSERT_EQ(pad->isTriggering, 1);
    // The crate still lies on the button here, and no step runs before the checks, so Remove
    // itself has to clear the pressed state and give up the body.
    pad->Remove();
    EXPECT_EQ(pad->isTriggering, 0);
    EXPECT_EQ(pad->GetBody(), nullptr);
    EXPECT_FALSE(TB2Object::isListed(pad.get()));
    // Steps the world with the crate where the button was: the update must get by without the
    // removed button and its body.
    step(2);
}

} // namespace
