/*
 * Registers small class hierarchies under text names, then reads, writes and calls their members
 * by those names and checks what lands in the C++ object itself. Most look-ups start from a base
 * pointer, so a name has to lead from that pointer to the run-time type, through its registered
 * bases, and back to an address in the right sub-object. The descriptions are registered once for
 * the suite and shared by its tests, while each test gets a new object. A test that alters a
 * shared description therefore has to restore it before it ends.
 */
#include "platform/reflect/object_ref.hpp"
#include "platform/reflect/type_builder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// A base laid out before the reflected one, so that the reflected base sits at an offset.
struct Mover {
    virtual ~Mover() = default;
    // Mover is not registered: Ball registers this inherited member as a field of its own, which
    // is how "speed" is found.
    double speed = 0.0;
};

// The registered base. Its virtual destructor is what allows the run-time type to be told from a
// plain Thing pointer.
struct Thing {
    virtual ~Thing() = default;
    float x = 0.0f;
    // A Ball's own "Frame" hides this one, so it stays 0 unless the object is described as a
    // Thing.
    int frame = 0;
    int starts = 0;
    float posX = 0.0f, posY = 0.0f;
    void setPos(float px, float py) {
        posX = px;
        posY = py;
    }
    void start() { ++starts; }
};

// With Mover first, a Thing pointer to a Ball and the Ball pointer hold different addresses. A
// look-up that skipped the conversion would write into some other member.
struct Ball : Mover, Thing {
    float spin = 0.0f;
    int ballFrame = 0;
    short small = 0;
    double weight = 0.0;
    int kind = 0;
    float f = 0.0f;
    double d = 0.0;
    bool flag = false;
    std::string text;
    int zoomLevel = 0;
    float placedX = 0.0f;
    int configureCalls = 0;

    void setKind(int k) { kind = k; }
    // One parameter of each kind that text is converted to here: int, float, double, bool and
    // string. The returned count does not reach the caller, since callMethod gives back a
    // CallStatus.
    int configure(int k, float fv, double dv, bool b, const std::string& s) {
        kind = k;
        f = fv;
        d = dv;
        flag = b;
        text = s;
        return ++configureCalls;
    }
    void rename(std::string_view s) { text = std::string(s); }
    // Takes two arguments like setPos, so a call with two texts fits either method and the stored
    // values alone show which one ran.
    void placeAt(float px, float) { placedX = px; }
    int zoom() const { return zoomLevel; }
    void setZoom(int z) { zoomLevel = z; }
    // Since C++17 noexcept is part of a member function's type, so registration has to accept this
    // const noexcept form too.
    void noop() const noexcept {}
};

// A type derived from a registered one but not registered itself.
struct PlainBall : Ball {};

// A type without virtual functions.
struct Counter {
    int hits = 0;
    // A range of 0 to 255 makes it easy to write values beyond both ends.
    unsigned char level = 0;
    void hit(int n) { hits += n; }
};

void registerThingType() {
    platform::registerType<Thing>("Thing")
        .field("x", &Thing::x)
        .field("frame", &Thing::frame)
        .method("setPos", &Thing::setPos)
        .method("start", &Thing::start);
}

// Names Thing as the base before Thing has a description, as the suite registers Ball first.
// "Frame" and "SETPOS" differ from the base's names in case alone and still take their place.
// "zoom" goes through a getter and a setter instead of a data member.
void registerBallType() {
    platform::registerType<Ball>("Ball")
        .base<Thing>()
        .field("spin", &Ball::spin)
        .field("Frame", &Ball::ballFrame) // overrides the base's "frame"
        .field("speed", &Mover::speed)
        .field("small", &Ball::small)
        .field("weight", &Ball::weight)
        .field("zoom", &Ball::zoom, &Ball::setZoom)
        .method("setKind", &Ball::setKind)
        .method("configure", &Ball::configure)
        .method("rename", &Ball::rename)
        .method("SETPOS", &Ball::placeAt) // overrides the base's "setPos"
        .method("noop", &Ball::noop);
}

