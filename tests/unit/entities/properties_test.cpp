// The property wrappers on a small test entity: what they write, what they read, their limits
// and their inspector rows.
#include "entities/properties/property_reflection.hpp"
#include "platform/reflect/object_ref.hpp"
#include "shell/tiles/layer.hpp"
#include "test_entities.hpp"
#include "xml_helpers.hpp"

#include "entities/entity_context.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Exercises the property wrappers in two ways: as members of the test entities, created with or
// without an XML element, and as standalone objects with a null parent. Values go in through Set,
// Init, XML or the inspector's text setters, and the tests compare the stored value, the row text
// or the saved XML. Standalone wrappers save into an element named E, so an empty E means that
// nothing was written. Types are registered before a test creates its entities, and the entity
// world is reset before and after each test. LevelProperties adds a main layer, which sets the
// limits for positions.
class Properties : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs before each test, so it has to tolerate being called many times in one process.
        registerTestEntityTypes();
        resetEntityWorld();
    }
    void TearDown() override { resetEntityWorld(); }

    // A crate read from `xml` through the creation contract.
    std::shared_ptr<TestCrate> crateFrom(const std::string& xml) {
        // The document goes out of scope when this function returns while the crate lives on, so
        // the tests can only see values that were copied out of the nodes during creation.
        XmlDoc doc = parseXml(xml);
        return TestCrate::Create(rootOf(doc));
    }
};

TEST_F(Properties, AnEntityAtItsDefaultsWritesOnlyItsElement) {
    auto crate = TestCrate::Create(nullptr);
    ASSERT_TRUE(crate);
    EXPECT_EQ(savedText(*crate), "<TestCrate/>");
}

TEST_F(Properties, AFloatThatDiffersBelowThePrintedPrecisionIsStillWritten) {
    auto crate = TestCrate::Create(nullptr);
    crate->density.Set(0.0004f);
    EXPECT_EQ(savedText(*crate), "<TestCrate><density>0.000</density></TestCrate>");
    crate->density.Set(0.1f);
    EXPECT_EQ(savedText(crate->density), "<E><density>0.100</density></E>");
    crate->density.Set(0.0f);
    EXPECT_EQ(savedText(crate->density), "<E/>");
}

TEST_F(Properties, ChildElementsLoadByNodeNameInAnyCase) {
    // The mixed case shows that names match in any case, the spaces and tab around the label are
    // trimmed, and an element that no wrapper claims does not stop the creation.
    auto crate = crateFrom("<TestCrate><LIFE>7</LIFE><Hits>3</Hits><BOUNCE>1.25</BOUNCE>"
                           "<label>  Door 1\t</label><pUsH x='2' y='-3'/><TINT red='10'/>"
                           "<unknown>5</unknown></TestCrate>");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->life.Get(), 7);
    EXPECT_EQ(crate->hits.Get(), 3);
    EXPECT_FLOAT_EQ(crate->bounce.Get(), 1.25f);
    EXPECT_EQ(crate->label.Get(), "Door 1");
    EXPECT_FLOAT_EQ(crate->push.Get().x, 2.0f);
    EXPECT_FLOAT_EQ(crate->push.Get().y, -3.0f);
    EXPECT_EQ(crate->tint.Get().red, 10);
}

TEST_F(Properties, AMissingElementKeepsTheDefaultTheTypeGave) {
    auto crate = crateFrom("<TestCrate/>");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->life.Get(), 50) << "TestCrate re-defaults life to 50";
    EXPECT_FLOAT_EQ(crate->friction.Get(), 0.3f);
    EXPECT_EQ(crate->label.Get(), "crate");
}

