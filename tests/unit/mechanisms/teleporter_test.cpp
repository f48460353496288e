// Teleporters on a real world: a body sent from A to B keeps its velocity and is not sent back
// while it overlaps B, but is once it has left and comes back; destinations are found whatever
// the order of the entities file; a removed destination sends nothing and is replaced by a new
// teleporter of its name; the kind mask decides who travels; re-initialising keeps one turning
// tween.
#include "mechanisms/teleporter.hpp"

#include "entities/entities_file.hpp"
#include "entities/tweens/tween.hpp"
#include "support/temp_folder.hpp"
#include "unit/mechanisms/mechanism_fixture.hpp"

#include <box2d/b2_fixture.h>

#include <fstream>

namespace {

using mechanisms_test::BALL;
using mechanisms_test::MechanismsTest;
using mechanisms_test::OBJECT;
using mechanisms_test::Probe;

class TeleporterTest : public MechanismsTest {
  protected:
    // Name and destination are set before Init, which links the pads by name. A pad may name one
    // that does not exist yet: the link is made when that one is initialised.
    std::shared_ptr<TTeleporter> pad(const std::string& padName, const std::string& to, b2Vec2 at) {
        auto made = TTeleporter::Create(nullptr, &at);
        made->name.Set(padName);
        made->destination.Set(to);
        made->Init();
        return made;
    }
};

TEST_F(TeleporterTest, ABodyGoesFromAToBWithItsVelocityAndOnlyBackOnceItLeftB) {
    auto a = pad("A", "B", {300, 300});
    auto b = pad("B", "A", {900, 300});
    EXPECT_TRUE(a->GetShape()->IsSensor());
    EXPECT_EQ(a->GetShape()->GetFilterData().maskBits, 0xFF3B);
    auto ball = Probe::Create(OTYPE_GOLF_BALL, BALL, {220, 300}, false, 4.0f);
    ball->GetBody()->SetLinearVelocity(b2Vec2(6.0f, 0.0f));
    bool arrived = false;
    for (int i = 0; i < 60 && !arrived; ++i) {
        step();
        // 600 is halfway between the pads. At 6 m/s, or 72 pixels a second, the ball would need
        // over five seconds to roll the 380 pixels there, so being beyond it means it was sent.
        arrived = ball->pixels().x > 600.0f;
    }
    ASSERT_TRUE(arrived) << "sent to B";
    // The loop ended on the step of the arrival, so the ball has had no time to drift from the
    // centre.
    EXPECT_NEAR(ball->pixels().x, 900.0f, 1.0f) << "at B's centre";
    EXPECT_NEAR(ball->GetBody()->GetLinearVelocity().x, 6.0f, 1e-4f) << "with its velocity";
    EXPECT_TRUE(b->hasArrived(ball.get()));
    // B's own destination is A, so without the record of arrivals the ball would go straight back
    // while it still overlaps B. The longer run that follows carries it clear, and that clears the
    // record.
    step(4);
    EXPECT_GT(ball->pixels().x, 900.0f) << "not sent back while it overlaps B";
    step(40);
    EXPECT_GT(ball->pixels().x, 940.0f);
    EXPECT_FALSE(b->hasArrived(ball.get())) << "left B";
    // Turned round, the ball enters B as a fresh visitor, and the halfway mark now serves in the
    // other direction.
    ball->GetBody()->SetLinearVelocity(b2Vec2(-6.0f, 0.0f));
    bool back = false;
    for (int i = 0; i < 60 && !back; ++i) {
        step();
        back = ball->pixels().x < 600.0f;
    }
    EXPECT_TRUE(back) << "touching B again sends it to A";
    EXPECT_NEAR(ball->pixels().x, 300.0f, 1.0f);
}

TEST_F(TeleporterTest, DestinationsAreFoundWhateverTheFileOrder) {
    TempFolder folder;
    const std::string path = folder.file("entities.xml");
    {
        std::ofstream out(path);
        // A names a pad that comes later in the file, B names none, C names itself, and D names an
        // entity that exists but is no teleporter.
        out << "<Entities><Teleporter x='100' y='100'><name>A</name><destination>B</destination></Teleporter>"
               "<Teleporter x='400' y='100'><name>B</name></Teleporter>"
               "<Teleporter x='700' y='100'><name>C</name><destination>C</destination></Teleporter>"
               "<Cube x='900' y='100'><name>box</name></Cube>"
               "<Teleporter x='1000' y='100'><name>D</name><destination>box</destination></Teleporter>"
               "</Entities>";
    }
    ASSERT_EQ(EntitiesFile::loadEntities(layer, path), 1);
    // The crate is not in this list. Asserting the count first also keeps the lookups below from
    // dereferencing a missing pad.
    ASSERT_EQ(TTeleporter::teleporterList().size(), 4u);
    EXPECT_EQ(TTeleporter::FindTTeleporterFromName("A")->destinationTeleporter.get(),
              TTeleporter::FindTTeleporterFromName("B"));
    EXPECT_FALSE(TTeleporter::FindTTeleporterFromName("B")->destinationTeleporter);
    EXPECT_FALSE(TTeleporter::FindTTeleporterFromName("C")->destinationTeleporter) << "itself";
    EXPECT_FALSE(TTeleporter::FindTTeleporterFromName("D")->destinationTeleporter) << "a crate";
}

TEST_F(TeleporterTest, ARemovedDestinationSendsNothingUntilANewOneOfItsNameComes) {
    auto a = pad("A", "B", {300, 300});
    auto b = pad("B", "", {900, 300});
    // A was initialised before B existed, so this link was made by B's Init.
    ASSERT_EQ(a->destinationTeleporter.get(), b.get());
    b->Remove();
    step();
    // The test still holds the removed pad through its own pointer, so the link must be dropped by
    // the removal and not by the object's destruction.
    EXPECT_FALSE(a->destinationTeleporter);
    auto ball = Probe::Create(OTYPE_GOLF_BALL, BALL, {300, 300}, false, 4.0f);
    step(3);
    EXPECT_NEAR(ball->pixels().x, 300.0f, 0.5f) << "stays on A";
    // A is not initialised again; the new pad finds those waiting for its name and links them to
    // itself.
    auto again = pad("B", "", {1500, 300});
    EXPECT_EQ(a->destinationTeleporter.get(), again.get());
}

TEST_F(TeleporterTest, TheKindDecidesWhoTravels) {
    auto a = pad("A", "B", {300, 300});
    a->teleporterType.Set(TELEPORT_GOLFBALL);
    // The mask belongs to the fixture, so a changed kind needs another Init before it decides who
    // touches the pad.
    a->Init();
    // The returned pointer is dropped, yet the pad goes on receiving: the world keeps it alive,
    // not the caller.
    pad("B", "", {900, 300});
    EXPECT_EQ(a->GetShape()->GetFilterData().maskBits, 0xFF03);
    auto crate = Probe::Create(OTYPE_CUBE, OBJECT, {300, 300}, false, 4.0f);
    // 10 pixels from the crate, while each reaches 4 from its centre, so they do not touch and
    // push each other off the pad.
    auto ball = Probe::Create(OTYPE_GOLF_BALL, BALL, {310, 300}, false, 4.0f);
    step(2);
    EXPECT_NEAR(crate->pixels().x, 300.0f, 0.5f) << "crates pass over a ball teleporter";
    EXPECT_NEAR(ball->pixels().x, 900.0f, 1.0f);

    auto held = Probe::Create(OTYPE_GOLF_BALL, BALL, {1800, 300}, false, 4.0f);
    // Set before the pad is created around the ball, so the very first overlap already meets a
    // held body. Its kind is one that a default pad sends, as the first test shows, which leaves
    // this flag as the reason it stays.
    held->unSelectable = 1; // a chain holds it
    auto c = pad("C", "B", {1800, 300});
    step(2);
    EXPECT_NEAR(held->pixels().x, 1800.0f, 0.5f) << "held bodies never travel";
    (void)c;
}

TEST_F(TeleporterTest, ReinitialisingKeepsOneTurningTween) {
    auto a = pad("A", "", {300, 300});
    // The count covers all tweens, so the test compares against this reading, taken with the pad's
    // own tween included, and not against a fixed number.
    const int tweens = TTween::Count();
    for (int i = 0; i < 5; ++i)
        a->Init();
    EXPECT_EQ(TTween::Count(), tweens);
    // At speed 0 Init drops the old tween and makes none. Removing the pad afterwards must not
    // lower the count a second time.
    a->speed.Set(0.0f);
    a->Init();
    EXPECT_EQ(a->rotationTween, nullptr);
    EXPECT_EQ(TTween::Count(), tweens - 1);
    a->Remove();
    EXPECT_EQ(TTween::Count(), tweens - 1);
}

} // namespace
