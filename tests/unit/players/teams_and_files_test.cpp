// Team skins and colours, and every type of this room through the entities file: default,
// save, load, save gives the same file.
#include "players_fixture.hpp"

#include <functional>

namespace players_test {
namespace {

using TeamsTest = PlayersTest;

// With the table 1, 2, 3, 4 each player's number equals its team, so one row's number serves for
// the skin, the colour and getTeam alike.
TEST_F(TeamsTest, ActiveWrappersFollowTheTeam) {
    setTeamTable({1, 2, 3, 4});
    const struct {
        int number;
        const char* character;
        int red, green, blue;
    } cases[] = {{1, "Red Player", 255, 50, 50},
                 {2, "Blue Player", 80, 80, 255},
                 {3, "Green Player", 80, 255, 80},
                 {4, "Purple Player", 255, 50, 255}};
    for (const auto& c : cases) {
        auto golfer = player(c.number, b2Vec2(200.0f * static_cast<float>(c.number), 100.0f));
        EXPECT_EQ(golfer->activeCharacterSkin->skinName(), c.character);
        const TColor& colour = golfer->GetColor().Get();
        EXPECT_EQ(colour.red, c.red);
        EXPECT_EQ(colour.green, c.green);
        EXPECT_EQ(colour.blue, c.blue);
        EXPECT_EQ(TPlayerType::getTeam(c.number), c.number);
    }
    // Numbers outside 1 to 4 belong to no team and give 0 instead of reading past the table.
    EXPECT_EQ(TPlayerType::getTeam(0), 0);
    EXPECT_EQ(TPlayerType::getTeam(5), 0);
}

TEST_F(TeamsTest, LeavingTheTeamsPointsBackAtTheNeutralWrappers) {
    setTeamTable({1, 2, 0, 0});
    auto golfer = player(2, b2Vec2(300.0f, 100.0f));
    // Addresses are compared, not skin names: the active pointer must refer to the golfer's own
    // blue wrapper, not to another one holding an equal value.
    ASSERT_EQ(golfer->activeCharacterSkin, &golfer->blueCharacterSkin);
    setTeamTable({1, 0, 0, 0});
    // The golfer was made while player 2 had a team. Disabling and enabling it after the table
    // changes makes it choose its wrappers again.
    golfer->disable();
    golfer->enable();
    EXPECT_EQ(golfer->activeCharacterSkin, &golfer->characterSkin);
    EXPECT_EQ(golfer->activeColor, &golfer->color);
    EXPECT_EQ(golfer->blueCharacterSkin.skinName(), "Blue Player") << "the team wrapper keeps its skin";
    EXPECT_EQ(golfer->blueColor.Get().blue, 255);
    EXPECT_EQ(golfer->characterSkin.skinName(), "Player");
}

// An entry above 4 becomes 1 and one below 0 becomes 4. A first entry of 0 becomes 1, so there is
// at least one player in a team. A later 0 ends the table and clears what follows it: 2, 0, 3, 4
// is stored as 2, 0, 0, 0.
TEST_F(TeamsTest, TheTeamTableIsNormalised) {
    const struct {
        TeamTable given;
        TeamTable stored;
    } cases[] = {{{0, 0, 0, 0}, {1, 0, 0, 0}},
                 {{5, 2, 3, 4}, {1, 2, 3, 4}},
                 {{-1, 2, 0, 3}, {4, 2, 0, 0}},
                 {{2, 0, 3, 4}, {2, 0, 0, 0}}};
    for (const auto& c : cases) {
        setTeamTable(c.given);
        EXPECT_EQ(teamTable(), c.stored);
    }
}

TEST_F(TeamsTest, ABallTakesItsOwnersTeam) {
    // Player 2 is put in team 3 so that number and team differ. The ball must record player 2 as
    // its owner yet show the green skins of team 3.
    setTeamTable({1, 3, 0, 0});
    auto owner = player(2, b2Vec2(300.0f, 100.0f));
    auto rolling = ball(b2Vec2(600.0f, 100.0f));
    rolling->setTouchedByPlayer(*owner);
    EXPECT_EQ(rolling->touchedByPlayer, 2);
    EXPECT_EQ(rolling->activeGolfBallSkin, &rolling->greenGolfBallSkin);
    EXPECT_EQ(&rolling->compassSkinQuery(), &rolling->greenCompassSkin);
    // While the win box shows, nobody takes the ball.
    auto other = player(1, b2Vec2(900.0f, 100.0f));
    // With the hook answering true, the touch by player 1 is ignored and the owner stays 2.
    levelHooks().winBoxVisible = [] { return true; };
    rolling->setTouchedByPlayer(*other);
    EXPECT_EQ(rolling->touchedByPlayer, 2);
    // The hook is cleared first, so the reset to owner 0 and the neutral skin is tested without
    // the win box.
    levelHooks().winBoxVisible = nullptr;
    rolling->resetGolfBallSettings();
    EXPECT_EQ(rolling->touchedByPlayer, 0);
    EXPECT_EQ(rolling->activeGolfBallSkin, &rolling->neutralGolfBallSkin);
}

TEST_F(TeamsTest, StrokesByPlayerAndByTeam) {
    // Players 2 and 3 share team 2, so a stroke for the team must reach both of them.
    setTeamTable({1, 2, 2, 0});
    auto one = player(1, b2Vec2(100.0f, 100.0f));
    auto two = player(2, b2Vec2(300.0f, 100.0f));
    auto three = player(3, b2Vec2(500.0f, 100.0f));
    // addPar takes a player's number and addParTeam a team's, each followed by the strokes to add.
    // Player 1 gets 2, and one call for team 2 gives players 2 and 3 one each.
    TPlayerType::addPar(1, 2);
    TPlayerType::addParTeam(2, 1);
    EXPECT_EQ(one->golfBallHit, 2);
    EXPECT_EQ(two->golfBallHit, 1);
    EXPECT_EQ(three->golfBallHit, 1);
    levelHooks().winBoxVisible = [] { return true; };
    // Strokes are not counted while the win box shows; otherwise player 1 would stand at 7.
    TPlayerType::addPar(1, 5);
    EXPECT_EQ(one->golfBallHit, 2);
}

TEST_F(TeamsTest, ZoomDefaultsByActivePlayers) {
    auto one = player(1, b2Vec2(100.0f, 100.0f));
    TPlayerType::setEachPlayerDefaultZoomFactor();
    EXPECT_EQ(one->currentZoomFactor, 1.0f);
    auto two = player(2, b2Vec2(300.0f, 100.0f));
    // Called again after the second golfer joins, because the factor depends on how many are
    // active. It also changes the golfer already there, from 1.0 to 0.5.
    TPlayerType::setEachPlayerDefaultZoomFactor();
    EXPECT_EQ(one->currentZoomFactor, 0.5f);
    EXPECT_EQ(two->defaultZoomFactor, 0.5f);
    EXPECT_EQ(TPlayerType::activePlayer(), 2);
}

// ------------------------------------------------------------------ the entities file

struct FileCase {
    // Labels the case in failure messages.
    const char* what;
    // Builds the entity in the emptied world. The lambdas hold the test's position by reference,
    // which is valid because it outlives the table.
    std::function<void()> make;
    const char* contains; ///< a text the first file must hold
};

TEST_F(FilesTest, EveryTypeSavesWhatItLoads) {
    const b2Vec2 at(320.0f, 240.0f);
    const FileCase cases[] = {
        {"default golfer", [&] { TPlayer::Create(nullptr, 1, &at); }, "<Player number=\"1\""},
        {"edited golfer",
         [&] {
             auto p = TPlayer::Create(nullptr, 3, &at);
             p->maxJump.Set(5);
             // A skin of another team's colour goes into the blue wrapper, so the value differs
             // from the default and has to be written out.
             p->blueCharacterSkin.Set("Red Player");
             p->greenColor.Set(TColor::Create(1, 2, 3, 0.5f, 4));
             p->swingHitAudio.SetVolume(0.4f);
         },
         "<Player number=\"3\""},
        {"default ball", [&] { TGolfBall::Create(nullptr, &at); }, "<GolfBall"},
        {"edited ball",
         [&] {
             auto b = TGolfBall::Create(nullptr, &at);
             b->spawnDelay.Set(500);
             b->redHedgehogSkin.Set("Blue Hedgehog");
             b->lifeEmitterName.Set("Seed");
         },
         "<spawnDelay>500</spawnDelay>"},
        {"default hole", [&] { TGolfHole::Create(nullptr, &at); }, "<GolfHole"},
        {"open hole", [&] { TGolfHole::Create(nullptr, &at)->seal.Set(0); }, "<seal>0</seal>"},
        {"default target", [&] { TRoundTarget::Create(nullptr, &at); }, "<RoundTarget"},
        {"no-gravity target",
         [&] {
             auto t = TRoundTarget::Create(nullptr, &at);
             t->zeroGravityOnly.Set(1);
             t->speed.Set(-1500.0f);
         },
         "<zeroGravityOnly>1</zeroGravityOnly>"},
        {"default starting point", [&] { TStartingPoint::Create(nullptr, &at); }, "<StartingPoint"},
        {"edited starting point",
         [&] {
             auto s = TStartingPoint::Create(nullptr, &at);
             s->homeLevel.Set("Hub");
             s->objectType.Set(2);
         },
         "<homeLevel>Hub</homeLevel>"},
    };
    for (const FileCase& c : cases) {
        // Each case starts from an empty world, or the entities of the previous one would be saved
        // along with its own.
        TB2Object::removeAll();
        TB2Object::releaseRemoved();
        c.make();
        expectRoundTrip(c.what);
        // Equal files alone prove too little: a setting that is never written would be missing
        // from both and still match. The first file must therefore contain the case's text, such
        // as the 500 of spawnDelay.
        EXPECT_NE(read("first.xml").find(c.contains), std::string::npos) << c.what << "\n"
                                                                         << read("first.xml");
    }
}

TEST_F(FilesTest, TheMenuNameStandsInOnlyForANameTheLevelDoesNotGive) {
    setPlayerName(1, "Ada");
    setPlayerName(2, "Bea");
    folder.write("names.xml", "<?xml version=\"1.0\"?>\n<Entities>\n  <Player number=\"1\" x=\"100.0\" "
                              "y=\"100.0\"><name>Captain</name></Player>\n  <Player number=\"2\" x=\"300.0\" "
                              "y=\"100.0\"/>\n</Entities>\n");
    // The 1 is a success code, not a count: this file holds two players.
    ASSERT_EQ(EntitiesFile::loadEntities(layer, (folder.path() / "names.xml").string()), 1);
    const auto players = TPlayerType::playerList().items();
    ASSERT_EQ(players.size(), 2u);
    // Player 1 has a name in the file, so the menu's Ada is not used; player 2 has none and gets
    // Bea.
    EXPECT_EQ(players[0]->name.Get(), "Captain");
    EXPECT_EQ(players[1]->name.Get(), "Bea");
    expectRoundTrip("named golfers");
    // Looks at the file saved after loading, where a name taken from the menu would show up if it
    // had been stored as the golfer's own.
    const std::string text = read("second.xml");
    EXPECT_NE(text.find("<name>Captain</name>"), std::string::npos);
    EXPECT_EQ(text.find("Bea"), std::string::npos) << "the menu's name is not written into the level";
}

TEST_F(FilesTest, TheGolferWritesItsNumberAsAnAttributeAndNoNeutralWrapper) {
    setTeamTable({1, 2, 0, 0});
    const b2Vec2 at(320.0f, 240.0f);
    TPlayer::Create(nullptr, 2, &at);
    ASSERT_EQ(EntitiesFile::saveEntities((folder.path() / "level.xml").string()), 1);
    const std::string text = read("level.xml");
    // The opening bracket keeps a team wrapper's longer name from matching, and the missing
    // closing one lets a tag with attributes match too. The number is searched as a whole element,
    // since it may appear only as an attribute.
    for (const char* neutral : {"<characterSkin", "<color", "<aimCursorEmptySkin", "<aimCursorFullSkin",
                                "<rollingStonesSkin", "<number>"})
        EXPECT_EQ(text.find(neutral), std::string::npos) << neutral;
}

// A number read from a file is brought into range instead of being refused: 0 and -3 become 1, 9
// becomes 4, 3.7 loses its fraction and text that is no number gives 1.
TEST_F(FilesTest, APlayerNumberStaysWithinOneToFour) {
    const struct {
        const char* attribute;
        int number;
    } cases[] = {{"2", 2}, {"0", 1}, {"9", 4}, {"-3", 1}, {"abc", 1}, {"3.7", 3}};
    for (const auto& c : cases) {
        TB2Object::removeAll();
        TB2Object::releaseRemoved();
        folder.write("one.xml", std::string("<?xml version=\"1.0\"?>\n<Entities>\n  <Player number=\"") +
                                    c.attribute + "\" x=\"100.0\" y=\"100.0\"/>\n</Entities>\n");
        ASSERT_EQ(EntitiesFile::loadEntities(layer, (folder.path() / "one.xml").string()), 1);
        // Stops here if no player was loaded, since front() on an empty list is undefined.
        ASSERT_EQ(TPlayerType::playerList().count(), 1) << c.attribute;
        EXPECT_EQ(TPlayerType::playerList().items().front()->getNumber(), c.number) << c.attribute;
    }
    const b2Vec2 at(100.0f, 100.0f);
    // Create is stricter than loading: a number outside 1 to 4 or a missing position gives null
    // instead of a corrected golfer.
    EXPECT_EQ(TPlayer::Create(nullptr, 5, &at), nullptr);
    EXPECT_EQ(TPlayer::Create(nullptr, 0, &at), nullptr);
    EXPECT_EQ(TPlayer::Create(nullptr, 1, nullptr), nullptr);
}

} // namespace
} // namespace players_test