// Also called in the middle of a test, to bring back the members that a shorter registration
// dropped.
void registerCounterType() {
    platform::registerType<Counter>("Counter")
        .field("hits", &Counter::hits)
        .field("level", &Counter::level)
        .method("hit", &Counter::hit);
}

class Reflection : public ::testing::Test {
  protected:
    // Bases after derived types on purpose: the order of registration does not matter.
    static void SetUpTestSuite() {
        registerBallType();
        registerThingType();
        registerCounterType();
    }
    Ball ball;
    Thing* asThing = &ball; // the tweens' view: a base pointer
};

struct FieldCase {
    const char* name;
    float value;
    std::function<float(const Ball&)> stored; // what the object holds afterwards
    // Expected both in the member and from getField. It differs from value where the member's type
    // cannot hold that value.
    float readBack;
};

TEST_F(Reflection, FieldsAreFoundIgnoringCaseThroughBasesAndTakeWholePartsWhenInteger) {
    // Integer members drop the fraction towards zero, 3.99 to 3 and -2.7 to -2, and stop at the
    // limit of their type, so 1e9 in a short gives 32767. NaN gives 0; as the earlier rows left -2
    // in the same member, that 0 must really have been written.
    const FieldCase cases[] = {
        {"x", 2.5f, [](const Ball& b) { return b.x; }, 2.5f},
        {"X", -1.25f, [](const Ball& b) { return b.x; }, -1.25f},
        {"SPIN", 0.75f, [](const Ball& b) { return b.spin; }, 0.75f},
        {"frame", 3.99f, [](const Ball& b) { return float(b.ballFrame); }, 3.0f},
        {"fRaMe", -2.7f, [](const Ball& b) { return float(b.ballFrame); }, -2.0f},
        {"speed", 12.5f, [](const Ball& b) { return float(b.speed); }, 12.5f},
        {"small", 1e9f, [](const Ball& b) { return float(b.small); }, 32767.0f},
        {"weight", 0.1f, [](const Ball& b) { return float(b.weight); }, 0.1f},
        {"zoom", 7.9f, [](const Ball& b) { return float(b.zoomLevel); }, 7.0f},
        {"frame", std::nanf(""), [](const Ball& b) { return float(b.ballFrame); }, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::setField(asThing, c.name, c.value));
        EXPECT_EQ(c.stored(ball), c.readBack);
        auto read = platform::getField(asThing, c.name);
        // Ends the test on an empty result, before the next line dereferences it.
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.readBack);
    }
    EXPECT_EQ(ball.frame, 0) << "the derived registration hides the base's field of the same name";
}

TEST_F(Reflection, UnknownFieldsAndEmptyTargetsAreRefused) {
    EXPECT_FALSE(platform::setField(asThing, "colour", 1.0f));
    EXPECT_FALSE(platform::getField(asThing, "colour"));
    // A bare nullptr has no object type while the cast one below does; both count as having no
    // target.
    EXPECT_FALSE(platform::setField(nullptr, "x", 1.0f));
    EXPECT_FALSE(platform::setField(static_cast<Thing*>(nullptr), "x", 1.0f));
    EXPECT_FALSE(platform::hasField(asThing, "setPos")) << "methods are not fields";
    // Thing has no such field: the name is found because the object behind the pointer is a Ball.
    EXPECT_TRUE(platform::hasField(asThing, "SPEED"));
    EXPECT_TRUE(platform::hasMethod(asThing, "configure"));
    EXPECT_FALSE(platform::hasMethod(asThing, "x"));
}

struct MethodCase {
    const char* name;
    std::vector<std::string> args;
    // Matters when there are too few arguments. Too many are refused under either setting.
    platform::MissingArguments missing;
    platform::CallStatus status;
    std::function<void(const Ball&)> check;
};

