// Where golfers come back to life in a hub level read from its entities file: beside the box of
// the level just left (which wins over a starting point of that level), after a death and when
// F2 to F4 switch golfers on; and whether a respawned golfer meets balls as the level says.
#include "players/level_box.hpp"
#include "players_fixture.hpp"

#include <string>

namespace players_test {
namespace {

class RespawnPlace : public FilesTest {
  protected:
    static constexpr float BOX_X = 1600.0f;
    static constexpr float BOX_Y = 635.0f; ///< a golfer beside it stands on the floor

    // A hub: four golfers, the starting points of the level "Cave" for each of them, the box
    // of "Cave" and the box of another level, on a long floor.
    void loadHub() {
        std::string entities = "<Entities>";
        for (int n = 1; n <= 4; ++n) {
            const std::string x = std::to_string(100 * n);
            const std::string pointX = std::to_string(100 * n + 50);
            entities += "<Player number=\"" + std::to_string(n) + "\" x=\"" + x + "\" y=\"627\"/>";
            entities += "<StartingPoint x=\"" + pointX + "\" y=\"627\"><homeLevel>Cave</homeLevel><objectType>" +
                        std::to_string(n) + "</objectType></StartingPoint>";
        }
        entities += "<LevelBox x=\"1600\" y=\"635\"><levelName>Cave</levelName><startingPoint>1</startingPoint>"
                    "</LevelBox>";
        entities += "<LevelBox x=\"2400\" y=\"635\"><levelName>Elsewhere</levelName>"
                    "<startingPoint>1</startingPoint></LevelBox>";
        entities += "</Entities>";
        folder.write("hub.xml", entities);
        ground(b2Vec2(2000.0f, 700.0f), b2Vec2(2000.0f, 40.0f));
        level->previousLevelName = "Cave";
        ASSERT_EQ(EntitiesFile::loadEntities(layer, (folder.path() / "hub.xml").string()), 1);
        ASSERT_EQ(TPlayerType::playerList().count(), 4u);
    }

    TPlayer* golfer(int number) {
        for (TPlayerType* p : TPlayerType::playerList().items())
            if (p->getNumber() == number) return dynamic_cast<TPlayer*>(p);
        return nullptr;
    }

    // Kills a golfer and steps past its death.
    void die(TPlayer& p) {
        p.invulnerabilityTime = 0.0f;
        p.Reset();
        ASSERT_EQ(p.death, 1);
        step(TPlayer::DEATH_TWEEN_MS / STEP_MS + 2);
        ASSERT_EQ(p.death, 0);
    }

    static void expectBesideTheBox(const TPlayer& p) {
        ASSERT_NE(p.body, nullptr) << "player " << p.getNumber();
        const b2Vec2 at = p.body->GetPosition();
        EXPECT_NEAR(at.x * 12.0f, BOX_X - 80.0f + 32.0f * static_cast<float>(p.getNumber()), 1.0f)
            << "player " << p.getNumber();
        EXPECT_NEAR(-at.y * 12.0f, BOX_Y - 8.0f, 1.0f) << "player " << p.getNumber();
    }
};

TEST_F(RespawnPlace, GolfersComeBackBesideTheBoxOfTheLevelJustLeft) {
    enum class How { Death, SwitchedOn };
    const struct {
        int golfers; ///< F1 to F4
        How how;
    } cases[] = {{1, How::Death}, {2, How::Death}, {3, How::Death}, {4, How::Death},
                 {2, How::SwitchedOn}, {3, How::SwitchedOn}, {4, How::SwitchedOn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how == How::Death ? "death, " : "switched on, ") + std::to_string(c.golfers) +
                     " golfers");
        loadHub();
        for (int n = 1; n <= 4; ++n) {
            ASSERT_NE(golfer(n), nullptr);
            expectBesideTheBox(*golfer(n)); // placed at load
        }
        TLevel::switchPlayer(c.how == How::Death ? c.golfers : 1);
        // Walked away from the box since.
        for (int n = 1; n <= 4; ++n)
            if (golfer(n)->body) golfer(n)->moveObject(b2Vec2(500.0f / 12.0f, -600.0f / 12.0f));
        if (c.how == How::Death) {
            for (int n = 1; n <= c.golfers; ++n)
                die(*golfer(n));
        } else {
            TLevel::switchPlayer(c.golfers);
        }
        for (int n = 1; n <= 4; ++n) {
            if (n > c.golfers) {
                EXPECT_EQ(golfer(n)->body, nullptr) << "player " << n << " does not play";
                continue;
            }
            if (c.how == How::SwitchedOn && n == 1) continue; // never left the game
            expectBesideTheBox(*golfer(n));
        }
        TB2Object::removeAll();
        TB2Object::releaseRemoved();
    }
}

TEST_F(RespawnPlace, WithoutTheBoxTheStartingPointOfTheLevelJustLeftPlaces) {
    loadHub();
    level->previousLevelName = "Other";
    EXPECT_EQ(TLevelBox::searchAllLevelBox(), nullptr);
    TPlayer& second = *golfer(2);
    second.moveObject(b2Vec2(900.0f / 12.0f, -600.0f / 12.0f));
    die(second);
    EXPECT_NEAR(second.body->GetPosition().x * 12.0f, 200.0f, 1.0f) << "nothing of Other: where the file put it";
    level->previousLevelName = "Cave";
    TLevelBox::levelBoxList().items().front()->startingPoint.Set(0);
    die(second);
    EXPECT_NEAR(second.body->GetPosition().x * 12.0f, 250.0f, 1.0f) << "the starting point of Cave";
}

TEST_F(RespawnPlace, ARespawnedGolferMeetsBallsAsTheLevelSays) {
    const struct {
        int golfBallContact;
        std::uint16_t mask;
    } cases[] = {{0, 0xFFFD}, {1, 0xFFFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE("ball contact " + std::to_string(c.golfBallContact));
        menuLevelParameters().golfBallContact = c.golfBallContact;
        loadHub();
        EXPECT_EQ(golfer(1)->GetFilterData()->maskBits, c.mask) << "at load";
        die(*golfer(1));
        EXPECT_EQ(golfer(1)->GetFilterData()->maskBits, c.mask) << "after a death";
        TLevel::switchPlayer(1);
        TLevel::switchPlayer(3);
        for (int n = 2; n <= 3; ++n)
            EXPECT_EQ(golfer(n)->GetFilterData()->maskBits, c.mask) << "player " << n << " after F3";
        // A ball dropped on the golfer's head touches it only when balls meet golfers.
        TPlayer& third = *golfer(3);
        const b2Vec2 head = third.body->GetPosition();
        auto dropped = ball(b2Vec2(head.x * 12.0f, -head.y * 12.0f - 60.0f));
        bool touched = false;
        for (int i = 0; i < 40; ++i) {
            step();
            for (b2ContactEdge* e = third.body->GetContactList(); e; e = e->next)
                touched = touched || (e->other == dropped->body && e->contact->IsTouching() &&
                                      !e->contact->GetFixtureA()->IsSensor() &&
                                      !e->contact->GetFixtureB()->IsSensor());
        }
        EXPECT_EQ(touched, c.golfBallContact != 0);
        TB2Object::removeAll();
        TB2Object::releaseRemoved();
    }
}

} // namespace
} // namespace players_test
