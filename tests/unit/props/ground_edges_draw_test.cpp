// Drawing terrain polygons through the drawing extension over a recording driver: the textured
// triangles in view with their texture coordinates, nothing out of view, the drawing transform
// put back, and the editor's outline with one handle per vertex.
#include "props/ground_edges.hpp"

#include "entities/entity_context.hpp"
#include "entities/assets/skin_catalogue_link.hpp"
#include "entities/assets/skin.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/gfx/image.hpp"
#include "shell/physics/cs.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/draw/view_state.hpp"
#include "unit/gfx/extension_fixture.hpp"

#include <gtest/gtest.h>

namespace {

// Draws a square terrain polygon and checks what reaches the recording driver: `ext` keeps the
// textured triangles, `fake` the plain lines and ovals. `SetUp` opens the screen, installs a skin
// catalogue that knows one skin, and sets the level size and view, all of which is global state
// that `TearDown` puts back. The tests empty the records before the draw they look at.
class GroundEdgesDraw : public gfxtest::ExtensionTest {
  protected:
    void SetUp() override {
        ExtensionTest::SetUp();
        open(1024, 768, 1024, 768, 0);
        dirt->name = "Dirt";
        dirt->frames = 2;
        dirt->width = dirt->Height = 32;
        dirt->image =
            std::make_shared<platform::Image>(std::vector<platform::Pixmap>(2, platform::Pixmap(32, 32)), 0);
        // The lookup gives null for names other than "Dirt", so the border strips find no skin. It
        // captures `this`, which is why `TearDown` has to replace the link before the fixture is
        // gone.
        setSkinCatalogueLink({[this](const std::string& name) -> std::shared_ptr<TSkin> {
                                  return equalsIgnoringCase(name, "Dirt") ? dirt : nullptr;
                              },
                              [](const TSkin& s) { return s.name; }, [](const TSkin& s) { return s.frames; },
                              [](const TSkin&) { return true; }, [](TSkin&) {}});
        layer.maxLevelW = 2048;
        layer.maxLevelH = 768;
        entityContext() = EntityContext();
        entityContext().mainLayer = &layer;
        ViewState::current() = ViewState();
        TCS::SetViewportCulling(0.0f, 0.0f, 1024.0f, 768.0f);
    }
    void TearDown() override {
        TB2Object::removeAll();
        // The draw lists hold raw pointers, so they are emptied before the removed entities are
        // released.
        TB2Object::clearDrawList();
        TB2Object::releaseRemoved();
        setSkinCatalogueLink({});
        entityContext() = EntityContext();
        ViewState::current() = ViewState();
        platform::setTransform(0.0f, 1.0f, 1.0f);
        ExtensionTest::TearDown();
    }

    // `Create` makes the first vertex from the corner and the other three are appended. `Init`
    // comes last because it builds the fill from the vertices, texture and opacity set before it.
    std::shared_ptr<TGroundEdges> square() {
        const b2Vec2 corner(100.0f, 100.0f);
        auto p = TGroundEdges::Create(nullptr, &corner);
        for (const b2Vec2& v : {b2Vec2(200, 100), b2Vec2(200, 200), b2Vec2(100, 200)})
            p->edgesList.push_back(std::make_shared<b2Vec2>(v));
        p->texture.Set("Dirt");
        p->opacity.Set(1.0f);
        p->Init();
        return p;
    }

    std::shared_ptr<TSkin> dirt = std::make_shared<TSkin>();
    TLayer layer;
};

TEST_F(GroundEdgesDraw, DrawsEachTriangleInViewWithItsTextureAndPutsTheTransformBack) {
    auto p = square();
    // A transform other than the default shows that `draw` restores the caller's values and does
    // not simply reset them.
    platform::setTransform(30.0f, 2.0f, 2.0f);
    ext.polyImages.clear();
    p->draw();
    ASSERT_EQ(ext.polyImages.size(), 2u)
        << "the two fill triangles; the strip skins are not in the catalogue";
    // Three corners of four floats each make 12.
    ASSERT_EQ(ext.polyVertices[0].size(), 12u);
    // x, y, u, v of each corner: the fill tiles by the level pixels at scale 1.
    for (std::size_t i = 0; i < 12; i += 4) {
        // With the view not scrolled, the corner at (200, 100) carries u 200 and v 100.
        EXPECT_FLOAT_EQ(ext.polyVertices[0][i + 2], ext.polyVertices[0][i]);
        EXPECT_FLOAT_EQ(ext.polyVertices[0][i + 3], ext.polyVertices[0][i + 1]);
    }
    EXPECT_FLOAT_EQ(platform::getRotation(), 30.0f);
    float sx = 0, sy = 0;
    platform::getScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 2.0f);

    // Scrolled far away, nothing is drawn.
    ViewState::current().scrollX = 3000;
    ext.polyImages.clear();
    p->draw();
    EXPECT_TRUE(ext.polyImages.empty());
}

TEST_F(GroundEdgesDraw, WithoutOpacityNothingTexturedIsDrawnAndTheEditorShowsTheOutline) {
    auto p = square();
    p->opacity.Set(0.0f);
    // `Init` has to run again for the new opacity to reach the fill built in `square`.
    p->Init();
    ext.polyImages.clear();
    fake.calls.clear();
    p->draw();
    EXPECT_TRUE(ext.polyImages.empty());
    EXPECT_TRUE(fake.named("DrawLine").empty());

    // The records need no clearing here, since the draw in play added neither triangles nor lines.
    entityContext().levelEditorActive = true;
    p->draw();
    EXPECT_EQ(fake.named("DrawOval").size(), 4u) << "one handle per vertex";
    EXPECT_EQ(fake.named("DrawLine").size(), 4u) << "closed: four sides";
    EXPECT_TRUE(ext.polyImages.empty());
}

} // namespace
