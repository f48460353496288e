/*
 * Implements small entity types that let tests watch creation, update, drawing and saving from
 * outside. The Create functions hand an XML element and a callback to createEntity, and the
 * callback copies in the optional arguments. A shared Init then takes its identity from two
 * virtual functions of the concrete type. Counters live in the objects, while the failure switch
 * and the update log are static and shared between tests, so resetEntityWorld has to clear them.
 */
#include "test_entities.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_factory.hpp"
#include "entities/level_parameters.hpp"
#include "entities/properties/particle_catalogue_link.hpp"
#include "entities/assets/skin_catalogue_link.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/reflect/text_convert.hpp"
#include "shell/core/format_float.hpp"

#include <box2d/b2_body.h>

bool TestEntity::failInit = false;
std::vector<std::string> TestEntity::updateLog;

void TestEntity::Remove() {
    removeFromLevel();
    // Writes to the object after removeFromLevel, so something must still own the entity at this
    // point.
    removed = true;
}

void TestEntity::Update() {
    ++updates;
    // The name is logged before the callback runs, so the log keeps its order even when onUpdate
    // renames this entity or updates another.
    updateLog.push_back(name.Get());
    if (onUpdate) onUpdate(*this);
}

int TestEntity::Init() {
    ++inits;
    nodeName = elementName();
    OType = kind();
    oldScaling = scaling.Get();
    initSpacialCoordinates();
    // Fails after the fields are filled in and the attempt is counted, so inits also includes
    // failed calls.
    return failInit ? 0 : 1;
}

void TestEntity::cullingBatch() {
    if (visible) addToDrawList(pass);
}

b2Fixture* TestEntity::GetShape() {
    // A body without fixtures gives null as well, since its fixture list is then empty.
    return body ? body->GetFixtureList() : nullptr;
}

TestCrate::TestCrate() {
    // Entity types give inherited properties their own defaults.
    life.Init(50, 0, 0);
    friction.Init(0.3f, 0.0f, 0.0f);
}

std::shared_ptr<TestCrate> TestCrate::Create(xmlNode* element, const b2Vec2* position) {
    return createEntity<TestCrate>(element, [position](TestCrate& crate) {
        // A null position leaves Pos as it was before the callback.
        if (position) crate.Pos.Set(*position);
    });
}

std::shared_ptr<TestArea> TestArea::Create(xmlNode* element, const b2Vec2* position, const b2Vec2* size) {
    return createEntity<TestArea>(element, [position, size](TestArea& area) {
        if (position) area.Pos.Set(*position);
        if (size) area.area.Set(*size);
    });
}

std::shared_ptr<TestFence> TestFence::Create(xmlNode* element, const b2Vec2* start, const b2Vec2* end) {
    return createEntity<TestFence>(element, [start, end](TestFence& fence) {
        if (start) fence.ends.SetStart(*start);
        if (end) fence.ends.SetEnd(*end);
    });
}

std::shared_ptr<TestPath> TestPath::Create(xmlNode* element) {
    // Like a terrain polygon, it brings many proxies and stops at the lower limit.
    return createEntity<TestPath>(
        element, [](TestPath&) {}, GROUND_PROXY_LIMIT);
}

void TestPath::saveToXML(xmlNode* parent) {
    TB2Object::saveToXML(parent);
    // The base class has just appended this entity's element, so it is the parent's last child;
    // adding anything to the parent before this line would send the points to the wrong element.
    xmlNode* element = parent->last;
    for (const b2Vec2& point : points) {
        xmlNode* child = addXmlChild(element, "point");
        setXmlAttribute(child, "x", formatFloat(point.x, 1));
        setXmlAttribute(child, "y", formatFloat(point.y, 1));
    }
}

void TestPath::readOwnData(xmlNode* element) {
    forEachXmlElement(element, [this](xmlNode* child) {
        // Children with other names are passed over, because the property wrappers keep theirs
        // under the same element.
        if (xmlNameIs(child, "point"))
            points.emplace_back(platform::textToFloat(attributeText(child, "x")),
                                platform::textToFloat(attributeText(child, "y")));
    });
}

std::shared_ptr<TestHole> TestHole::Create(xmlNode* element) {
    return createEntity<TestHole>(element, [](TestHole&) {});
}

std::shared_ptr<TestRabbit> TestRabbit::Create(xmlNode* element) {
    return createEntity<TestRabbit>(element, [](TestRabbit&) {});
}

void registerTestEntityTypes() {
    EntityFactory& factory = EntityFactory::instance();
    factory.add<TestCrate>("TestCrate", 901);
    factory.add<TestArea>("TestArea", 902);
    factory.add<TestFence>("TestFence", 903);
    factory.add<TestPath>("TestPath", 904);
    // In capture mode the factory entry for 905 yields a TestRabbit, whose own kind is 906.
    factory.add<TestHole>("TestHole", 905).createInCaptureMode = [](xmlNode* element) {
        return std::shared_ptr<TB2Object>(TestRabbit::Create(element));
    };
}

void resetEntityWorld() {
    TB2Object::removeAll();
    TB2Object::clearDrawList();
    TB2Object::releaseRemoved();
    // The switch stays on until cleared, so a test that set it would otherwise make every later
    // Init fail.
    TestEntity::failInit = false;
    TestEntity::updateLog.clear();
    entityContext() = EntityContext();
    menuLevelParameters() = LevelParameters();
    setSkinCatalogueLink({});
    setParticleCatalogueLink({});
}
