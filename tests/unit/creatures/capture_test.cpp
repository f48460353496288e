// Capture the rabbit: a shot ball scores 3 for the shooter's team, a touch 1, two contacts in one
// step count once, every ball and player respawns; the platform does not count; in the ordinary
// game types a catch costs a stroke. Loading a capture-mode level for editing keeps its holes, and
// the rabbits capture mode made are never saved.
#include "creatures_fixture.hpp"

#include "entities/entities_file.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace creatures_test;

// Puts every test in capture mode and hands contacts straight to the rabbit's ProcessContactPoint,
// so a catch happens at a chosen moment instead of when the simulated bodies meet.
class CaptureTest : public CreaturesTest {
  protected:
    void SetUp() override {
        CreaturesTest::SetUp();
        // Set before a rabbit is made. A test of the ordinary game has to change it back before it
        // calls quarry.
        entityContext().gameMode = 2;
    }

    // Makes a rabbit at (1500, 960) pixels, 40 above the floor's top edge. Mode 1 gives it a
    // platform body, boundBody; with mode 0 there is none.
    std::shared_ptr<TRabbit> quarry(int captureMode = 1) {
        const b2Vec2 at(1500.0f, FLOOR_TOP_PX - 40.0f);
        return TRabbit::Create(nullptr, &at, captureMode);
    }
};

// Each row builds its own level and delivers one or two contacts with no step between them, so
// both belong to the same step.
TEST_F(CaptureTest, ACatchScoresForTheTeamOnceAndSendsEveryoneBack) {
    const struct {
        const char* name;
        bool withBall;
        bool twoContacts;
        int points;
    } rows[] = {
        {"shot ball", true, false, 3},
        {"touch", false, false, 1},
        {"shot ball and touch in the same step", true, true, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Players 1 and 2 share team 1 and player 3 is on team 0, so a catch by player 1 must
        // score for the first two only.
        setTeamTable({1, 1, 0, 0});
        auto one = player(1, b2Vec2(300.0f, 900.0f));
        auto two = player(2, b2Vec2(400.0f, 900.0f));
        auto three = player(3, b2Vec2(500.0f, 900.0f));
        auto shot = ball(b2Vec2(700.0f, 900.0f));
        auto rabbit = quarry();
        ASSERT_TRUE(rabbit && rabbit->body && rabbit->boundBody);
        step(3);
        const b2Vec2 spawn = shot->body->GetPosition();
        // Credits the ball to player 1. A ball that nobody has shot catches nothing, as the next
        // test shows.
        shot->setTouchedByPlayer(*one);
        // Body positions are in metres at 12 pixels each, so the ball moves 720 pixels sideways.
        // Its return is then unmistakable within the tolerance of 0.01.
        shot->body->SetTransform(spawn + b2Vec2(60.0f, 5.0f), 0.0f);
        // Kept only to compare addresses: the respawn gives the ball a new body, so this pointer
        // must not be followed after the catch.
        b2Body* oldBallBody = shot->body;
        if (row.withBall)
            rabbit->ProcessContactPoint(contact(rabbit->shape, shot->shape, b2Vec2(1.0f, 0.0f)));
        // In the third row the rabbit is already dead when the touch arrives, so the total stays 3
        // and does not become 3 + 1 = 4.
        if (!row.withBall || row.twoContacts)
            rabbit->ProcessContactPoint(contact(rabbit->shape, one->shape, b2Vec2(-1.0f, 0.0f)));
        EXPECT_EQ(one->golfBallHit, row.points);
        EXPECT_EQ(two->golfBallHit, row.points) << "the catcher's team scores";
        EXPECT_EQ(three->golfBallHit, 0);
        EXPECT_EQ(rabbit->death, 1) << "caught: dead at once";
        EXPECT_NE(shot->body, oldBallBody) << "every ball came back";
        EXPECT_NEAR(shot->body->GetPosition().x, spawn.x, 0.01f);
        step(130);
        EXPECT_EQ(rabbit->death, 0) << "back after respawnTime";
        TB2Object::removeAll();
        step();
    }
}

// One living rabbit serves all three contacts, so none of them may catch it: a dead rabbit would
// score nothing whatever the contact was.
TEST_F(CaptureTest, OnlyABallSomebodyShotAndOnlyTheRabbitItselfCount) {
    auto one = player(1, b2Vec2(300.0f, 900.0f));
    auto loose = ball(b2Vec2(700.0f, 900.0f));
    auto rabbit = quarry();
    rabbit->ProcessContactPoint(contact(rabbit->shape, loose->shape, b2Vec2(1.0f, 0.0f)));
    EXPECT_EQ(rabbit->death, 0) << "nobody shot that ball";
    rabbit->ProcessContactPoint(contact(rabbit->boundShape, one->shape, b2Vec2(0.0f, 1.0f)));
    EXPECT_EQ(one->golfBallHit, 0) << "the platform is not the rabbit";
    // Same shapes and normal as the touch that scores in the test above; only the persisted state
    // differs from the helper's default, e_contactAdded.
    rabbit->ProcessContactPoint(contact(rabbit->shape, one->shape, b2Vec2(-1.0f, 0.0f), e_contactPersisted));
    EXPECT_EQ(one->golfBallHit, 0) << "only a new contact catches";
}

TEST_F(CaptureTest, OutsideCaptureModeACatchCostsAStrokeAndSendsTheToucherBack) {
    entityContext().gameMode = 0;
    auto one = player(1, b2Vec2(300.0f, 900.0f));
    auto shot = ball(b2Vec2(700.0f, 900.0f));
    auto rabbit = quarry(0);
    EXPECT_FALSE(rabbit->boundBody) << "no platform outside capture mode";
    shot->setTouchedByPlayer(*one);
    rabbit->ProcessContactPoint(contact(rabbit->shape, shot->shape, b2Vec2(1.0f, 0.0f)));
    EXPECT_EQ(one->golfBallHit, 1);
    step();
    EXPECT_EQ(shot->death, 1) << "the ball is reset";
    // The rabbit has to be alive again before the second catch, because contacts with a dead one
    // do not count.
    step(130);
    ASSERT_EQ(rabbit->death, 0);
    // Takes a moment on the creature clock, not a duration, hence now plus 5000 ms. The stroke is
    // still charged, from 1 to 2; only the sending back is held off.
    one->SetInvulnerabilityTime(creatureNow() + 5000.0f);
    rabbit->ProcessContactPoint(contact(rabbit->shape, one->shape, b2Vec2(-1.0f, 0.0f)));
    EXPECT_EQ(one->golfBallHit, 2);
    step();
    EXPECT_EQ(one->death, 0) << "an invulnerable player is not sent back";
}

// Loads one file twice, first as the editor and then as a game, and compares the entity lists and
// the saved text.
TEST_F(CaptureTest, EditingACaptureLevelKeepsItsHolesAndPlayingItSavesNoQuarry) {
    TempFolder folder;
    folder.write("level.xml", "<?xml version=\"1.0\"?>\n<Entities>\n"
                              "  <GolfHole x=\"800\" y=\"960\"/>\n"
                              "  <StartingPoint x=\"200\" y=\"960\"/>\n"
                              "  <Rabbit x=\"1200\" y=\"960\"/>\n</Entities>\n");
    const std::string level = (folder.path() / "level.xml").string();
    const std::string saved = (folder.path() / "saved.xml").string();
    // Searches for an opening such as "<Rabbit", which a closing tag does not match, so each
    // element is counted once.
    auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };

    entityContext().levelEditorActive = true;
    ASSERT_EQ(EntitiesFile::loadEntities(layer, level), 1);
    EXPECT_EQ(TGolfHole::golfHoleList().items().size(), 1u);
    EXPECT_EQ(TRabbit::rabbitList().items().size(), 1u);
    ASSERT_EQ(EntitiesFile::saveEntities(saved), 1);
    std::string text = TempFolder::read(saved);
    EXPECT_EQ(count(text, "<GolfHole"), 1);
    EXPECT_EQ(count(text, "<Rabbit"), 1);
    // The entity lists are shared by both loads, so the editor's entities must go before the
    // second one is counted.
    TB2Object::removeAll();
    step();

    entityContext().levelEditorActive = false;
    ASSERT_EQ(EntitiesFile::loadEntities(layer, level), 1);
    EXPECT_TRUE(TGolfHole::golfHoleList().items().empty()) << "the hole became a rabbit";
    const auto rabbits = TRabbit::rabbitList().items();
    ASSERT_EQ(rabbits.size(), 3u) << "the file's, the hole's and the starting point's";
    // Adding up captureMode counts the quarries, as it is 1 for those and 0 for the file's own
    // rabbit: 0 + 1 + 1 = 2.
    int quarries = 0;
    for (TRabbit* rabbit : rabbits)
        quarries += rabbit->captureMode;
    EXPECT_EQ(quarries, 2);
    ASSERT_EQ(EntitiesFile::saveEntities(saved), 1);
    text = TempFolder::read(saved);
    EXPECT_EQ(count(text, "<Rabbit"), 1) << "what capture mode made is never saved";
}

