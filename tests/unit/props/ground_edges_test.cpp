// Terrain polygons through the real entities file and a real Box2D world: the file round trip
// with 3 decimals, the z-order sort with its stable cases, forefront, polygons of no or one
// vertex, the static two-sided body, the fill and strips, and the mended faults (non-finite or
// too many vertices from a file, a polygon outside the level left out of the file with a log
// line).
#include "entities/entity_factory.hpp"
#include "props/ground_edges.hpp"
#include "shell/app/entity_types.hpp"

#include "entities/entities_file.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_factory.hpp"
#include "entities/object_kind.hpp"
#include "shell/core/log.hpp"
#include "shell/draw/view_state.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/physics/ray_casting.hpp"
#include "shell/tiles/layer.hpp"
#include "support/temp_folder.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace {

// Another entity in the list, to see where terrain polygons move among the others.
class Marker : public TB2Object {
  public:
    // The label is set after `createEntity` returns, so `Init` does not see it yet. The marker
    // takes its place in the entity list at the point of this call.
    static std::shared_ptr<Marker> Create(const std::string& label) {
        auto marker = createEntity<Marker>(nullptr, [](Marker&) {});
        marker->name.Set(label);
        return marker;
    }
    void Remove() override { removeFromLevel(); }
    void Update() override {}
    int Init() override {
        nodeName = "Marker";
        return 1;
    }
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return nullptr; }
    // Writes nothing, so a marker leaves no element of its own in a saved file.
    void saveToXML(xmlNode*) override {}
};

// The root element is left open on purpose: `load` appends the body and the closing tag.
const char* const kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Entities>\n  <Gravity x=\"0.0\" "
                            "y=\"-96.0\"/>\n";

// Gives each test an empty level of 2048 x 768 pixels with a physics world of the same size. Tests
// load or create polygons, change properties or vertices, call `Init` to rebuild, and then look at
// the lists, the body or the saved file. Files and vertices use pixels with y down, bodies use
// metres with y up, at 12 pixels a metre: pixel (60, 120) is (5, -10) in the world.
class GroundEdgesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerEntityTypes(EntityFactory::instance());
        // Has to come before the layer is set, because `reset` replaces the whole entity context.
        reset();
        layer.maxLevelW = 2048;
        layer.maxLevelH = 768;
        entityContext().mainLayer = &layer;
        PhysicsWorld::setMain(&world);
        // The camera shows the level's top left 1024 x 768 pixels.
        ViewState::current() = ViewState();
        TCS::SetViewportCulling(0.0f, 0.0f, 1024.0f, 768.0f);
    }
    void TearDown() override {
        // Runs while the world is still the main one, since removing a polygon hands its body to
        // that world's destruction queue.
        reset();
        PhysicsWorld::setMain(nullptr);
        ViewState::current() = ViewState();
    }
    // Drops the entities, the draw lists and the context, but not the physics world or its other
    // bodies. The main layer goes with the context, so a test that loads again afterwards must set
    // it first.
    static void reset() {
        TB2Object::removeAll();
        TB2Object::clearDrawList();
        TB2Object::releaseRemoved();
        entityContext() = EntityContext();
    }

    // Loads an entities file holding `body` through the real reader and factory.
    void load(const std::string& body) {
        // Loading adds to the entities already in the level, which lets a test build up a list in
        // several calls. A failed assertion ends this helper but not the test that called it.
        const std::string path = folder.file("in.xml");
        writeTextFile(path, std::string(kHeader) + body + "</Entities>\n");
        ASSERT_EQ(EntitiesFile::loadEntities(layer, path), 1);
    }
    // The saved file with the indentation between elements taken out.
    std::string save() {
        // Turns ">\n    <" into "><", so a test can search for several elements in a row. Text
        // inside an element keeps its spaces. Each call overwrites out.xml, which some tests load
        // again.
        const std::string path = folder.file("out.xml");
        EXPECT_EQ(EntitiesFile::saveEntities(path), 1);
        return std::regex_replace(readTextFile(path), std::regex(">\\s+<"), "><");
    }
    // Keeps the order of the entity list, so the last element is the polygon listed last. The
    // pointers do not own the polygons and must not be used after a `reset`.
    static std::vector<TGroundEdges*> polygons() {
        std::vector<TGroundEdges*> result;
        for (TB2Object* entity : TB2Object::objects())
            if (auto* p = dynamic_cast<TGroundEdges*>(entity)) result.push_back(p);
        return result;
    }
    static std::vector<std::string> listedNames() {
        std::vector<std::string> names;
        for (TB2Object* entity : TB2Object::objects())
            names.push_back(entity->name.Get());
        return names;
    }
    // A polygon read from a file, so that its settings are in place at its first `Init`.
    std::shared_ptr<TGroundEdges> polygon(const std::string& label, int z,
                                          std::initializer_list<b2Vec2> vertices = {
                                              {10, 10}, {60, 10}, {60, 60}}) {
        // The label goes in unescaped, so it must not hold characters special to XML. Coordinates
        // are written with six decimals, e.g. 10 as "10.000000".
        std::string xml =
            "<GroundEdges><name>" + label + "</name><zOrdering>" + std::to_string(z) + "</zOrdering>";
        for (const b2Vec2& v : vertices)
            xml += "<E x=\"" + std::to_string(v.x) + "\" y=\"" + std::to_string(v.y) + "\"/>";
        load(xml + "</GroundEdges>\n");
        // Relies on a new polygon being added at the end of the terrain list, which is separate
        // from the z-sorted entity list. An empty list gives null.
        const auto& all = TGroundEdges::groundEdgesList();
        return all.empty() ? nullptr : std::static_pointer_cast<TGroundEdges>(all.back()->shared_from_this());
    }

    TempFolder folder;
    TLayer layer;
    PhysicsWorld world{2048.0f, 768.0f};
};