// A position is written because it was set, not because it differs from its default. This is
// unlike the number wrappers, which leave out a value equal to the default.
TEST_F(Properties, PositionIsWrittenOnceSetAndNeverBefore) {
    auto unplaced = TestCrate::Create(nullptr);
    EXPECT_FALSE(unplaced->Pos.isSet());
    EXPECT_EQ(savedText(*unplaced), "<TestCrate/>");

    const b2Vec2 origin(0.0f, 0.0f);
    auto clicked = TestCrate::Create(nullptr, &origin);
    EXPECT_EQ(savedText(*clicked), "<TestCrate x=\"0.0\" y=\"0.0\"/>")
        << "a click places it even at the default";

    // Only y is given, yet both attributes are written, since reading the element marks the whole
    // position as set. One decimal is printed, so 12.34 becomes 12.3.
    auto fromFile = crateFrom("<TestCrate y='12.34'/>");
    EXPECT_EQ(savedText(*fromFile), "<TestCrate x=\"0.0\" y=\"12.3\"/>") << "a missing attribute reads 0";

    clicked->Pos.Init(b2Vec2(5.0f, 5.0f));
    EXPECT_EQ(savedText(*clicked), "<TestCrate/>") << "Init makes the value the default again";
}

// No size was set here, and the default 64 by 32 still appears. The position is missing because
// the area was created without one.
TEST_F(Properties, SizeIsAlwaysWritten) {
    auto area = TestArea::Create(nullptr);
    ASSERT_TRUE(area);
    EXPECT_EQ(savedText(*area), "<TestArea width=\"64.0\" height=\"32.0\"/>");
}

TEST_F(Properties, ColourWritesItsFiveAttributesTogether) {
    auto crate = TestCrate::Create(nullptr);
    // Changing alpha alone writes all five attributes, the untouched ones with their defaults.
    // Alpha is printed with two decimals. Putting it back to 1 makes the colour equal to its
    // default, and the element is left out.
    crate->tint.setInspectorAlpha("0.5");
    EXPECT_EQ(savedText(crate->tint),
              "<E><tint red=\"255\" green=\"255\" blue=\"255\" alpha=\"0.50\" blend=\"3\"/></E>");
    crate->tint.setInspectorAlpha("1");
    EXPECT_EQ(savedText(crate->tint), "<E/>");
}

TEST_F(Properties, ChildrenAreWrittenInRegistrationOrderAndReadBackIdentically) {
    // Every wrapper that the list below names needs a value different from its default, or its
    // element would be missing. The position is saved as attributes, so it does not show among the
    // child names.
    const b2Vec2 at(40.0f, 80.0f);
    auto crate = TestCrate::Create(nullptr, &at);
    crate->name.Set("n");
    crate->life.Set(5);
    crate->angle.Set(10.0f);
    crate->opacity.Set(0.5f);
    crate->scaling.Set(2.0f);
    crate->dangerLevel.Set(HIGH_DANGER);
    crate->preventJump.Set(1);
    crate->ungrippable.Set(1);
    crate->shift.Set(b2Vec2(1.0f, 2.0f));
    crate->fixedRotation.Set(1);
    // These eight are set before the animation values, but shootFactor, splashFactor and
    // buoyancyForce are expected after them. The order in the file therefore does not depend on
    // the order of the Set calls.
    for (T_Float* p :
         {&crate->density, &crate->friction, &crate->restitution, &crate->linearDamping,
          &crate->angularDamping, &crate->shootFactor, &crate->splashFactor, &crate->buoyancyForce})
        p->Set(1.5f);
    crate->animationSpeed.Set(5);
    // Zero counts as a change here: a crate at its defaults writes no children, while this one is
    // expected to write animationTween.
    crate->animationTween.Set(0);
    crate->animationEase.Set(1);
    crate->animationFunction.Set(3);
    crate->XBuoyancyAtom.Set(5);
    crate->YBuoyancyAtom.Set(6);
    crate->hits.Set(2);
    crate->bounce.Set(1.0f);
    crate->label.Set("x");
    crate->push.Set(b2Vec2(1.0f, 1.0f));
    crate->tint.setInspectorRed("0");
    // The element name need not match the member name: look is saved as skin.
    crate->look.Set("Other");

    XmlDoc doc = newXmlDocument("Entities");
    crate->saveToXML(rootOf(doc));
    xmlNode* element = rootOf(doc)->children;
    const std::vector<std::string> expected{"name",
                                            "life",
                                            "angle",
                                            "opacity",
                                            "scaling",
                                            "dangerLevel",
                                            "preventJump",
                                            "ungrippable",
                                            "shift",
                                            "fixedRotation",
                                            "density",
                                            "friction",
                                            "restitution",
                                            "linearDamping",
                                            "angularDamping",
                                            "animationSpeed",
                                            "animationTween",
                                            "animationEase",
                                            "animationFunction",
                                            "shootFactor",
                                            "splashFactor",
                                            "buoyancyForce",
                                            "xBuoyancyAtom",
                                            "yBuoyancyAtom",
                                            "hits",
                                            "bounce",
                                            "label",
                                            "push",
                                            "tint",
                                            "skin"};
    EXPECT_EQ(childNames(element), expected);

    // The copy is built from the element just saved and saved again. Comparing the two texts also
    // covers the values and the position, which the list of names cannot show.
    auto copy = TestCrate::Create(element);
    ASSERT_TRUE(copy);
    EXPECT_EQ(savedText(*copy), xmlToText(element));
}