TEST_F(CaptureTest, TheQuarryStandsOneFrameHigherOnItsPlatform) {
    auto rabbit = quarry();
    const b2Vec2 body = rabbit->body->GetPosition();
    const b2Vec2 platform = rabbit->boundBody->GetPosition();
    // World y grows upwards, unlike pixel y, so a positive difference means the rabbit is above
    // its platform; 32 pixels are about 2.67 metres.
    EXPECT_NEAR((body.y - platform.y) * 12.0f, 32.0f, 0.01f) << "one Golden Bunny frame height";
    // Switched off before the load, since a creature consults the option when it is initialised.
    menuLevelParameters().creatures = 0;
    TB2Object::removeAll();
    step();
    TempFolder folder;
    folder.write("level.xml", "<?xml version=\"1.0\"?>\n<Entities>\n  <GolfHole x=\"800\" y=\"960\"/>\n"
                              "  <StartingPoint x=\"200\" y=\"960\"/>\n</Entities>\n");
    ASSERT_EQ(EntitiesFile::loadEntities(layer, (folder.path() / "level.xml").string()), 1);
    const auto rabbits = TRabbit::rabbitList().items();
    ASSERT_EQ(rabbits.size(), 2u);
    // The rabbits are listed in the order of their elements in the file: the hole comes first,
    // then the starting point.
    EXPECT_FALSE(rabbits[0]->body) << "the hole's rabbit follows the creatures option";
    EXPECT_FALSE(rabbits[0]->boundBody);
    EXPECT_TRUE(rabbits[1]->body) << "the starting point's rabbit is forced";
}

} // namespace
