// The entities file and the element-name factory: every registered type round-trips, names in
// any case, gravity, unknown elements, the loading bar, the proxy limits, atomic saves, cloning.
#include "entities/entities_file.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_factory.hpp"
#include "entities/level_parameters.hpp"
#include "entities/properties/property_reflection.hpp"
#include "file_size_limit.hpp"
#include "platform/reflect/object_ref.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/physics/physics_world.hpp"
#include "support/temp_folder.hpp"
#include "test_entities.hpp"
#include "xml_helpers.hpp"

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// These tests run the entities file's reader, writer and cloning on the test entity types, with
// XML given as a string or through a temporary folder. createFrom builds one entity from a
// snippet, while saveAll writes the current world and returns the text, which lets a round trip be
// checked by comparing two texts. Entities land in a global list and the context holds the main
// layer, so a test that resets the world midway sets the layer again before it loads.
class EntitiesFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTestEntityTypes();
        resetEntityWorld();
        entityContext().mainLayer = &layer;
    }
    void TearDown() override {
        resetEntityWorld();
        setLoadingProgressHook({});
    }

    // Saves every entity to text through the real writer.
    std::string saveAll() {
        const std::string path = folder.file("entities.xml");
        // This is EXPECT and not ASSERT because a fatal assertion needs a function that returns
        // void, and this one returns the text.
        EXPECT_EQ(EntitiesFile::saveEntities(path), 1);
        return TempFolder::read(path);
    }

    std::shared_ptr<TB2Object> createFrom(const std::string& xml) {
        // The parsed document goes out of scope on return, so the entity has to take what it needs
        // from the node during creation.
        XmlDoc doc = parseXml(xml);
        return EntitiesFile::createObjectFromNode(rootOf(doc), layer);
    }

    static std::vector<std::string> listedKinds() {
        std::vector<std::string> names;
        for (TB2Object* entity : TB2Object::objects())
            names.push_back(entity->nodeName);
        return names;
    }

    TLayer layer;
    TempFolder folder;
};

using Names = std::vector<std::string>;

// Changes every property of `entity` through its inspector setters, as an editor user would.
void editEveryProperty(TB2Object& entity) {
    // The setters below are called by name through reflection, so the property types are
    // registered first.
    registerPropertyTypes();
    for (TOI* property : entity.properties())
        for (const InspectorRow& row : property->inspectorRows())
            platform::callMethod(platform::ObjectRef(property), row.setterName, {"3"});
}

// Save, load and save again must give the same text. The types come from the factory itself, so a
// newly registered one is covered without a change here.
TEST_F(EntitiesFileTest, EveryRegisteredTypeSavesAndLoadsAsItself) {
    const auto& entries = EntityFactory::instance().entries();
    // With an empty registry the loop below would pass without checking anything.
    ASSERT_FALSE(entries.empty());
    for (const EntityFactory::Entry& entry : entries) {
        for (bool edited : {false, true}) {
            SCOPED_TRACE(entry.elementName + (edited ? " edited" : " at its defaults"));
            resetEntityWorld();
            entityContext().mainLayer = &layer;
            // Placed by a click, the way the editor makes an entity.
            auto entity = createFrom("<" + entry.elementName + " x='40' y='60'/>");
            ASSERT_TRUE(entity);
            EXPECT_EQ(entity->OType, entry.kind);
            if (edited) editEveryProperty(*entity);
            const std::string first = saveAll();

            // The local pointer still holds the first entity through this reset. The count of 1
            // after loading therefore concerns what is listed, not which objects are still
            // allocated.
            resetEntityWorld();
            entityContext().mainLayer = &layer;
            ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("entities.xml")), 1);
            ASSERT_EQ(TB2Object::Count(), 1);
            EXPECT_TRUE(equalsIgnoringCase(TB2Object::objects()[0]->nodeName, entry.elementName));
            EXPECT_EQ(saveAll(), first);
        }
    }
}