TEST_F(Properties, IntegerSetClampsToItsLimits) {
    struct Case {
        int minimum, maximum, value, expected;
    };
    // 2000 is cut to 1000 and -5 is raised to -1, while 0 and the limit 1000 itself pass
    // unchanged. In the last case both limits are 0, which the constructor takes literally, so 9
    // becomes 0.
    for (Case c : {Case{-1, 1000, 2000, 1000}, Case{-1, 1000, -5, -1}, Case{-1, 1000, 0, 0},
                   Case{-1, 1000, 1000, 1000}, Case{0, 0, 9, 0}}) {
        SCOPED_TRACE(c.value);
        T_Int p(nullptr, 0, c.minimum, c.maximum, "n", "t");
        p.Set(c.value);
        EXPECT_EQ(p.Get(), c.expected);
    }
}

TEST_F(Properties, InitKeepsLimitsOfZeroAndAnEmptyTitle) {
    T_Int p(nullptr, 0, -1, 1000, "life", "Life");
    // For Init, a limit of 0 or an empty title means keep the present one, so the range stays -1
    // to 1000 and 100 fits. A limit of 0 can therefore not be set this way, unlike in the
    // constructor. The second call passes 2, 4 and a title, and all three replace the old ones.
    p.Init(100, 0, 0, "");
    EXPECT_EQ(p.minValor, -1);
    EXPECT_EQ(p.maxValor, 1000);
    EXPECT_EQ(p.inspectorTitle, "Life");
    EXPECT_EQ(p.Get(), 100);
    p.Init(3, 2, 4, "New");
    EXPECT_EQ(p.minValor, 2);
    EXPECT_EQ(p.maxValor, 4);
    EXPECT_EQ(p.inspectorTitle, "New");
}