TEST_F(Reflection, MethodsAreCalledWithTextArgumentsConvertedToTheirParameters) {
    using platform::CallStatus;
    using platform::MissingArguments;
    // Arguments follow the text conversion rules: "$1F" is hexadecimal, 16 + 15 = 31, and "x"
    // holds no number and gives 0. Rows that expect WrongArgumentCount or UnknownMethod check that
    // kind is still 99, so a refused call must leave the object alone.
    const MethodCase cases[] = {
        {"setKind",
         {"4"},
         MissingArguments::Refuse,
         CallStatus::Called,
         [](const Ball& b) { EXPECT_EQ(b.kind, 4); }},
        {"SETKIND",
         {"$1F"},
         MissingArguments::Refuse,
         CallStatus::Called,
         [](const Ball& b) { EXPECT_EQ(b.kind, 31); }},
        {"configure",
         {"7", "2.5", "-0.125", "true", "a name"},
         MissingArguments::Refuse,
         CallStatus::Called,
         [](const Ball& b) {
             EXPECT_EQ(b.kind, 7);
             EXPECT_EQ(b.f, 2.5f);
             EXPECT_EQ(b.d, -0.125);
             EXPECT_TRUE(b.flag);
             EXPECT_EQ(b.text, "a name");
         }},
        {"configure",
         {"x", "y", "", "0", ""},
         MissingArguments::Refuse,
         CallStatus::Called,
         [](const Ball& b) {
             // The object started with 99, 9, true and "before", so these zeros and the empty text
             // come from the call.
             EXPECT_EQ(b.kind, 0);
             EXPECT_EQ(b.f, 0.0f);
             EXPECT_FALSE(b.flag);
             EXPECT_EQ(b.text, "");
         }},
        {"rename",
         {"view"},
         MissingArguments::Refuse,
         CallStatus::Called,
         [](const Ball& b) { EXPECT_EQ(b.text, "view"); }},
        {"setPos",
         {"3", "4"},
         MissingArguments::Refuse,
         CallStatus::Called,
         [](const Ball& b) {
             EXPECT_EQ(b.placedX, 3.0f) << "the derived method of the same name is called";
             EXPECT_EQ(b.posX, 0.0f);
         }},
        {"start",
         {},
         MissingArguments::Refuse,
         CallStatus::Called,
         [](const Ball& b) { EXPECT_EQ(b.starts, 1) << "a base method reached through the base pointer"; }},
        {"noop", {}, MissingArguments::Refuse, CallStatus::Called, [](const Ball&) {}},
        {"setKind",
         {},
         MissingArguments::Refuse,
         CallStatus::WrongArgumentCount,
         [](const Ball& b) { EXPECT_EQ(b.kind, 99); }},
        {"setKind",
         {"1", "2"},
         MissingArguments::Refuse,
         CallStatus::WrongArgumentCount,
         [](const Ball& b) { EXPECT_EQ(b.kind, 99); }},
        {"setKind",
         {"1", "2"},
         MissingArguments::PassZero,
         CallStatus::WrongArgumentCount,
         [](const Ball& b) { EXPECT_EQ(b.kind, 99); }},
        {"setKind",
         {},
         MissingArguments::PassZero,
         CallStatus::Called,
         [](const Ball& b) { EXPECT_EQ(b.kind, 0) << "a missing argument passes 0"; }},
        {"configure",
         {"5", "1.5"},
         MissingArguments::PassZero,
         CallStatus::Called,
         [](const Ball& b) {
             // Two arguments are given and three filled in: the double becomes 0, the bool false
             // and the string empty.
             EXPECT_EQ(b.kind, 5);
             EXPECT_EQ(b.f, 1.5f);
             EXPECT_EQ(b.d, 0.0);
             EXPECT_FALSE(b.flag);
             EXPECT_EQ(b.text, "");
         }},
        {"explode",
         {},
         MissingArguments::PassZero,
         CallStatus::UnknownMethod,
         [](const Ball& b) { EXPECT_EQ(b.kind, 99); }},
        {"", {}, MissingArguments::PassZero, CallStatus::UnknownMethod, [](const Ball&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " with " << c.args.size() << " arguments");
        // A new object for each row keeps one call's effects out of the next; the "start" row, for
        // instance, expects a count of exactly 1.
        Ball fresh;
        fresh.kind = 99;
        fresh.f = 9.0f;
        fresh.d = 9.0;
        fresh.flag = true;
        fresh.text = "before";
        Thing* target = &fresh;
        // The message after << is evaluated only if the comparison fails, so a passing row makes
        // one call. A failing row calls again to get the text, and check then sees the effects of
        // both.
        EXPECT_EQ(platform::callMethod(target, c.name, c.args, c.missing), c.status)
            << platform::callStatusText(platform::callMethod(target, c.name, c.args, c.missing));
        c.check(fresh);
    }
}

TEST_F(Reflection, CallingWithoutATargetFails) {
    EXPECT_EQ(platform::callMethod(nullptr, "start"), platform::CallStatus::NoTarget);
    EXPECT_STREQ(platform::callStatusText(platform::CallStatus::WrongArgumentCount),
                 "wrong number of arguments");
}

// The run-time type PlainBall has no description of its own, so the static type of the pointer
// decides. The same object therefore shows different fields through a Thing pointer and a Ball
// pointer.
TEST_F(Reflection, AnUnregisteredRunTimeTypeFallsBackToThePointersType) {
    PlainBall plain;
    Thing* asBase = &plain;
    EXPECT_TRUE(platform::setField(asBase, "frame", 5.0f));
    EXPECT_EQ(plain.frame, 5) << "described as a Thing: the base's own field";
    EXPECT_FALSE(platform::hasField(asBase, "spin"));

    // Through this pointer the object is described as a Ball, so "spin", refused just above, is
    // now found.
    Ball* asBall = &plain;
    EXPECT_TRUE(platform::setField(asBall, "spin", 1.5f));
    EXPECT_EQ(plain.spin, 1.5f);
    EXPECT_EQ(platform::ObjectRef(asBall).type()->name(), "Ball");
}

TEST_F(Reflection, ATypeWithoutVirtualFunctionsIsDescribedByItsStaticType) {
    Counter counter;
    EXPECT_EQ(platform::callMethod(&counter, "HIT", {"3"}), platform::CallStatus::Called);
    EXPECT_EQ(platform::callMethod(&counter, "hit", {"-1"}), platform::CallStatus::Called);
    // 3 from the first call and -1 from the second, which also shows that both spellings reach the
    // same method.
    EXPECT_EQ(counter.hits, 2);
    EXPECT_TRUE(platform::setField(&counter, "level", -5.0f));
    EXPECT_EQ(counter.level, 0) << "an unsigned field saturates at 0";
    EXPECT_TRUE(platform::setField(&counter, "level", 300.0f));
    EXPECT_EQ(counter.level, 255);
}

TEST_F(Reflection, RegisteringATypeAgainStartsItsDescriptionAfresh) {
    // Kept to check at the end that registering another type leaves Ball's description at the same
    // address.
    const platform::TypeInfo* before = platform::ObjectRef(&ball).type();
    // Replaces the earlier description instead of adding to it, so "level" and "hit" are gone
    // until Counter is registered in full again.
    platform::registerType<Counter>("Counter").field("hits", &Counter::hits);
    Counter counter;
    EXPECT_FALSE(platform::hasMethod(&counter, "hit"));
    // Puts back the description the suite shares; without this, a later test that calls "hit"
    // would fail.
    registerCounterType();
    EXPECT_TRUE(platform::hasMethod(&counter, "hit"));
    EXPECT_EQ(platform::ObjectRef(&ball).type(), before);
}

TEST_F(Reflection, ObjectsOfTypesNeverRegisteredFindNothing) {
    struct Stranger {
        float x = 0.0f;
    } stranger;
    platform::ObjectRef ref(&stranger);
    // True because there is an object, even though no description exists for its type. That is why
    // the call below reports UnknownMethod and not NoTarget.
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.type(), nullptr);
    EXPECT_FALSE(platform::setField(ref, "x", 1.0f));
    EXPECT_EQ(platform::callMethod(ref, "x"), platform::CallStatus::UnknownMethod);
}

} // namespace