TEST_F(EntitiesFileTest, ElementNamesMatchInAnyLetterCase) {
    for (const char* name : {"TestCrate", "testcrate", "TESTCRATE", "tEsTcRaTe"}) {
        SCOPED_TRACE(name);
        auto entity = createFrom(std::string("<") + name + "/>");
        ASSERT_TRUE(entity);
        // nodeName takes the type's own spelling, whatever the element used, so saving evens out
        // the letter case.
        EXPECT_EQ(entity->nodeName, "TestCrate");
    }
}

TEST_F(EntitiesFileTest, GravityIsReadInOrderAndTheLastWins) {
    // The second element replaces both components and not just the one it names: (1, -9.8) becomes
    // (0.5, 0), with no trace of the earlier y.
    folder.write("entities.xml", "<Entities><Gravity x='1' y='-9.8'/><TestCrate/>"
                                 "<GRAVITY x='0.5'/></Entities>");
    ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("entities.xml")), 1);
    EXPECT_FLOAT_EQ(layer.GravityX, 0.5f);
    EXPECT_FLOAT_EQ(layer.GravityY, 0.0f) << "a missing attribute reads 0";
    EXPECT_FLOAT_EQ(entityContext().gravitySpinnerX, 0.5f);
}

TEST_F(EntitiesFileTest, AGravityBeyondTheFloatRangeReadsAsNoNumber) {
    // A float ends near 3.4e38. Both numbers fit a double but not a float, so a plain narrowing
    // would not give a finite gravity; they have to read as 0 instead.
    folder.write("entities.xml", "<Entities><Gravity x='1e39' y='-5e300'/></Entities>");
    ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("entities.xml")), 1);
    EXPECT_EQ(layer.GravityX, 0.0f);
    EXPECT_EQ(layer.GravityY, 0.0f);
    EXPECT_TRUE(std::isfinite(entityContext().gravitySpinnerX));
    EXPECT_TRUE(std::isfinite(entityContext().gravitySpinnerY));
}

TEST_F(EntitiesFileTest, NoGravityZeroesTheLevelButTheSavedGravityStays) {
    // The switch affects the layer that is simulated, while the spinner values keep what the file
    // said.
    menuLevelParameters().noGravity = 1;
    folder.write("entities.xml", "<Entities><Gravity x='0.0' y='-10.0'/></Entities>");
    ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("entities.xml")), 1);
    EXPECT_EQ(layer.GravityY, 0.0f);
    EXPECT_EQ(entityContext().gravitySpinnerY, -10.0f);
    // The writer takes gravity from the spinner values. If it used the layer's, loading and saving
    // a level under this switch would replace its -10 with 0.
    EXPECT_NE(saveAll().find("<Gravity x=\"0.0\" y=\"-10.0\"/>"), std::string::npos);
}

TEST_F(EntitiesFileTest, UnknownElementsAndFailedCreationsAreSkippedAndTheBarStillMoves) {
    float bar = 0.0f;
    setLoadingBarHook([&bar](float percent) { bar = percent; });
    setLoadingProgressHook([&bar](float amount) { bar += amount; });
    // Dragon has no registered type, and the text and the comment are no elements. The crate's
    // name child belongs to the crate and must not be taken for an entity of its own.
    folder.write("entities.xml",
                 "<Entities><Gravity x='0' y='-10'/><Dragon/><TestCrate><name>a</name></TestCrate>"
                 "text<!-- a comment --><TestFence/></Entities>");
    ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("entities.xml")), 1);
    EXPECT_EQ(listedKinds(), (Names{"TestCrate", "TestFence"}));
    // The bar has to reach the end even though Dragon produced nothing, so progress cannot depend
    // on successful creations.
    EXPECT_FLOAT_EQ(bar, 100.0f);

    resetEntityWorld();
    entityContext().mainLayer = &layer;
    TestEntity::failInit = true;
    // The result tells whether the file could be read, not whether its entities could be made:
    // here both creations fail and it is still 1.
    ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("entities.xml")), 1);
    EXPECT_EQ(TB2Object::Count(), 0);
}

