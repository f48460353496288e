// Chains on a real world (also run under AddressSanitizer): the build table (link counts, the
// joints of both modes, handles closer than a link, links of no width or a tiny one), breaking
// by trigger once, held entities removed or rebuilt under a chain that goes on working, a soft
// chain that really gives, and holders written later in the entities file.
#include "mechanisms/chain.hpp"

#include "entities/entities_file.hpp"
#include "mechanisms/falling_platform.hpp"
#include "mechanisms/trigger_button.hpp"
#include "props/simple_prop.hpp"
#include "support/temp_folder.hpp"
#include "unit/mechanisms/mechanism_fixture.hpp"

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_joint.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using mechanisms_test::MechanismsTest;
using mechanisms_test::OBJECT;
using mechanisms_test::Probe;

// Positions handed to the chain are in pixels with y growing downwards, while Box2D bodies sit in
// metres with y growing upwards. The checks therefore multiply by 12 and negate y: pixel y 300 is
// -25 in the world.
class ChainTest : public MechanismsTest {
  protected:
    // Init() runs again after the mode is set, because the joints are chosen while the chain is
    // built. A test that changes another property afterwards, such as the breaking force, has to
    // call Init() once more, and joint pointers taken before that call must not be used after it.
    std::shared_ptr<TChain> chain(b2Vec2 start, b2Vec2 end, int strongMode = 1) {
        auto made = TChain::Create(nullptr, &start, &end);
        made->strong.Set(strongMode);
        made->Init();
        return made;
    }

    // A joint between two bodies on one point, or between links of almost no width, can push a
    // division by zero into the solver. That shows up as NaN or infinity in the body's position,
    // so this is the cheapest sign of a broken build.
    static bool finite(const b2Body* body) {
        const b2Vec2 p = body->GetPosition();
        return std::isfinite(p.x) && std::isfinite(p.y);
    }
};

TEST_F(ChainTest, BuildTable) {
    struct Row {
        const char* what;
        b2Vec2 start, end;
        // Zero lets the chain work out the number of links from the distance between its handles;
        // a positive value is taken as the number itself.
        int intersections;
        float shiftX;
        float scaling;
        int links;
    };
    // With links 16 pixels wide, 200 pixels give 200 / 16 = 12.5, cut down to 12, and 17 pixels
    // give 1. Handles on one point would give 0, yet one link is still built. The last two rows
    // shrink the link towards nothing, where a plain division would blow up or ask for a huge
    // number of links, so the count has to stay bounded.
    const std::vector<Row> rows{
        {"200 pixels apart", {100, 300}, {300, 300}, 0, 0.0f, 1.0f, 12},
        {"20 links asked for", {100, 300}, {300, 300}, 20, 0.0f, 1.0f, 20},
        {"just above a link width apart", {100, 300}, {117, 300}, 0, 0.0f, 1.0f, 1},
        {"both handles on one point", {100, 300}, {100, 300}, 0, 0.0f, 1.0f, 1},
        {"links of no width", {100, 300}, {300, 300}, 0, 16.0f, 1.0f, 99},
        {"tiny links far apart", {100, 300}, {3100, 300}, 0, 0.0f, 0.001f, TChain::MAX_LINKS},
    };
    for (int strongMode : {0, 1}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (strongMode ? " strong" : " plain"));
            auto made = TChain::Create(nullptr, &row.start, &row.end);
            made->strong.Set(strongMode);
            made->intersections.Set(row.intersections);
            made->shift.Set(b2Vec2(row.shiftX, 0.0f));
            made->scaling.Set(row.scaling);
            ASSERT_EQ(made->Init(), 1);
            const auto n = static_cast<std::size_t>(row.links);
            EXPECT_EQ(made->nLinkList, row.links);
            ASSERT_EQ(made->linkList.size(), n);
            // Twelve links need eleven joints between neighbours and one more to the body at
            // either end, so 13. The strong mode adds one revolute joint, one prismatic joint and
            // one attachment body per link; the plain mode leaves those three lists empty.
            EXPECT_EQ(made->distanceJointList.size(), n + 1);
            EXPECT_EQ(made->revoluteJointList.size(), strongMode ? n : 0u);
            EXPECT_EQ(made->prismaticJointList.size(), strongMode ? n : 0u);
            EXPECT_EQ(made->attachementBodyList.size(), strongMode ? n : 0u);
            ASSERT_TRUE(made->anchorBodyStart);
            ASSERT_TRUE(made->anchorBodyEnd);
            // The order of the list matters: the first joint ties the first link to the start
            // anchor and the last joint ends on the end anchor. With a single link these are still
            // two separate joints.
            EXPECT_EQ(made->distanceJointList.front()->GetBodyA(), made->linkList.front());
            EXPECT_EQ(made->distanceJointList.front()->GetBodyB(), made->anchorBodyStart);
            EXPECT_EQ(made->distanceJointList.back()->GetBodyB(), made->anchorBodyEnd);
            EXPECT_EQ(made->Pos.GetEnd().x, row.end.x) << "the stored handle stays";
            // The build alone proves little, since bad lengths only do harm once the solver has
            // worked on them, hence twenty steps before the positions are checked.
            step(20);
            for (b2Body* link : made->linkList)
                EXPECT_TRUE(finite(link));
            made->Remove();
            step();
        }
    }
}

