// Decoration sprites: the backdrop's texture spans, the mirror tables of the backdrop and the
// rectangle, the trigger sequences of the frame animation, the scroll tweens and the order in
// which the five draw groups receive their sprites.
#include "props/super_sprite.hpp"

#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "shell/draw/color.hpp"
#include "shell/physics/cs.hpp"
#include "support/entity_world.hpp"

#include <libxml/parser.h>

#include <array>
#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;

class SuperSpriteTest : public EntityWorldTest {
  protected:
    static void SetUpTestSuite() { loadBuiltIns({"Ace Of Spade", "Jumper", "Crate"}, {}); }
    // The draw lists hold plain pointers to sprites, so they are emptied before the base class
    // takes the world down. Lists and tweens are static state shared by all tests, and anything
    // left in them would leak into the next one.
    void TearDown() override {
        TSuperSprite::clearDrawList();
        EntityWorldTest::TearDown();
        TTween::removeAll();
    }
    // A backdrop sprite read from its element, as a level file makes it.
    std::shared_ptr<TSuperSprite> sprite(int group, int z) {
        // The group and z order are read from child elements, and the parallax element makes the
        // sprite a backdrop.
        const std::string xml = "<SuperSprite x='100' y='100'><group>" + std::to_string(group) +
                                "</group><zOrdering>" + std::to_string(z) +
                                "</zOrdering><parallax>1</parallax></SuperSprite>";
        // The name "sprite.xml" only labels the document for the parser; no file is opened. The
        // tree is freed before the sprite is returned, so Create has to take everything it needs
        // from the element during the call.
        xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "sprite.xml", nullptr, 0);
        auto made = TSuperSprite::Create(xmlDocGetRootElement(doc));
        xmlFreeDoc(doc);
        return made;
    }
};

TEST_F(SuperSpriteTest, TheBackdropSpanCoversTheViewAtWorldScaleMagnifiedOrByFrames) {
    struct Case {
        float repeat, view, zoom, initSpan, span;
    };
    // A repeat of 0 gives view / zoom, so 800 / 2 = 400. A negative repeat divides that by its
    // size as well: -2 at zoom 0.5 gives 800 / 0.5 / 2 = 800. A positive repeat returns the
    // initial span unchanged, here 96 for three frames of 32.
    const std::vector<Case> cases{
        {0, 800, 1, 64, 800},     {0, 800, 2, 64, 400}, {-2, 800, 1, 64, 400},
        {-2, 800, 0.5f, 64, 800}, {3, 800, 1, 96, 96},  {3, 800, 4, 96, 96}, // three frames whatever the zoom
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TSuperSprite::parallaxSpan(c.repeat, c.view, c.zoom, c.initSpan), c.span)
            << c.repeat << " " << c.zoom;
}

TEST_F(SuperSpriteTest, TheBackdropMirrorTableMovesThePositionsUnderFixedTextureCorners) {
    const float vw = 800, vh = 600, u0 = 1, v0 = 2, u1 = 3, v1 = 4;
    // Each corner takes four floats: x, y, u, v. The texture corners keep the same order in every
    // row and only the positions move. Mirror 0 is upright, 1 flips both axes, 2 flips left and
    // right, and 3 flips top and bottom. The four texture values differ from each other, so a
    // swapped coordinate shows up.
    const std::array<std::array<float, 16>, 4> expected{{
        {0, 0, u0, v0, vw, 0, u1, v0, vw, vh, u1, v1, 0, vh, u0, v1},
        {vw, vh, u0, v0, 0, vh, u1, v0, 0, 0, u1, v1, vw, 0, u0, v1},
        {vw, 0, u0, v0, 0, 0, u1, v0, 0, vh, u1, v1, vw, vh, u0, v1},
        {0, vh, u0, v0, vw, vh, u1, v0, vw, 0, u1, v1, 0, 0, u0, v1},
    }};
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(TSuperSprite::parallaxPoly(vw, vh, u0, v0, u1, v1, m),
                  expected[static_cast<std::size_t>(m)])
            << "mirror " << m;
}