TEST_F(GroundEdgesTest, FileRoundTripWritesEveryVertexWithThreeDecimals) {
    // Mixes the forms a file may hold: both cases of the vertex element, whole and fractional
    // numbers, and a property after the vertices. The 12.0004 has more decimals than the writer
    // keeps and comes back as 12.000.
    load("  <GroundEdges>\n    <opacity>1.000</opacity>\n    <texture>Dirt</texture>\n"
         "    <E x=\"12\" y=\"40\"/>\n    <e x=\"96.5\" y=\"480.25\"/>\n    <E x=\"12.0004\" y=\"480\"/>\n"
         "    <zOrdering>7</zOrdering>\n  </GroundEdges>\n");
    ASSERT_EQ(polygons().size(), 1u);
    TGroundEdges& p = *polygons()[0];
    EXPECT_EQ(p.OType, OTYPE_GROUND_EDGES);
    ASSERT_EQ(p.edgesList.size(), 3u) << "\"E\" and \"e\" are both vertices";
    EXPECT_EQ(*p.edgesList[1], b2Vec2(96.5f, 480.25f));
    EXPECT_EQ(p.zOrdering.Get(), 7) << "properties may follow the vertices";

    const std::string first = save();
    EXPECT_NE(first.find("<GroundEdges><opacity>1.000</opacity><zOrdering>7</zOrdering>"
                         "<texture>Dirt</texture>"),
              std::string::npos)
        << "base properties first, then the terrain's own in declaration order\n"
        << first;
    EXPECT_NE(first.find("<E x=\"12.000\" y=\"40.000\"/><E x=\"96.500\" y=\"480.250\"/>"
                         "<E x=\"12.000\" y=\"480.000\"/></GroundEdges>"),
              std::string::npos)
        << first;
    EXPECT_EQ(first.find("x=\"0.0\" y=\"0.0\""), std::string::npos) << "no position is written";

    reset();
    entityContext().mainLayer = &layer;
    const std::string path = folder.file("out.xml");
    ASSERT_EQ(EntitiesFile::loadEntities(layer, path), 1);
    // Rounding happened in the first save, so a second pass has nothing left to change. `first` is
    // held in memory because this save overwrites the file just read.
    EXPECT_EQ(save(), first);
}

TEST_F(GroundEdgesTest, DefaultSaveLoadSaveGivesIdenticalFiles) {
    for (int vertices : {0, 1, 2, 5}) {
        SCOPED_TRACE(vertices);
        reset();
        entityContext().mainLayer = &layer;
        const b2Vec2 click(100.0f, 200.0f);
        // With a click the polygon starts with that one vertex, without one it starts empty. The
        // loop therefore begins at 1 and adds (130, 225.5), (160, 200) and so on, a zigzag around
        // the click's height.
        auto p = TGroundEdges::Create(nullptr, vertices > 0 ? &click : nullptr);
        ASSERT_TRUE(p);
        for (int i = 1; i < vertices; ++i)
            p->edgesList.push_back(std::make_shared<b2Vec2>(100.0f + 30.0f * i, 200.0f + (i % 2) * 25.5f));
        p->Init();
        const std::string first = save();
        reset();
        entityContext().mainLayer = &layer;
        ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("out.xml")), 1);
        ASSERT_EQ(polygons().size(), 1u);
        // The empty polygon has to survive the trip too: it comes back as an entity with no
        // vertices.
        EXPECT_EQ(polygons()[0]->edgesList.size(), static_cast<std::size_t>(vertices));
        EXPECT_EQ(save(), first);
    }
}