TEST_F(EntitiesFileTest, AMissingOrUnreadableFileCreatesNothing) {
    EXPECT_EQ(EntitiesFile::loadEntities(layer, folder.file("none.xml")), 0);
    // The crate is complete but the root is not closed. No entity may be created before the whole
    // document has parsed, or a broken file would leave half a level behind.
    folder.write("broken.xml", "<Entities><TestCrate/>");
    EXPECT_EQ(EntitiesFile::loadEntities(layer, folder.file("broken.xml")), 0);
    EXPECT_EQ(TB2Object::Count(), 0);
}

TEST_F(EntitiesFileTest, SavingWritesGravityFirstThenEntitiesInListOrder) {
    // The value 1.25 lies exactly halfway between two one-decimal texts and is written as 1.3, so
    // halves round away from zero; rounding to even would give 1.2. The other value, -9.81,
    // becomes -9.8.
    entityContext().gravitySpinnerX = 1.25f;
    entityContext().gravitySpinnerY = -9.81f;
    const b2Vec2 at(10.0f, 20.0f);
    TestFence::Create(nullptr, &at, &at);
    TestCrate::Create(nullptr, &at)->name.Set("second");
    TestArea::Create(nullptr, &at);
    XmlDoc doc = parseXml(saveAll());
    ASSERT_TRUE(doc);
    EXPECT_EQ(xmlName(rootOf(doc)), "Entities");
    EXPECT_EQ(childNames(rootOf(doc)), (Names{"Gravity", "TestFence", "TestCrate", "TestArea"}));
    // The root's first child is the white space before the first element, so Gravity is the node
    // after it.
    EXPECT_EQ(attributeText(rootOf(doc)->children->next, "x"), "1.3");
    EXPECT_EQ(attributeText(rootOf(doc)->children->next, "y"), "-9.8");
}

TEST_F(EntitiesFileTest, AFailedSaveReportsItAndKeepsTheOldFile) {
    const std::string path = folder.write("entities.xml", "<Entities/>");
    const b2Vec2 at(10.0f, 20.0f);
    for (int i = 0; i < 20; ++i)
        TestCrate::Create(nullptr, &at)->name.Set("crate number " + std::to_string(i));
    {
        // Twenty named crates need far more than 64 bytes. The limit ends with this scope, so the
        // later save to the same path can succeed.
        FileSizeLimit limit(64);
        EXPECT_EQ(EntitiesFile::saveEntities(path), 0);
    }
    // The old text survives the failed write, which rules out writing straight over the existing
    // file.
    EXPECT_EQ(TempFolder::read(path), "<Entities/>");
    EXPECT_EQ(EntitiesFile::saveEntities(folder.file("missing/entities.xml")), 0);
    EXPECT_EQ(EntitiesFile::saveEntities(path), 1);
    EXPECT_NE(TempFolder::read(path), "<Entities/>");
}

TEST_F(EntitiesFileTest, ACloneCopiesEverythingTheTypeWrites) {
    auto path = TestPath::Create(nullptr);
    path->Pos.Set(b2Vec2(5.0f, 6.0f));
    // The points are a plain member that the type writes as child elements, so they test more of
    // the clone than its attributes.
    path->points = {b2Vec2(1.0f, 2.0f), b2Vec2(3.0f, 4.0f)};
    path->friction.Set(2.0f);
    auto clone = EntitiesFile::cloneEntity(*path);
    ASSERT_TRUE(clone);
    auto* copy = dynamic_cast<TestPath*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->points.size(), 2u) << "the type's own children travel with the clone";
    EXPECT_FLOAT_EQ(copy->friction.Get(), 2.0f);
    EXPECT_EQ(savedText(*copy), savedText(*path));
    // Cloning also lists the new entity: the original and its copy make 2.
    EXPECT_EQ(TB2Object::Count(), 2);

    auto plain = TestCrate::Create(nullptr);
    auto plainClone = EntitiesFile::cloneEntity(*plain);
    ASSERT_TRUE(plainClone);
    EXPECT_EQ(savedText(*plainClone), "<TestCrate x=\"0.0\" y=\"0.0\"/>")
        << "a clone is read from an element, so its position counts as set";
}