TEST_F(ChainTest, LinksSitOneWidthApartFromTheStart) {
    auto made = chain({100, 300}, {300, 300}, 0);
    ASSERT_EQ(made->linkList.size(), 12u);
    for (std::size_t i = 0; i < made->linkList.size(); ++i) {
        const b2Vec2 p = made->linkList[i]->GetPosition();
        // The first link sits one width past the handle, at 116, and the twelfth at 100 + 16 * 12
        // = 292, which leaves 8 pixels to the end handle at 300.
        EXPECT_NEAR(p.x * 12.0f, 100.0f + 16.0f * static_cast<float>(i + 1), 1e-3f);
        EXPECT_NEAR(-p.y * 12.0f, 300.0f, 1e-3f);
    }
    // Built again on top of the last build, nothing of the old one stays.
    step();
    // The body count is compared with its own earlier value, so bodies that belong to the fixture
    // do not matter. The joint count is absolute: 12 links in plain mode make 13 distance joints,
    // and leftovers of the first build would raise it.
    const int bodies = world->world().GetBodyCount();
    made->Init();
    step();
    EXPECT_EQ(world->world().GetBodyCount(), bodies);
    EXPECT_EQ(world->world().GetJointCount(), 13);
}

TEST_F(ChainTest, ATriggerBreaksTheMiddleOnceAndOnlyWithABreakingForce) {
    auto made = chain({100, 300}, {300, 300});
    made->breakingForce.Set(200.0f);
    made->Init();
    // Taken after the last Init(), since a rebuild makes new joints. After the trigger the pointer
    // is only compared with the list and never followed, because its joint is gone by then.
    b2Joint* middle = made->distanceJointList[7];
    made->trigger();
    EXPECT_EQ(made->triggered, 1);
    EXPECT_EQ(made->distanceJointList.size(), 12u);
    EXPECT_EQ(std::count(made->distanceJointList.begin(), made->distanceJointList.end(), middle), 0);
    // The two links next to the cut each give up one revolute and one prismatic joint, so both
    // lists go from 12 to 10. Otherwise the attachments would go on holding the cut ends in place.
    EXPECT_EQ(made->revoluteJointList.size(), 10u) << "the links on both sides lose their attachment";
    EXPECT_EQ(made->prismaticJointList.size(), 10u);
    made->trigger();
    EXPECT_EQ(made->distanceJointList.size(), 12u) << "once";
    step(5);

    auto unbreakable = chain({100, 500}, {300, 500});
    // A breaking force of 0 means the chain cannot break: the trigger is ignored without even
    // being counted in `triggered`, and sixty steps of hanging under its own weight do not cut it
    // either.
    unbreakable->breakingForce.Set(0.0f);
    unbreakable->Init();
    unbreakable->trigger();
    EXPECT_EQ(unbreakable->triggered, 0);
    EXPECT_EQ(unbreakable->distanceJointList.size(), 13u);
    step(60);
    EXPECT_EQ(unbreakable->distanceJointList.size(), 13u) << "never breaks";
}

TEST_F(ChainTest, AButtonCutsTheChainOnceAndItsHalvesHangApart) {
    floorAt(700);
    for (int strongMode : {0, 1}) {
        SCOPED_TRACE(strongMode ? "strong" : "plain");
        auto made = chain({100, 300}, {300, 300}, strongMode);
        made->name.Set("rope");
        made->breakingForce.Set(200.0f);
        made->Init();
        const b2Vec2 at(600, 696);
        auto pad = TTriggerButton::Create(nullptr, &at);
        // The button finds its target by name, so the chain is named before the button's Init()
        // looks for it.
        pad->targetA.Set("rope");
        pad->Init();
        auto weight = Probe::Create(OTYPE_CUBE, OBJECT, {600, 680});
        b2Joint* middle = made->distanceJointList[7];
        // The weight needs some steps to drop onto the button. The loop stops at the first trigger
        // and gives up after 60 steps, so a button that never fires fails the checks below instead
        // of hanging the test.
        for (int i = 0; i < 60 && made->triggered == 0; ++i)
            step();
        EXPECT_EQ(pad->isTriggering, 1);
        ASSERT_EQ(made->triggered, 1);
        EXPECT_EQ(made->distanceJointList.size(), 12u);
        EXPECT_EQ(std::count(made->distanceJointList.begin(), made->distanceJointList.end(), middle), 0);
        // The halves swing apart and hang: the two links at the cut are no longer joined, so
        // nothing else breaks, and the button, held down all along, breaks nothing more.
        step(180);
        EXPECT_EQ(made->distanceJointList.size(), 12u) << "one cut";
        EXPECT_EQ(pad->isTriggering, 1);
        // Neighbouring links are built 16 pixels apart, so 40 leaves room for swinging but not for
        // a joint that has lost its grip.
        for (b2Joint* joint : made->distanceJointList)
            EXPECT_LT(b2Distance(joint->GetBodyA()->GetPosition(), joint->GetBodyB()->GetPosition()) * 12.0f,
                      40.0f)
                << "every remaining joint still holds its links together";
        // The second mode reuses the same places and the name "rope", so chain, button and weight
        // must go first, or the new button could find the old chain.
        made->Remove();
        pad->Remove();
        weight->Remove();
        step();
    }
}