TEST_F(GroundEdgesTest, TheTerrainDefaultsOfTheBasePropertiesAreNotWritten) {
    // The empty name and z 0 in this file equal the defaults, so the saved element goes straight
    // to its first vertex.
    polygon("", 0);
    const std::string text = save();
    EXPECT_NE(text.find("<GroundEdges><E "), std::string::npos) << text;
    TGroundEdges& p = *polygons()[0];
    // These values stand for whatever a file leaves out. Changing one changes how files without
    // that property load, so they are pinned here one by one.
    EXPECT_EQ(p.opacity.Get(), 0.0f);
    EXPECT_EQ(p.friction.Get(), 0.5f);
    EXPECT_EQ(p.ungrippable.Get(), 1);
    EXPECT_EQ(p.fixedRotation.Get(), 1);
    EXPECT_EQ(p.XBuoyancyAtom.Get(), 0);
    EXPECT_EQ(p.surfaceDamping.Get(), -1.0f);
    EXPECT_EQ(p.texture.skinName(), "Grid");
    EXPECT_EQ(p.borderTexture.skinName(), "Border Center");
    EXPECT_EQ(p.outerBorderTexture.skinName(), "Grass Center");
}

TEST_F(GroundEdgesTest, PolygonsOfNoOrOneVertexStayAndReachNoChainToTheWorld) {
    // The empty polygon comes from a file and the single vertex from a click, which covers both
    // ways a polygon is made. Opacity and border heights are set, so missing triangles are due to
    // the vertex count and not to the look.
    load("  <GroundEdges><borderHeight>8</borderHeight><opacity>1</opacity></GroundEdges>\n");
    const b2Vec2 click(50.0f, 60.0f);
    auto single = TGroundEdges::Create(nullptr, &click);
    ASSERT_TRUE(single);
    single->borderHeight.Set(8.0f);
    single->outerBorderHeight.Set(8.0f);
    single->opacity.Set(1.0f);
    single->Init();
    ASSERT_EQ(polygons().size(), 2u);
    for (TGroundEdges* p : polygons()) {
        EXPECT_FALSE(p->TrisList) << "no fill below three vertices";
        EXPECT_EQ(p->borderDrawFlag, 0) << "no strip below two";
        EXPECT_TRUE(p->borderTrisList.empty());
        EXPECT_TRUE(p->outerBorderTrisList.empty());
        EXPECT_EQ(p->GetShape(), nullptr);
        // A body is allowed here, but it must not carry a fixture.
        if (p->body) {
            EXPECT_EQ(p->body->GetFixtureList(), nullptr);
        }
    }
    // The box grows by the outer border around the single vertex.
    EXPECT_EQ(single->minXY, b2Vec2(42.0f, 52.0f));
    // A border of 8 around (50, 60) spans 42 to 58 across and 52 to 68 down.
    EXPECT_EQ(single->maxXY, b2Vec2(58.0f, 68.0f));
    // In the editor the single vertex is drawn, so it is queued.
    entityContext().levelEditorActive = true;
    TB2Object::cullingBatchAll();
    // Culling and body destruction both run with the degenerate polygons present, before the save
    // shows that they are still in the level.
    world.destructionQueue().validateBodies();
    const std::string text = save();
    EXPECT_NE(
        text.find("<GroundEdges><opacity>1.000</opacity><borderHeight>8.000</borderHeight></GroundEdges>"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("<E x=\"50.000\" y=\"60.000\"/>"), std::string::npos) << text;
}

TEST_F(GroundEdgesTest, TheBodyIsAStaticLoopOfTwoSidedTerrainEdgesWhateverTheDensity) {
    load("  <GroundEdges><density>5</density><friction>0.8</friction>"
         "<E x=\"0\" y=\"0\"/><E x=\"120\" y=\"0\"/><E x=\"120\" y=\"60\"/><E x=\"0\" "
         "y=\"60\"/></GroundEdges>\n");
    TGroundEdges& p = *polygons()[0];
    ASSERT_NE(p.body, nullptr);
    EXPECT_EQ(p.body->GetType(), b2_staticBody);
    int edges = 0;
    // Each side is a fixture of its own, so counting fixtures counts sides.
    for (b2Fixture* f = p.body->GetFixtureList(); f; f = f->GetNext()) {
        ++edges;
        ASSERT_EQ(f->GetType(), b2Shape::e_edge);
        const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
        // A one-sided Box2D edge lets bodies through from behind, and then the test from below
        // further down would fail.
        EXPECT_FALSE(edge->m_oneSided);
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x80);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.8f);
    }
    EXPECT_EQ(edges, 4) << "closed: four sides";
    EXPECT_NE(p.GetShape(), nullptr);
    EXPECT_NE(save().find("<density>5.000</density>"), std::string::npos) << "the file's value is kept";

    // Open, the last side is missing; a rebuild hands the old body to deferred destruction.
    b2Body* old = p.body;
    p.closePolygon.Set(0);
    p.Init();
    // The old body is queued and not destroyed at once, so `old` may still be compared here. It
    // becomes invalid with `validateBodies` below.
    EXPECT_TRUE(world.destructionQueue().isBodyQueued(old));
    int open = 0;
    for (b2Fixture* f = p.body->GetFixtureList(); f; f = f->GetNext())
        ++open;
    EXPECT_EQ(open, 3);
    // Destroys the old closed loop, so the boxes that follow meet the rebuilt body alone. The side
    // now missing is the left one, from the last vertex to the first; top and bottom are still
    // there.
    world.destructionQueue().validateBodies();

    // A ball dropped on it from above lands and stays on top; one under it stays under it:
    // the edges collide from both sides.
    for (float startY : {2.0f, -8.0f}) {
        // At x = 5 m the box is in the middle of the 10 m wide polygon. With a half height of 0.5
        // it should rest near y = 0.5 on the top, or be held near y = -5.5 below the bottom at -5;
        // the limits of 0.4 and -5.4 leave a little slack.
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(5.0f, startY);
        b2Body* ball = world.world().CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        ball->CreateFixture(&box, 1.0f);
        // Pushed towards the polygon, which spans y = -5 .. 0 m.
        const float push = startY > 0.0f ? -10.0f : 10.0f;
        for (int i = 0; i < 120; ++i) {
            // The force is scaled by the mass, which makes `push` an acceleration.
            ball->ApplyForceToCenter(b2Vec2(0.0f, push * ball->GetMass()), true);
            world.world().Step(1.0f / 60.0f, 8, 3);
        }
        if (startY > 0.0f)
            EXPECT_GT(ball->GetPosition().y, 0.4f) << "resting on the top edge";
        else
            EXPECT_LT(ball->GetPosition().y, -5.4f) << "held under the bottom edge";
        world.world().DestroyBody(ball);
    }
}