TEST_F(SuperSpriteTest, TheRectangleMirrorTableReordersCornersAndTexture) {
    const std::array<b2Vec2, 4> c{b2Vec2(0, 10), b2Vec2(20, 10), b2Vec2(20, 0), b2Vec2(0, 0)}; // BL BR TR TL
    const float u0 = 1, v0 = 2, u1 = 3, v1 = 4;
    // The mirror numbers mean the same as for the backdrop, but the list starts at the bottom left
    // corner, paired with (u0, v1). In row 1 that texture corner lands on the top right (20, 0),
    // which is a half turn.
    const std::array<std::array<float, 16>, 4> expected{{
        {0, 10, u0, v1, 20, 10, u1, v1, 20, 0, u1, v0, 0, 0, u0, v0},
        {20, 0, u0, v1, 0, 0, u1, v1, 0, 10, u1, v0, 20, 10, u0, v0},
        {20, 10, u0, v1, 0, 10, u1, v1, 0, 0, u1, v0, 20, 0, u0, v0},
        {0, 0, u0, v1, 20, 0, u1, v1, 20, 10, u1, v0, 0, 10, u0, v0},
    }};
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(TSuperSprite::rectanglePoly(c, u0, v0, u1, v1, m), expected[static_cast<std::size_t>(m)])
            << "mirror " << m;
}

TEST_F(SuperSpriteTest, NormalAndSwitchTriggersDriveTheFrameAnimation) {
    struct Case {
        int type;
        int autoStart;
        std::string steps;   // t: trigger, u: unTrigger
        // Needs one character per step, as both strings are read with the same index.
        std::string running; // after each step: 1 running, 0 not
        int finalAutoStart;
    };
    // For the switch type each press toggles and each release does nothing: from a stopped start
    // "tutu" gives 1, 1, 0, 0, and from a running one 0, 0, 1, 1. For the normal type a repeated
    // press changes nothing. The none type ignores both calls. The autoStart setting keeps its
    // value in every row.
    const std::vector<Case> cases{
        {TSuperSprite::TRIGGER_NORMAL, 1, "ttu", "001", 1},   // paused while held, resumes on release
        {TSuperSprite::TRIGGER_NORMAL, 0, "ttu", "110", 0},   // runs while held, stops on release
        {TSuperSprite::TRIGGER_SWITCH, 0, "tutu", "1100", 0}, // first press starts it for good
        {TSuperSprite::TRIGGER_SWITCH, 1, "tutu", "0011", 1}, {TSuperSprite::TRIGGER_NONE, 1, "tu", "11", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " autoStart " + std::to_string(c.autoStart));
        const b2Vec2 at(300, 300);
        auto s = TSuperSprite::Create(nullptr, &at);
        // The skin has to be an animated one, as Init must produce an animation tween for the
        // steps below to inspect.
        s->superSpriteSkin.Set("Jumper");
        s->triggerType.Set(c.type);
        s->autoStart.Set(c.autoStart);
        ASSERT_EQ(s->Init(), 1);
        ASSERT_TRUE(s->superSpriteSkin.animationTween);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            if (c.steps[i] == 't')
                s->trigger();
            else
                s->unTrigger();
            const int state = s->superSpriteSkin.animationTween->GetStatut();
            // No tween update runs inside the loop, so a tween that was just started may still be
            // pending and has to count as running.
            const bool isRunning = state == TWEEN_START_PENDING || state == TWEEN_PLAYING;
            EXPECT_EQ(isRunning, c.running[i] == '1') << "after step " << i;
        }
        EXPECT_EQ(s->autoStart.Get(), c.finalAutoStart);
        s->Remove();
    }
}