TEST_F(Properties, TextsFollowTheGameNumberRules) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
    };
    // The integer reader takes $ as hexadecimal (1 x 16 + 15 = 31) and % as binary (4 + 1 = 5),
    // while the float reader gives 0 for both. Reading skips leading blanks and stops at the first
    // character that does not fit: 1.5e2 is 1 as an integer, but 150 as a float, which accepts the
    // exponent.
    for (Case c :
         {Case{"$1F", 31, 0.0f}, Case{"%101", 5, 0.0f}, Case{" 42abc", 42, 42.0f}, Case{"-.5", 0, -0.5f},
          Case{"abc", 0, 0.0f}, Case{"+7", 7, 7.0f}, Case{"1.5e2", 1, 150.0f}}) {
        SCOPED_TRACE(c.text);
        // The limits are wide enough that clamping does not alter any of the results in the table.
        T_Int i(nullptr, 0, -100000, 100000, "n", "t");
        i.setInspectorValor(c.text);
        EXPECT_EQ(i.Get(), c.asInt);
        T_Float f(nullptr, 0.0f, -100000.0f, 100000.0f, "n", "t");
        f.setInspectorValor(c.text);
        EXPECT_FLOAT_EQ(f.Get(), c.asFloat);
    }
    // The default is 5, so a result of 1 shows that unreadable text replaces the value instead of
    // leaving it alone.
    T_Int limited(nullptr, 5, 1, 10, "n", "t");
    limited.setInspectorValor("letters");
    EXPECT_EQ(limited.Get(), 1) << "no number gives 0, then clamped";
    T_Float nan(nullptr, 0.5f, 0.0f, 1.0f, "n", "t");
    // Comparisons with NaN are false, so a clamp must handle it on purpose or by the order of its
    // tests. The minimum 0 is expected, not the default 0.5.
    nan.Set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nan.Get(), 0.0f) << "not a number ends at the minimum";
}

TEST_F(Properties, StringsAreTrimmedAndComparedWithCase) {
    T_String s(nullptr, "crate", "label", "Label");
    s.Set("  Door 1\t");
    EXPECT_EQ(s.Get(), "Door 1");
    // Only the case of the first letter differs from the default, and that is enough for the text
    // to be written.
    s.Set("Crate");
    EXPECT_EQ(savedText(s), "<E><label>Crate</label></E>");
    s.Set("crate");
    EXPECT_EQ(savedText(s), "<E/>");
    s.Set("a & <b>");
    EXPECT_EQ(savedText(s), "<E><label>a &amp; &lt;b&gt;</label></E>");
}

class LevelProperties : public Properties {
  protected:
    // The base set-up comes first, so the world is reset before the main layer is put in place.
    // The context gets a plain pointer to the fixture's own layer, which is valid only as long as
    // the fixture lives.
    void SetUp() override {
        Properties::SetUp();
        layer.maxLevelW = 3200;
        layer.maxLevelH = 2400;
        entityContext().mainLayer = &layer;
    }
    TLayer layer;
};

TEST_F(LevelProperties, PositionsAreClampedToTheMainLayer) {
    T_Pos p(nullptr);
    // Both ends are covered: x = -20 is raised to 0, and y = 5000 is cut to the level height 2400.
    p.Set(b2Vec2(-20.0f, 5000.0f));
    EXPECT_EQ(p.Get().x, 0.0f);
    EXPECT_EQ(p.Get().y, 2400.0f);
    entityContext().mainLayer = nullptr;
    T_Pos q(nullptr);
    q.Set(b2Vec2(5000.0f, 5000.0f));
    EXPECT_EQ(q.Get().x, 1000.0f) << "without a main layer the limit is 1000";
}

TEST_F(LevelProperties, FitInBoundariesShrinksTheBoxIntoTheLevel) {
    struct Case {
        b2Vec2 centre, size, expected;
    };
    // The box keeps its centre, so a side may be at most twice the distance to the nearer edge. At
    // x = 50 that gives 100, and at x = 3190 the 10 left before 3200 give 20. At x = 2 it would
    // give 4, which is below the 16 passed in, so 16 is used. The fourth case does the same for
    // the height, 2400 - 2390 = 10, and the last box already fits.
    for (Case c : {Case{{50, 300}, {200, 100}, {100, 100}}, Case{{3190, 300}, {200, 100}, {20, 100}},
                   Case{{2, 300}, {200, 100}, {16, 100}}, Case{{1600, 2390}, {100, 100}, {100, 20}},
                   Case{{1600, 1200}, {100, 100}, {100, 100}}}) {
        SCOPED_TRACE(c.centre.x);
        T_Size s(nullptr);
        s.Set(c.size);
        s.fitInBoundaries(c.centre, 16.0f);
        EXPECT_FLOAT_EQ(s.Get().x, c.expected.x);
        EXPECT_FLOAT_EQ(s.Get().y, c.expected.y);
    }
}