TEST_F(GroundEdgesTest, ZOrderingSortsPolygonsThatMeetAndLeavesTheRestInPlace) {
    // Two polygons next to each other are compared directly, so the later one with the lower value
    // moves to the front.
    polygon("p5", 5);
    polygon("p2", 2);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"p2", "p5"}));

    reset();
    entityContext().mainLayer = &layer;
    PhysicsWorld::setMain(&world);
    // (polygon 5, X, Y, polygon 2): the two never meet in a merge, so nothing moves.
    auto p5 = polygon("p5", 5);
    // Markers compare as equal to everything, so the order is not transitive: p5 is greater than
    // p2, yet both equal X and Y. What moves therefore depends on which entities the merge
    // compares, not on the values alone.
    Marker::Create("X");
    Marker::Create("Y");
    auto p2 = polygon("p2", 2);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"p5", "X", "Y", "p2"}));
    // Starting the sort again from the other polygon gives the same result.
    p5->Init();
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"p5", "X", "Y", "p2"}));

    // Equal values keep their order; a greater one behind a smaller stays behind it.
    reset();
    entityContext().mainLayer = &layer;
    // The two equal values check stability: c passes both, while a stays ahead of b.
    polygon("a", 3);
    polygon("b", 3);
    polygon("c", 1);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"c", "a", "b"}));
    Marker::Create("X");
    polygon("d", 0);
    // The last merge takes d before c, the head it meets first; X stays behind the polygons
    // it never met.
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"d", "c", "a", "b", "X"}));
}

// The result is 1 when both are polygons and the first has the greater z. Smaller, equal and not
// comparable all give 0, which is enough for a stable merge that takes the right-hand entity just
// on a 1.
TEST_F(GroundEdgesTest, ComparingWithOtherEntitiesGivesEqual) {
    auto high = polygon("high", 9);
    auto low = polygon("low", 1);
    auto marker = Marker::Create("X");
    EXPECT_EQ(TGroundEdges::zOrderCompare(*high, *low), 1);
    EXPECT_EQ(TGroundEdges::zOrderCompare(*low, *high), 0);
    EXPECT_EQ(TGroundEdges::zOrderCompare(*high, *high), 0);
    EXPECT_EQ(TGroundEdges::zOrderCompare(*high, *marker), 0);
    EXPECT_EQ(TGroundEdges::zOrderCompare(*marker, *low), 0);
}

