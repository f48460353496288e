// The creatures showcase level through the real entities file on a headless world: every creature
// kind is there, they move for ten seconds, and with the golfer taken away nothing kills them.
#include "creatures_fixture.hpp"

#include "entities/entities_file.hpp"

#include <map>

namespace {

using namespace creatures_test;

class ShowcaseLevelTest : public CreaturesTest {};

TEST_F(ShowcaseLevelTest, TheCreaturesOfTheShowcaseLiveAndMove) {
    const std::string path = std::string(KELVORAN_SOURCE_DIR) + "/maps/Showcase Creatures/entities.xml";
    ASSERT_EQ(EntitiesFile::loadEntities(layer, path), 1);
    std::map<std::string, int> kinds;
    std::map<TEnemyType*, b2Vec2> start;
    for (TB2Object* entity : TB2Object::objects()) {
        if (auto* creature = dynamic_cast<TEnemyType*>(entity)) {
            ++kinds[creature->nodeName];
            ASSERT_TRUE(creature->body) << creature->nodeName;
            start[creature] = creature->body->GetPosition();
        }
        // Only the creatures: no golfer shooting them.
        if (dynamic_cast<TPlayerType*>(entity)) entity->life.Set(0);
    }
    for (const char* kind : {"Bunny", "Snail", "Rabbit", "Bird", "Fish"})
        EXPECT_GE(kinds[kind], 1) << kind;
    int deaths = 0;
    for (int i = 0; i < 600; ++i) {
        step();
        for (const auto& [creature, at] : start)
            if (creature->death == 1) ++deaths;
    }
    EXPECT_EQ(deaths, 0) << "nothing in the showcase kills a creature by itself";
    int moved = 0;
    for (const auto& [creature, at] : start) {
        ASSERT_TRUE(TB2Object::isListed(creature)) << creature->nodeName << " stayed inside the level";
        if ((creature->body->GetPosition() - at).Length() > 0.5f) ++moved;
    }
    EXPECT_GE(moved, static_cast<int>(start.size()) - 2) << "nearly every creature moved";
}

} // namespace