TEST_F(Properties, VectorsCompareStoredValuesAndUseLowerCaseNodeNames) {
    T_b2vec2 v(nullptr, b2Vec2(0.0f, 0.0f), b2Vec2(-1.0f, -1.0f), b2Vec2(1.0f, 1.0f), "Push", "X", "Y");
    EXPECT_EQ(v.nodeName, "push");
    // As with floats, the stored value decides: 0.004 prints as 0.00 in both attributes but
    // differs from the default, so the element is written.
    v.setInspectorValorX("0.004");
    EXPECT_EQ(savedText(v), "<E><push x=\"0.00\" y=\"0.00\"/></E>");
    v.setInspectorValorY("5");
    EXPECT_EQ(v.Get().y, 1.0f);
    EXPECT_EQ(v.inspectorRows(false).size(), 1u);
    EXPECT_EQ(v.inspectorRows(true).size(), 2u);

    // The default (50, -50) is pulled into the limits 0 to 10 and becomes (10, 0). If only the
    // value were clamped, the two would differ and an untouched vector would be saved.
    T_b2vec2 outside(nullptr, b2Vec2(50.0f, -50.0f), b2Vec2(0.0f, 0.0f), b2Vec2(10.0f, 10.0f));
    EXPECT_EQ(outside.defaultValor.x, 10.0f) << "a default outside the limits is clamped with the value";
    EXPECT_EQ(outside.defaultValor.y, 0.0f);
    EXPECT_EQ(savedText(outside), "<E/>");
}

TEST_F(Properties, TwoPointsWriteOnlyThePointsThatWereSet) {
    T_2Pos p(nullptr);
    EXPECT_EQ(p.GetEnd().x, 100.0f);
    EXPECT_EQ(savedText(p), "<E/>");
    // Each point carries its own set state. Setting the end leaves the start out of the file, and
    // setting only the x of the start later brings in both xs and ys.
    p.SetEnd(b2Vec2(120.0f, 5.0f));
    EXPECT_EQ(savedText(p), "<E xe=\"120.0\" ye=\"5.0\"/>");
    p.setInspectorValorXS("7");
    EXPECT_EQ(savedText(p), "<E xs=\"7.0\" ys=\"0.0\" xe=\"120.0\" ye=\"5.0\"/>");

    auto fence = [] {
        XmlDoc doc = parseXml("<TestFence xs='1' ys='2' xe='3' ye='4'/>");
        return TestFence::Create(rootOf(doc));
    }();
    ASSERT_TRUE(fence);
    EXPECT_EQ(savedText(*fence),
              "<TestFence x=\"0.0\" y=\"0.0\" xs=\"1.0\" ys=\"2.0\" xe=\"3.0\" ye=\"4.0\"/>")
        << "reading an element sets the position too";
}

TEST_F(Properties, ColourComponentsAreClamped) {
    T_Color c(nullptr, 255, 255, 255, 1.0f, 3, "color");
    // The limits show one by one: blend stops at 6, red at 255, and alpha does not go below 0.
    c.setInspectorBlend("9");
    EXPECT_EQ(c.Get().blend, 6);
    c.setInspectorRed("300");
    EXPECT_EQ(c.Get().red, 255);
    c.setInspectorAlpha("-2");
    EXPECT_EQ(c.Get().alpha, 0.0f);

    // Loading replaces the whole colour instead of merging it: green falls to 0 although its
    // default is 255. The element name matches in any case here too.
    XmlDoc doc = parseXml("<COLOR red='12'/>");
    c.loadFromXml(rootOf(doc));
    EXPECT_EQ(c.Get().red, 12);
    EXPECT_EQ(c.Get().green, 0) << "missing attributes read 0";
    EXPECT_EQ(c.Get().alpha, 0.0f);
    EXPECT_EQ(c.Get().blend, 1) << "a blend of 0 becomes 1";
}