TEST_F(GroundEdgesTest, ForefrontGoesLastAndIsDrawnAfterTheOthers) {
    auto front = polygon("front", 0);
    front->opacity.Set(1.0f);
    front->forefront.Set(1);
    Marker::Create("X");
    auto back = polygon("back", 0);
    back->opacity.Set(1.0f);
    back->Init();
    // `forefront` was set after loading and takes effect with this `Init`. Both polygons have z 0,
    // so it is the flag that puts "front" last.
    front->Init();
    EXPECT_EQ(listedNames().back(), "front");

    // The camera sees the whole level.
    TB2Object::cullingBatchAll();
    // The pass is chosen by `forefront`. The marker appears in neither list because its
    // `cullingBatch` does nothing.
    const auto& after = TB2Object::drawListOf(DrawPass::After);
    const auto& normal = TB2Object::drawListOf(DrawPass::Normal);
    EXPECT_EQ(after, (std::vector<TB2Object*>{front.get()}));
    EXPECT_EQ(normal, (std::vector<TB2Object*>{back.get()}));
    TB2Object::clearDrawList();

    // Invisible in play: no opacity, no outline.
    back->opacity.Set(0.0f);
    back->Init();
    TB2Object::cullingBatchAll();
    EXPECT_TRUE(TB2Object::drawListOf(DrawPass::Normal).empty());
    TB2Object::clearDrawList();
    // This switch works without another `Init`: the polygon is queued for its outline although its
    // opacity is still 0.
    back->drawVertice.Set(1);
    TB2Object::cullingBatchAll();
    EXPECT_EQ(TB2Object::drawListOf(DrawPass::Normal).size(), 1u);
}

