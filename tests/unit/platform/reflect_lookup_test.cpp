#include "platform/reflect/object_ref.hpp"
#include "platform/reflect/type_builder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Look-ups are remembered per type and name: these tests change the descriptions between
// look-ups of the same names and expect every answer to follow at once.

struct Padding {
    virtual ~Padding() = default;
    double filler[3] = {};
};

struct Root {
    virtual ~Root() = default;
    float rootValue = 0.0f;
    int rootCalls = 0;
    void rootStep() { ++rootCalls; }
};

// Each level sits at an offset inside the next, so a wrong conversion writes the wrong place.
struct Middle : Padding, Root {
    float middleValue = 0.0f;
    float shadow = 0.0f;
};

struct MorePadding {
    virtual ~MorePadding() = default;
    int filler[5] = {};
};

struct Leaf : MorePadding, Middle {
    float leafValue = 0.0f;
    float leafShadow = 0.0f;
};

void registerRoot(bool withValue) {
    auto root = platform::registerType<Root>("Root");
    if (withValue) root.field("value", &Root::rootValue).method("step", &Root::rootStep);
}

void registerMiddle() {
    platform::registerType<Middle>("Middle").base<Root>().field("middleValue", &Middle::middleValue);
}

void registerLeaf(bool shadowing) {
    auto leaf = platform::registerType<Leaf>("Leaf").base<Middle>().field("leafValue", &Leaf::leafValue);
    if (shadowing) leaf.field("VALUE", &Leaf::leafShadow);
}

class ReflectionLookUp : public ::testing::Test {
  protected:
    void SetUp() override {
        registerRoot(true);
        registerMiddle();
        registerLeaf(false);
    }
    Leaf leaf;
    Root* asRoot = &leaf;
};

TEST_F(ReflectionLookUp, AFieldTwoBasesDownIsWrittenInItsOwnSubObjectWhateverTheCase) {
    for (const char* name : {"value", "VALUE", "Value", "value", "vAlUe"}) {
        SCOPED_TRACE(name);
        leaf.rootValue = 0.0f;
        ASSERT_TRUE(platform::setField(asRoot, name, 2.5f));
        EXPECT_EQ(leaf.rootValue, 2.5f);
        EXPECT_EQ(platform::getField(asRoot, name), 2.5f);
    }
    EXPECT_EQ(platform::callMethod(asRoot, "STEP"), platform::CallStatus::Called);
    EXPECT_EQ(platform::callMethod(asRoot, "step"), platform::CallStatus::Called);
    EXPECT_EQ(leaf.rootCalls, 2);
}

TEST_F(ReflectionLookUp, RegisteringAgainChangesWhatTheSameNamesFind) {
    ASSERT_TRUE(platform::setField(asRoot, "value", 1.0f));
    ASSERT_EQ(leaf.rootValue, 1.0f);

    // The base starts afresh without the field: its derived types lose it at once.
    registerRoot(false);
    EXPECT_FALSE(platform::setField(asRoot, "value", 2.0f));
    EXPECT_FALSE(platform::hasMethod(asRoot, "step"));
    EXPECT_EQ(leaf.rootValue, 1.0f);

    // And regain it.
    registerRoot(true);
    EXPECT_TRUE(platform::setField(asRoot, "value", 3.0f));
    EXPECT_EQ(leaf.rootValue, 3.0f);

    // A field of the same name registered in the derived type now hides the base's.
    registerLeaf(true);
    EXPECT_TRUE(platform::setField(asRoot, "value", 4.0f));
    EXPECT_EQ(leaf.leafShadow, 4.0f);
    EXPECT_EQ(leaf.rootValue, 3.0f);
    EXPECT_TRUE(platform::setField(asRoot, "middleValue", 5.0f)) << "the middle base is still lent";
    EXPECT_EQ(leaf.middleValue, 5.0f);
    registerLeaf(false);
}

TEST_F(ReflectionLookUp, AFieldAddedToABaseAfterALookUpMissedIsFound) {
    EXPECT_FALSE(platform::setField(asRoot, "shadow", 1.0f));
    platform::registerType<Middle>("Middle").base<Root>().field("shadow", &Middle::shadow);
    EXPECT_TRUE(platform::setField(asRoot, "shadow", 6.0f));
    EXPECT_EQ(leaf.shadow, 6.0f);
    registerMiddle();
    EXPECT_FALSE(platform::setField(asRoot, "shadow", 7.0f));
}