TEST_F(EntitiesFileTest, CaptureModeTurnsHolesIntoRabbitsOnlyWhenPlaying) {
    struct Case {
        int gameMode;
        bool editing;
        const char* made;
    };
    // Mode 2 turns a hole into a rabbit, but not while the editor is active; otherwise a level
    // saved from the editor would lose its holes. Modes 0 and 1 leave the hole as it is.
    for (Case c : {Case{0, false, "TestHole"}, Case{2, false, "TestRabbit"}, Case{2, true, "TestHole"},
                   Case{1, false, "TestHole"}}) {
        SCOPED_TRACE(std::to_string(c.gameMode) + (c.editing ? " editing" : " playing"));
        entityContext().gameMode = c.gameMode;
        entityContext().levelEditorActive = c.editing;
        auto made = createFrom("<testHOLE x='1' y='2'/>");
        ASSERT_TRUE(made);
        EXPECT_EQ(made->nodeName, c.made);
    }
}

TEST_F(EntitiesFileTest, CreationStopsAtTheProxyLimits) {
    PhysicsWorld world(3200.0f, 2400.0f);
    // The main world is a pointer to a local, so it is set back to null before this function ends.
    PhysicsWorld::setMain(&world);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    // Each body gets one box fixture and so adds one proxy. The world is filled upwards only: a
    // target below the current count skips the loop and fails the assertion.
    auto fillTo = [&](int proxies) {
        while (world.world().GetProxyCount() < proxies) {
            b2BodyDef def;
            // The bodies are static by default, so the boxes may overlap once the position wraps
            // round after 200.
            def.position.Set(static_cast<float>(world.world().GetProxyCount() % 200), 0.0f);
            world.world().CreateBody(&def)->CreateFixture(&box, 0.0f);
        }
        ASSERT_EQ(world.world().GetProxyCount(), proxies);
    };
    // Each limit is tried from both sides: one proxy below it creation still works, at the limit
    // it is refused. The crate made at the ground limit shows that this lower limit does not hold
    // for other types.
    fillTo(TB2Object::GROUND_PROXY_LIMIT - 1);
    EXPECT_TRUE(createFrom("<TestPath/>"));
    fillTo(TB2Object::GROUND_PROXY_LIMIT);
    EXPECT_FALSE(createFrom("<TestPath/>")) << "terrain stops 8 proxies earlier";
    EXPECT_TRUE(createFrom("<TestCrate/>"));
    fillTo(TB2Object::PROXY_LIMIT - 1);
    EXPECT_TRUE(createFrom("<TestCrate/>"));
    fillTo(TB2Object::PROXY_LIMIT);
    EXPECT_FALSE(createFrom("<TestCrate/>"));
    // One path and two crates were made. The returned pointers were dropped at once, so the entity
    // list is what keeps them.
    EXPECT_EQ(TB2Object::Count(), 3);
    PhysicsWorld::setMain(nullptr);
}

TEST_F(EntitiesFileTest, ARemovedEntityHandsItsBodyToDeferredDestruction) {
    PhysicsWorld world(3200.0f, 2400.0f);
    PhysicsWorld::setMain(&world);
    auto crate = TestCrate::Create(nullptr);
    b2BodyDef def;
    crate->body = world.world().CreateBody(&def);
    // Remove clears crate->body, so the pointer is copied first to be able to ask the queue about
    // it.
    b2Body* body = crate->body;
    crate->Remove();
    EXPECT_EQ(crate->body, nullptr);
    // Box2D does not allow a body to be destroyed while the world is stepping, so removal queues
    // it instead of destroying it on the spot.
    EXPECT_TRUE(world.destructionQueue().isBodyQueued(body));
    world.destructionQueue().validateBodies();
    PhysicsWorld::setMain(nullptr);
}

} // namespace