TEST_F(GroundEdgesTest, FillAndStripsAreBuiltOnlyWithATexturedLook) {
    auto p = polygon("square", 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    p->borderHeight.Set(10.0f);
    p->outerBorderHeight.Set(6.0f);
    p->Init();
    // The flag says that a strip is wanted and possible, and it is set even while opacity 0 keeps
    // the triangles from being built. The box does not grow in that state either.
    EXPECT_EQ(p->borderDrawFlag, 1);
    EXPECT_FALSE(p->TrisList) << "opacity 0: nothing is built";
    EXPECT_TRUE(p->borderTrisList.empty());
    EXPECT_EQ(p->minXY, b2Vec2(100, 100));

    p->opacity.Set(1.0f);
    p->Init();
    ASSERT_TRUE(p->TrisList);
    // A polygon of n vertices fills with n - 2 triangles, here 4 - 2.
    EXPECT_EQ(p->TrisList->size(), 2u);
    // Four sides of two triangles make 8, and one wedge at each of the four corners brings the
    // outside strip to 12. The inside strip needs no wedges and stays at 8.
    EXPECT_EQ(p->borderTrisList.size(), 12u) << "outside: four segments and four wedges";
    EXPECT_EQ(p->outerBorderTrisList.size(), 8u) << "inside: mitred";
    EXPECT_EQ(p->minXY, b2Vec2(94, 94)) << "the box grows by the outer border";
    EXPECT_EQ(p->maxXY, b2Vec2(206, 206));
    // The fill shares the polygon's vertex objects; the inner strip lies 6 pixels inside.
    EXPECT_EQ((*p->TrisList)[0]->p1.get(), p->edgesList[3].get());
    // The corner (100, 100) moves in by the outer border's 6 on both axes.
    EXPECT_NEAR(p->outerBorderTrisList[0]->p1->x, 106.0f, 1e-3f);
    EXPECT_NEAR(p->outerBorderTrisList[0]->p1->y, 106.0f, 1e-3f);
    for (const auto& t : *p->TrisList)
        EXPECT_EQ(t->UVPoly.size(), 12u);
    // The fill is tiled by the vertex positions.
    p->UTex.Set(2.0f);
    p->shiftX.Set(8.0f);
    p->Init();
    const auto& first = *(*p->TrisList)[0];
    // Index 2 is the u of the first corner. That corner is the vertex at x 100, so u is 100 * 2 -
    // 8 = 192. The list is fetched after `Init`, which rebuilds the triangles.
    EXPECT_FLOAT_EQ(first.UVPoly[2], first.p1->x * 2.0f - 8.0f);
}

TEST_F(GroundEdgesTest, DraggingMovesOnlyTheSelectedVertexInPlace) {
    auto p = polygon("drag", 0);
    p->opacity.Set(1.0f);
    p->Init();
    // Copies the list of triangles but not their vertices, so it can show whether a drag reaches
    // the fill without a rebuild.
    const auto fill = *p->TrisList;
    p->moveObject(b2Vec2(1.0f, -2.0f));
    EXPECT_EQ(*p->edgesList[0], b2Vec2(10, 10)) << "nothing selected: nothing moves";
    // A vertex is selected by sharing its object, not by its index.
    p->selectedEdge = p->edgesList[1];
    p->moveObject(b2Vec2(10.0f, -4.0f));
    // `moveObject` takes a world position in metres, not an offset: (10, -4) becomes pixel (120,
    // 48) wherever the vertex was before.
    EXPECT_EQ(*p->edgesList[1], b2Vec2(120.0f, 48.0f));
    bool cornerMoved = false;
    for (const auto& t : fill)
        for (const TriPoint* c : {&t->p1, &t->p2, &t->p3})
            cornerMoved = cornerMoved || (**c == b2Vec2(120.0f, 48.0f));
    EXPECT_TRUE(cornerMoved) << "the fill's corners are the vertices themselves";
}

TEST_F(GroundEdgesTest, NonFiniteVerticesFromAFileAreRefused) {
    load("  <GroundEdges><E x=\"0\" y=\"0\"/><E x=\"nan\" y=\"5\"/><E x=\"1e999\" y=\"5\"/>"
         "<E x=\"40\" y=\"-1e999\"/><E x=\"40\" y=\"0\"/><E x=\"40\" y=\"40\"/></GroundEdges>\n");
    TGroundEdges& p = *polygons()[0];
    // "nan" and numbers beyond the float range are no number by the float rule and read as 0:
    // no vertex reaches the polygon as a non-finite value.
    ASSERT_EQ(p.edgesList.size(), 6u);
    for (const TriPoint& v : p.edgesList)
        EXPECT_TRUE(std::isfinite(v->x) && std::isfinite(v->y));
    // Just the unreadable coordinate turns into 0. The vertex stays in its place with its other
    // coordinate, so all six are still there.
    EXPECT_EQ(*p.edgesList[1], b2Vec2(0, 5));
    EXPECT_EQ(*p.edgesList[2], b2Vec2(0, 5));
    EXPECT_EQ(*p.edgesList[3], b2Vec2(40, 0));
}

TEST_F(GroundEdgesTest, AFileCannotTakeMoreVerticesThanTheProxyBudgetLeft) {
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    // Every box fixture takes one broad-phase proxy, so the loop stops with exactly five left. The
    // bodies are static by default and do not move.
    while (world.world().GetProxyCount() < TB2Object::GROUND_PROXY_LIMIT - 5) {
        b2BodyDef def;
        def.position.Set(static_cast<float>(world.world().GetProxyCount() % 100) + 10.0f, -10.0f);
        world.world().CreateBody(&def)->CreateFixture(&box, 0.0f);
    }
    std::string many = "  <GroundEdges>";
    for (int i = 0; i < 100000; ++i)
        many += "<E x=\"" + std::to_string(i % 2000) + "\" y=\"" + std::to_string(i % 2 ? 300 : 310) + "\"/>";
    load(many + "</GroundEdges>\n");
    ASSERT_EQ(polygons().size(), 1u);
    // Each side costs one proxy and a closed polygon has as many sides as vertices, so five
    // vertices use up the budget. The rest are dropped, but the polygon itself is kept.
    EXPECT_EQ(polygons()[0]->edgesList.size(), 5u);
    EXPECT_LE(world.world().GetProxyCount(), TB2Object::GROUND_PROXY_LIMIT);
    // The budget is spent: the next polygon is refused as a whole.
    load("  <GroundEdges><E x=\"1\" y=\"1\"/><E x=\"9\" y=\"1\"/></GroundEdges>\n");
    EXPECT_EQ(polygons().size(), 1u);
}

TEST_F(GroundEdgesTest, APolygonOutsideTheLevelIsLeftOutOfTheFileWithALogLine) {
    const std::string logPath = folder.file("log.txt");
    openLog(logPath);
    // The second vertex lies 52 pixels beyond the level's width of 2048. One vertex outside is
    // enough to leave out the whole polygon.
    auto p = polygon("edge", 0, {{10, 10}, {2100, 10}, {60, 60}});
    std::string text = save();
    EXPECT_EQ(text.find("GroundEdges"), std::string::npos) << "beyond the right edge: not saved";
    EXPECT_EQ(TB2Object::Count(), 1) << "it stays in the running level";
    // Closed before reading, so that the line is certain to be in the file.
    closeLog();
    const std::string log = readTextFile(logPath);
    EXPECT_NE(log.find("GroundEdges 'edge' not saved"), std::string::npos) << log;

    // Back inside (on the border counts as inside), it is saved again.
    *p->edgesList[1] = b2Vec2(2048.0f, 0.0f);
    // No `Init` comes between moving the vertex and saving, so the level check has to use the
    // vertices as they are at the time of the save.
    text = save();
    EXPECT_NE(text.find("<E x=\"2048.000\" y=\"0.000\"/>"), std::string::npos) << text;
}

TEST_F(GroundEdgesTest, CreationStopsAtTheTerrainProxyLimit) {
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    // Fills the world right up to the limit. Unlike a long vertex list from a file, which is cut
    // short, a polygon with no proxy left is not created at all.
    while (world.world().GetProxyCount() < TB2Object::GROUND_PROXY_LIMIT) {
        b2BodyDef def;
        def.position.Set(static_cast<float>(world.world().GetProxyCount() % 100) + 10.0f, -10.0f);
        world.world().CreateBody(&def)->CreateFixture(&box, 0.0f);
    }
    const b2Vec2 click(5.0f, 5.0f);
    EXPECT_FALSE(TGroundEdges::Create(nullptr, &click));
    // A refused creation must leave no half-made entity behind in either list.
    EXPECT_EQ(TB2Object::Count(), 0);
    EXPECT_TRUE(TGroundEdges::groundEdgesList().empty());
}

TEST_F(GroundEdgesTest, RemovingLeavesBothListsAndQueuesTheBody) {
    auto p = polygon("gone", 0);
    // Taken before `Remove`, to look the body up in the queue afterwards. `p` still owns the
    // polygon, so its emptied vertex list can be read as well.
    b2Body* body = p->body;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(TGroundEdges::groundEdgesList().size(), 1u);
    p->Remove();
    EXPECT_EQ(TB2Object::Count(), 0);
    EXPECT_TRUE(TGroundEdges::groundEdgesList().empty());
    EXPECT_TRUE(p->edgesList.empty());
    EXPECT_TRUE(world.destructionQueue().isBodyQueued(body));
    world.destructionQueue().validateBodies();
}

TEST_F(GroundEdgesTest, IsRegisteredUnderItsElementName) {
    // The lookup ignores case, while the entry keeps the spelling used when writing files.
    const EntityFactory::Entry* entry = EntityFactory::instance().find("groundedges");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->elementName, "GroundEdges");
    EXPECT_EQ(entry->kind, OTYPE_GROUND_EDGES);
}