// A type whose base is registered only after the first look-ups through it.
struct LateBase {
    virtual ~LateBase() = default;
    int lateCount = 0;
};
struct EarlyDerived : Padding, LateBase {
    int own = 0;
};

TEST(ReflectionLookUpOrder, ABaseRegisteredAfterTheFirstLookUpsLendsItsMembersFromThen) {
    platform::registerType<EarlyDerived>("EarlyDerived").base<LateBase>().field("own", &EarlyDerived::own);
    EarlyDerived object;
    EXPECT_FALSE(platform::setField(&object, "lateCount", 3.0f));
    EXPECT_TRUE(platform::setField(&object, "own", 1.0f));
    platform::registerType<LateBase>("LateBase").field("lateCount", &LateBase::lateCount);
    EXPECT_TRUE(platform::setField(&object, "lateCount", 3.0f));
    EXPECT_EQ(object.lateCount, 3);
    EXPECT_EQ(object.own, 1);
}

// Many fields whose names share beginnings and ends and differ in length, so that every way a
// name is hashed and compared meets a near miss.
struct Wide {
    float slots[48] = {};
};

std::vector<std::string> wideNames() {
    std::vector<std::string> names;
    for (int length = 1; length <= 20; ++length) {
        names.push_back(std::string(static_cast<std::size_t>(length), 'a'));
        std::string differsInTheMiddle(static_cast<std::size_t>(length), 'a');
        differsInTheMiddle[static_cast<std::size_t>(length) / 2] = 'b';
        if (length > 1) names.push_back(differsInTheMiddle);
    }
    names.push_back(std::string(70, 'q')); // longer than the short-name buffer
    names.push_back(std::string(70, 'q') + "r");
    return names;
}

// Each name writes its own slot, through a setter picked by index.
template <int I> void setSlot(Wide& w, float v) {
    w.slots[I] = v;
}
template <int I> float getSlot(const Wide& w) {
    return w.slots[I];
}

struct WideAccess {
    float (*get)(const Wide&);
    void (*set)(Wide&, float);
};

template <int... I> std::vector<WideAccess> wideAccess(std::integer_sequence<int, I...>) {
    return {WideAccess{&getSlot<I>, &setSlot<I>}...};
}

TEST(ReflectionLookUpNames, NamesOfEveryLengthAndNearMissesEachFindTheirOwnField) {
    const std::vector<std::string> names = wideNames();
    const std::vector<WideAccess> access = wideAccess(std::make_integer_sequence<int, 48>{});
    ASSERT_LE(names.size(), access.size());
    platform::TypeInfo& info = platform::registerTypeInfo(typeid(Wide), "Wide");
    for (std::size_t i = 0; i < names.size(); ++i) {
        platform::TypeInfo::Field field;
        field.name = names[i];
        field.get = [get = access[i].get](const void* o) { return get(*static_cast<const Wide*>(o)); };
        field.set = [set = access[i].set](void* o, float v) { set(*static_cast<Wide*>(o), v); };
        info.addField(std::move(field));
    }
    Wide wide;
    for (int round = 0; round < 2; ++round) { // the second round finds them remembered
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            std::string upper = names[i];
            for (char& c : upper)
                c = static_cast<char>(c - 'a' + 'A');
            const float value = static_cast<float>(round * 100 + static_cast<int>(i) + 1);
            ASSERT_TRUE(platform::setField(&wide, round == 0 ? names[i] : upper, value));
            EXPECT_EQ(wide.slots[i], value);
        }
    }
    EXPECT_FALSE(platform::hasField(&wide, std::string(21, 'a')));
    EXPECT_FALSE(platform::hasField(&wide, ""));
}

TEST(ReflectionLookUpNames, MoreNamesThanAreRememberedStillFindTheirMembers) {
    struct Counted {
        int hits = 0;
    };
    platform::registerType<Counted>("Counted").field("hits", &Counted::hits);
    Counted counted;
    // Far more distinct spellings than a type remembers, interleaved with the real one.
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(platform::hasField(&counted, "missing" + std::to_string(i)));
        ASSERT_TRUE(platform::setField(&counted, i % 2 ? "HITS" : "hits", static_cast<float>(i)));
    }
    EXPECT_EQ(counted.hits, 1999);
}

} // namespace