TEST_F(ChainTest, AHeldCrateRemovedOrRebuiltLeavesTheChainWorking) {
    for (const char* end : {"start", "end"}) {
        for (bool rebuilt : {false, true}) {
            SCOPED_TRACE(std::string(end) + (rebuilt ? " crate rebuilt" : " crate removed"));
            auto crate = Probe::Create(OTYPE_CUBE, OBJECT, {700, 600}, true, 8.0f, 1.0f, "crate");
            const b2Vec2 start(500, 200), finish(700, 200);
            auto made = TChain::Create(nullptr, &start, &finish);
            (std::string(end) == "start" ? made->objectStart : made->objectEnd).Set("crate");
            // Init() resolves the holder's name, moves the crate from (700, 600) to the handle and
            // marks it unselectable while it is held.
            made->Init();
            ASSERT_EQ(std::string(end) == "start" ? made->startHolder() : made->endHolder(), crate.get());
            EXPECT_EQ(crate->unSelectable, 1);
            const b2Vec2 expected = std::string(end) == "start" ? start : finish;
            EXPECT_NEAR(crate->GetBody()->GetPosition().x * 12.0f, expected.x, 1e-3f)
                << "moved to its handle";
            const std::size_t links = made->linkList.size();
            step(5);
            // Both ways destroy the crate's body, and Box2D destroys the joints on a body along
            // with it. The chain has to drop its pointers to those joints and to the holder, or
            // the next steps would read freed memory. Rebuilding is the harder case, as the crate
            // itself lives on with a new body that the chain must not treat as still held.
            if (rebuilt)
                crate->Init();
            else
                crate->Remove();
            step(30);
            EXPECT_EQ(made->startHolder(), nullptr);
            EXPECT_EQ(made->endHolder(), nullptr);
            // A full chain has one joint more than it has links; losing the one on the crate
            // leaves exactly as many joints as links.
            EXPECT_EQ(made->distanceJointList.size(), links) << "the joint on the crate went with its body";
            if (std::string(end) == "start") {
                EXPECT_TRUE(made->revoluteJointList.empty()) << "every attachment pinned to the crate went";
            }
            if (rebuilt) {
                EXPECT_EQ(crate->unSelectable, 0) << "no longer held";
            }
            for (b2Body* link : made->linkList)
                EXPECT_TRUE(finite(link));
            // A trigger on a chain that has already lost an end joint must cope with the shorter
            // lists. The Init() after it builds the full set again, whatever the trigger took
            // away.
            made->trigger();
            made->Init();
            EXPECT_EQ(made->distanceJointList.size(), made->linkList.size() + 1);
            step(5);
            made->Remove();
            crate->Remove();
            step();
        }
    }
}