TEST_F(GroundEdgesTest, CreatureRaysSeeGroundFromEitherSideWhateverItsDanger) {
    load("  <GroundEdges><dangerLevel>3</dangerLevel>"
         "<E x=\"0\" y=\"120\"/><E x=\"240\" y=\"120\"/><E x=\"240\" y=\"240\"/><E x=\"0\" y=\"240\"/>"
         "</GroundEdges>\n");
    TRayCasting ray;
    // `lambda` is the fraction of the ray at the hit. This ray is 28 m long and meets the top
    // after 8 m, about 0.286; the bottom edge, 18 m along, must not win.
    ray.Process(b2Vec2(5.0f, -2.0f), b2Vec2(5.0f, -30.0f), 0); // down onto the top (y = -10 m)
    ASSERT_NE(ray.shape, nullptr);
    EXPECT_EQ(ray.getNature(), 2) << "terrain, not danger";
    EXPECT_NEAR(ray.lambda, 8.0f / 28.0f, 1e-3f);
    // From -40 up to -12 the bottom edge at -20 is met after 20 of 28 m, about 0.714. The same
    // object is used again, so `Process` has to replace the earlier result.
    ray.Process(b2Vec2(5.0f, -40.0f), b2Vec2(5.0f, -12.0f), 0); // up onto the bottom (y = -20 m)
    ASSERT_NE(ray.shape, nullptr);
    EXPECT_NEAR(ray.lambda, 20.0f / 28.0f, 1e-3f);
}

} // namespace