TEST_F(SuperSpriteTest, ScrollTweensHoldTheirValueAndLoop) {
    // Time moves only through advance, which makes the tween values below predictable.
    platform::ManualClock clock(1000);
    // The non-zero size selects the rectangle mode; setting it back to zero further down turns the
    // sprite into a plain image.
    const b2Vec2 at(300, 300), size(64, 64);
    auto s = TSuperSprite::Create(nullptr, &at, &size);
    s->superSpriteSkin.Set("Crate");
    s->translationX.Set(2.0f);  // one frame width (32) every 2 s
    s->translationY.Set(-1.0f); // the other way, one frame height every second
    ASSERT_EQ(s->Init(), 1);
    ASSERT_EQ(s->mode(), TSuperSprite::Mode::Rectangle);
    // This first update lets the tweens begin at the current clock time, so that the next one sees
    // 500 ms elapsed.
    TTween::UpdateAll();
    clock.advance(500);
    TTween::UpdateAll();
    // 500 ms of a 2000 ms run over 32 gives 8; the vertical one is halfway through its 1000 ms run
    // from 32 to 0, which gives 16.
    EXPECT_NEAR(TSuperSprite::scrollValue(s->translationXTween), 8.0f, 0.5f);
    EXPECT_NEAR(TSuperSprite::scrollValue(s->translationYTween), 16.0f, 0.5f) << "from 32 down to 0";
    s->processUVPoly2();
    ASSERT_EQ(s->UVPoly.size(), 16u);
    // Index 2 is the u of the first corner, so the scroll value is the left edge of the texture
    // window.
    EXPECT_NEAR(s->UVPoly[2], TSuperSprite::scrollValue(s->translationXTween), 1e-4f);
    // A plain image does not scroll.
    s->size.Set(b2Vec2(0, 0));
    ASSERT_EQ(s->Init(), 1);
    EXPECT_EQ(s->mode(), TSuperSprite::Mode::Image);
    EXPECT_FALSE(s->translationXTween);
}

TEST_F(SuperSpriteTest, EachGroupReceivesItsSpritesInZOrderThenCreationOrder) {
    auto a = sprite(2, 5);
    auto b = sprite(2, 1);
    auto c = sprite(0, 0);
    auto d = sprite(2, 1);
    auto e = sprite(4, 0);
    auto hidden = sprite(1, 0);
    // The fourth argument is the alpha. The colour is set before the lists are built, since that
    // is when a fully transparent sprite is left out.
    hidden->color.Set(TColor::Create(255, 255, 255, 0.0f, 3));
    TSuperSprite::cullingBatchAll();
    EXPECT_EQ(TSuperSprite::groupList(0), (std::vector<TSuperSprite*>{c.get()}));
    EXPECT_TRUE(TSuperSprite::groupList(1).empty()) << "alpha 0 is never drawn";
    // b and d share z 1 and keep their creation order; a was created first but has z 5 and comes
    // last.
    EXPECT_EQ(TSuperSprite::groupList(2), (std::vector<TSuperSprite*>{b.get(), d.get(), a.get()}));
    EXPECT_TRUE(TSuperSprite::groupList(3).empty());
    EXPECT_EQ(TSuperSprite::groupList(4), (std::vector<TSuperSprite*>{e.get()}));
    TSuperSprite::clearDrawList();
    for (int g = 0; g < TSuperSprite::GROUPS; ++g)
        EXPECT_TRUE(TSuperSprite::groupList(g).empty());
    // A removed sprite leaves the lists at once.
    TSuperSprite::cullingBatchAll();
    // The test still owns b here, so it is Remove itself that takes the sprite out of the list,
    // not its destruction. The others keep their order.
    b->Remove();
    EXPECT_EQ(TSuperSprite::groupList(2), (std::vector<TSuperSprite*>{d.get(), a.get()}));
}

TEST_F(SuperSpriteTest, ASpriteWithDensityIsAFallingSolidBoxOtherwiseItTouchesNothing) {
    const b2Vec2 at(300, 100);
    auto s = TSuperSprite::Create(nullptr, &at);
    s->superSpriteSkin.Set("Crate");
    ASSERT_EQ(s->Init(), 1);
    EXPECT_TRUE(s->GetShape()->IsSensor());
    // A mask of 0 matches no category, so the sprite collides with nothing even apart from being a
    // sensor.
    EXPECT_EQ(s->GetShape()->GetFilterData().maskBits, 0);
    EXPECT_EQ(s->GetBody()->GetType(), b2_staticBody);
    s->density.Set(1.0f);
    // The new density counts only once Init has rebuilt the body.
    ASSERT_EQ(s->Init(), 1);
    EXPECT_FALSE(s->GetShape()->IsSensor());
    EXPECT_EQ(s->GetShape()->GetFilterData().maskBits, 0xFFFF);
    step(30);
    // Pixel y 100 is -100 / 12 = -8.33 m in the world, where y points up, so falling means going
    // below that value.
    EXPECT_LT(s->GetBody()->GetPosition().y, -100.0f / 12.0f) << "it fell";
}

} // namespace