TEST_F(Properties, InspectorRowsCarryTheirTagsAndFormats) {
    auto crate = TestCrate::Create(nullptr);
    auto area = TestArea::Create(nullptr);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // title starts with the tag.
    EXPECT_EQ(crate->animationTween.inspectorRows()[0].title.rfind("[AT] ", 0), 0u);
    EXPECT_EQ(crate->animationEase.inspectorRows()[0].title.rfind("[AE] ", 0), 0u);
    EXPECT_EQ(crate->animationFunction.inspectorRows()[0].title.rfind("[AF] ", 0), 0u);
    EXPECT_EQ(crate->look.inspectorRows()[0].title.rfind("[S] ", 0), 0u);
    EXPECT_EQ(crate->tint.inspectorRows()[4].title.rfind("[B] ", 0), 0u);
    EXPECT_EQ(area->sparks.inspectorRows()[0].title, "[E] Emitter");
    EXPECT_EQ(area->sparks.inspectorRows()[1].title, " - [P] Particle");
    EXPECT_EQ(area->dust.inspectorRows()[0].title, "[P] Dust");

    crate->bounce.Set(0.25f);
    EXPECT_EQ(crate->bounce.inspectorRows()[0], (InspectorRow{"setInspectorValor", "Bounce", "0.250"}));
    // 1.25 is exact in binary and lies halfway between 1.2 and 1.3, so this pins halves to round
    // up instead of to the even digit.
    crate->Pos.Set(b2Vec2(1.25f, 2.0f));
    EXPECT_EQ(crate->Pos.inspectorRows()[0].valueText, "1.3");
    EXPECT_EQ(crate->tint.inspectorRows()[3].valueText, "1.00");
}

TEST_F(Properties, EveryInspectorSetterIsCallableByName) {
    // Has to come before the calls by name below.
    registerPropertyTypes();
    auto crate = TestCrate::Create(nullptr);
    auto area = TestArea::Create(nullptr);
    auto fence = TestFence::Create(nullptr);
    int rows = 0;
    for (TB2Object* entity : {static_cast<TB2Object*>(crate.get()), static_cast<TB2Object*>(area.get()),
                              static_cast<TB2Object*>(fence.get())}) {
        for (TOI* property : entity->properties()) {
            for (const InspectorRow& row : property->inspectorRows()) {
                SCOPED_TRACE(row.title + " " + row.setterName);
                // The row's setter name is looked up on the wrapper itself and called with the
                // text 1, so a misspelt or unregistered name fails here with the row shown in the
                // trace.
                EXPECT_EQ(platform::callMethod(platform::ObjectRef(property), row.setterName, {"1"}),
                          platform::CallStatus::Called);
                ++rows;
            }
        }
    }
    // Guards against an empty pass: without rows the loops above would check nothing. The two
    // values after it show that the calls reached the entities' own wrappers.
    EXPECT_GT(rows, 40);
    EXPECT_EQ(crate->hits.Get(), 1);
    EXPECT_EQ(fence->ends.GetEnd().x, 1.0f);
}

TEST_F(Properties, RemoveClearsAWrapper) {
    T_Int i(nullptr, 5, 1, 9, "n", "t");
    // The value becomes 0 although the minimum was 1, so Remove does not clamp to the old limits.
    i.Remove();
    EXPECT_EQ(i.Get(), 0);
    EXPECT_EQ(i.maxValor, 0);
    EXPECT_TRUE(i.nodeName.empty());
    auto crate = TestCrate::Create(nullptr);
    crate->RemoveSuper();
    EXPECT_EQ(crate->life.GetParent(), nullptr);
    EXPECT_TRUE(crate->name.nodeName.empty());
    EXPECT_EQ(crate->nodeName, "");
    EXPECT_EQ(crate->hits.GetParent(), crate.get()) << "RemoveSuper clears the base part only";
}

} // namespace