// Geometry the physics cannot take, each case alone and all together in one level: every such
// polygon is reported and gets no body, a sound polygon beside it keeps its own, and the world
// steps with a ball falling onto the ground.
TEST_F(GroundEdgesTest, DegeneratePolygonsAreReportedAndLeftOutOfTheWorld) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // `closed` decides whether the last vertex is joined to the first. It matters for short lists
    // and for the repeated vertex, which leaves a side of length zero inside an open chain.
    struct Case {
        const char* what;
        std::vector<b2Vec2> vertices;
        bool closed;
    };
    // The cases fall into three groups: too few distinct points, points that enclose no area, and
    // coordinates that are not finite or lie too far outside. The last one is 150 pixels past the
    // right edge.
    const std::vector<Case> cases = {
        {"no vertex", {}, true},
        {"one vertex", {{100, 100}}, true},
        {"open with one vertex", {{100, 100}}, false},
        {"repeated vertices", {{100, 100}, {100, 100}, {100, 100}}, true},
        {"a vertex repeated in a chain", {{100, 100}, {200, 100}, {200, 100}, {200, 200}}, false},
        {"collinear vertices", {{0, 500}, {100, 500}, {200, 500}}, true},
        {"not a number", {{100, 100}, {nan, 200}, {300, 300}}, true},
        {"infinite", {{100, 100}, {inf, 200}, {300, 300}}, true},
        {"1e30", {{100, 100}, {1e30f, 200}, {300, 300}}, true},
        {"far beyond the margin", {{100, 100}, {2048 + 150, 200}, {300, 300}}, true},
    };
    const auto build = [&](const Case& c) {
        std::string xml = "  <GroundEdges><closePolygon>" + std::string(c.closed ? "1" : "0") + "</closePolygon>";
        // The file just fixes the number of vertices; their values are overwritten below. Opacity
        // and border height are set so that a sound polygon would get a fill and a strip here.
        for (std::size_t i = 0; i < c.vertices.size(); ++i)
            xml += "<E x=\"0\" y=\"0\"/>";
        load(xml + "<opacity>1</opacity><borderHeight>8</borderHeight></GroundEdges>\n");
        // Set in place, as the editor does: a file cannot carry values that are not numbers.
        TGroundEdges& p = *polygons().back();
        for (std::size_t i = 0; i < c.vertices.size(); ++i)
            *p.edgesList[i] = c.vertices[i];
        p.Init();
        return &p;
    };
    const auto stepWithABall = [&] {
        auto sound = polygon("ground", 0, {{0, 700}, {2048, 700}, {2048, 760}, {0, 760}});
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // The ball starts at y = -50 m, above a ground whose top is at -700 / 12, about -58.3 m.
        // With a radius of 0.5 its centre should come to rest near -57.8.
        def.position.Set(50.0f, -600.0f / 12.0f);
        def.bullet = true;
        b2Body* ball = world.world().CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        ball->CreateFixture(&circle, 1.0f);
        // Four seconds leave time to spare: from the push of 40 m/s² alone the fall of under 8 m
        // takes about 0.6 s.
        for (int i = 0; i < 240; ++i) {
            ball->ApplyForceToCenter(b2Vec2(0.0f, -40.0f * ball->GetMass()), true);
            world.step(1.0f / 60.0f, 8, 3);
        }
        EXPECT_NE(sound->GetShape(), nullptr);
        // Resting on the sound ground (y = -700 px), not fallen through it.
        EXPECT_NEAR(ball->GetPosition().y, -700.0f / 12.0f + 0.5f, 0.1f);
        // The ball is not an entity, so `reset` would not remove it and it would still be there in
        // the next case.
        world.world().DestroyBody(ball);
    };
    const std::string logPath = folder.file("log.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        entityContext().mainLayer = &layer;
        // Opened before the polygon is built and closed before the text is read, so the report is
        // complete in the file.
        openLog(logPath);
        TGroundEdges* p = build(c);
        closeLog();
        EXPECT_EQ(p->body, nullptr);
        EXPECT_EQ(p->GetShape(), nullptr);
        // The visible parts are left out together with the body, although the look set in `build`
        // asks for both.
        EXPECT_FALSE(p->TrisList);
        EXPECT_EQ(p->borderDrawFlag, 0);
        // The message carries the number of vertices, so it is checked against the case at hand.
        EXPECT_NE(readTextFile(logPath).find("Ground polygon of " + std::to_string(c.vertices.size()) +
                                             " vertices left out"),
                  std::string::npos);
        stepWithABall();
    }
    SCOPED_TRACE("all together");
    reset();
    entityContext().mainLayer = &layer;
    std::vector<TGroundEdges*> all;
    for (const Case& c : cases)
        all.push_back(build(c));
    // Checked after the last polygon is built, so the later loads and sorts are shown not to give
    // an earlier one a body. Nothing is removed in between, which keeps the pointers valid.
    for (TGroundEdges* p : all)
        EXPECT_EQ(p->body, nullptr);
    stepWithABall();
}