TEST_F(ChainTest, ASoftChainGivesWhereARigidOneHolds) {
    // The deepest the weight hangs below the start handle over two seconds, pixels.
    auto stretch = [this](float frequencyHz) {
        auto weight = Probe::Create(OTYPE_CUBE, OBJECT, {1000, 800}, true, 16.0f, 2.0f, "weight");
        const b2Vec2 start(1000, 100), end(1000, 300);
        auto made = TChain::Create(nullptr, &start, &end);
        // Plain mode leaves only the distance joints to carry the weight, and a breaking force of
        // 0 keeps the heavy crate from cutting the chain, so the depth measured depends on the
        // joints' softness alone.
        made->strong.Set(0);
        made->breakingForce.Set(0.0f);
        made->frequency.Set(frequencyHz);
        made->dampingRatio.Set(1.0f);
        made->objectEnd.Set("weight");
        made->Init();
        for (b2Joint* joint : made->distanceJointList) {
            auto* distance = static_cast<b2DistanceJoint*>(joint);
            // Box2D lets a distance joint act as a spring only while its minimum length is below
            // its maximum. With both equal it is solved as a rigid rod whatever its stiffness, so
            // a soft chain needs a stiffness and a range of lengths.
            if (frequencyHz > 0.0f) {
                EXPECT_GT(distance->GetStiffness(), 0.0f);
                EXPECT_LT(distance->GetMinLength(), distance->GetMaxLength());
            } else {
                EXPECT_EQ(distance->GetMinLength(), distance->GetMaxLength());
            }
        }
        // World y is turned into pixels below the start handle at 100: a body at y = -25 gives 300
        // - 100 = 200, the length at which the chain was built.
        float deepest = 0.0f;
        for (int i = 0; i < 120; ++i) {
            step();
            if (!weight->GetBody()) break;
            deepest = std::max(deepest, -weight->GetBody()->GetPosition().y * 12.0f - 100.0f);
        }
        made->Remove();
        weight->Remove();
        step();
        return deepest;
    };
    const float rigid = stretch(0.0f);
    const float soft = stretch(8.0f);
    EXPECT_NEAR(rigid, 200.0f, 12.0f) << "a rigid chain keeps its length";
    EXPECT_GT(soft, rigid + 20.0f) << "a soft chain stretches under the weight";
}

TEST_F(ChainTest, HoldersAndTargetsWrittenLaterInTheFileAreFound) {
    TempFolder folder;
    const std::string path = folder.file("entities.xml");
    {
        std::ofstream out(path);
        out << "<Entities><Gravity x='0' y='-96'/>"
               "<Chain xs='100' ys='100' xe='300' ye='100'><objectEnd>crate</objectEnd></Chain>"
               "<triggerButton x='500' y='500'><targetA>crate</targetA></triggerButton>"
               "<Cube x='800' y='400'><name>crate</name></Cube></Entities>";
    }
    // The chain and the button both name a crate that comes after them in the file, so the names
    // can only be resolved once the crate has been made.
    ASSERT_EQ(EntitiesFile::loadEntities(layer, path), 1);
    ASSERT_EQ(TChain::chainList().size(), 1u);
    TChain* made = TChain::chainList().front();
    TB2Object* crate = TB2Object::FindB2ObjectFromName("crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(made->endHolder(), crate);
    // The name must survive the time when no crate existed yet. Clearing it on a first failed
    // search, as happens for a name that nobody has, would lose the link for good.
    EXPECT_EQ(made->objectEnd.Get(), "crate");
    // The file puts the crate at 800; finding it at the end handle, 300, shows that it was really
    // moved and not just looked up.
    EXPECT_NEAR(crate->GetBody()->GetPosition().x * 12.0f, 300.0f, 1e-3f);
    TTriggerButton* pad = nullptr;
    for (TB2Object* entity : TB2Object::objects())
        if (auto* button = dynamic_cast<TTriggerButton*>(entity)) pad = button;
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->target(0), crate);

    // Saved again, the crate comes first.
    ASSERT_EQ(EntitiesFile::saveEntities(path), 1);
    const std::string saved = TempFolder::read(path);
    EXPECT_LT(saved.find("<Cube"), saved.find("<Chain"));
    EXPECT_LT(saved.find("<Cube"), saved.find("<triggerButton"));
}

TEST_F(ChainTest, AHolderThatCannotBeHeldIsClearedAndAnAnchorTakesItsPlace) {
    auto made = chain({100, 300}, {300, 300});
    made->name.Set("rope");
    // A chain cannot hold itself, and no entity is called "nobody". Both names are cleared during
    // Init(), and static anchor bodies stand in for the missing holders.
    made->objectStart.Set("rope");
    made->objectEnd.Set("nobody");
    made->Init();
    EXPECT_EQ(made->objectStart.Get(), "");
    EXPECT_EQ(made->objectEnd.Get(), "");
    EXPECT_EQ(made->anchorBodyStart->GetType(), b2_staticBody);
    EXPECT_EQ(made->anchorBodyEnd->GetType(), b2_staticBody);
    auto golfer = player(1, {600, 300});
    golfer->name.Set("golfer");
    made->objectEnd.Set("golfer");
    made->Init();
    EXPECT_EQ(made->endHolder(), nullptr) << "a player's body is rebuilt at run time: never held";

    // A falling platform rebuilds its body when it falls and reappears: never held either.
    const b2Vec2 at(600.0f, 400.0f);
    auto platform = TFallingPlatform::Create(nullptr, &at);
    ASSERT_NE(platform, nullptr);
    platform->name.Set("plank");
    made->objectEnd.Set("plank");
    made->Init();
    EXPECT_EQ(made->endHolder(), nullptr);
}

} // namespace
