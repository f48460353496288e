/*
 * Turns a list of vertices into static terrain: a physics chain, a textured fill and up to two
 * border strips along the edges. Create reads the vertices from XML or starts with one point, then
 * Init derives everything else from them. The vertices are the source of truth, so the body,
 * triangles and bounds are stale after a vertex moves until Init runs again. Each frame,
 * cullingBatch queues the polygon and draw paints the triangles, then the editor's or the
 * polygon's own outline. Saving writes the vertices back, not the derived geometry.
 */
#include "props/ground_edges.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/assets/skin.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/reflect/text_convert.hpp"
#include "props/border_strip.hpp"
#include "props/triangulate.hpp"
#include "shell/draw/color.hpp"
#include "shell/physics/cs.hpp"
#include "shell/draw/extended2d_driver.hpp"
#include "shell/physics/geometry.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/core/log.hpp"
#include "shell/physics/chain_check.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/core/xml_document.hpp"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr std::uint16_t kTerrainCategory = 0x80;
constexpr float kHandleSize = 16.0f;

// The list holds plain pointers and owns nothing, so a polygon has to leave it before its memory
// goes. As a function-local static it is built at first use, whatever the start-up order of other
// statics.
std::vector<TGroundEdges*>& typeList() {
    static std::vector<TGroundEdges*> list;
    return list;
}

std::string title(const char* key) {
    return localisedText(key);
}

std::string subTitle(const char* key) {
    return "    -" + localisedText(key);
}

// True when the point lies outside the level: the main layer's size when one is loaded, else
// the size the last camera placement shared.
bool outsideLevel(const b2Vec2& v) {
    // Points exactly on the border count as inside: with a level 1000 wide, x = 1000 is accepted
    // and x = 1000.5 is not.
    if (const TLayer* layer = entityContext().mainLayer)
        return v.x < 0.0f || v.x > static_cast<float>(layer->maxLevelW) || v.y < 0.0f ||
               v.y > static_cast<float>(layer->maxLevelH);
    return isOutsideMainLayer(v);
}

// Restarts a skin's frame animation over all its frames, looping in `durationMs`.
void loopAnimation(T_Skin& skin, int durationMs) {
    skin.setAnimationTween(durationMs, 0, -1, 2, 0, 0, 1, 0);
}

// The skin's own height wins when it is positive; otherwise the image's height is used. A missing
// skin or image gives 0.
float frameHeightOf(T_Skin& skin) {
    const std::shared_ptr<TSkin> s = skin.Get();
    if (!s) return 0.0f;
    if (s->Height > 0) return static_cast<float>(s->Height);
    return s->image ? static_cast<float>(s->image->height()) : 0.0f;
}

// One walk object is handed to the triangles in list order, so the strip is textured as one run
// and not triangle by triangle. The order in which the list was built therefore matters.
void textureStrip(TriList& list, T_Skin& skin, float shiftX, float stretch, bool top) {
    const float height = frameHeightOf(skin);
    StripTexturing walk;
    for (const auto& t : list)
        t->processUVAsHorizontalStrip(walk, height, shiftX, stretch, top);
}

// Draws the triangles in view with the skin's current frame.
void drawTriangles(const TriList& list, T_Skin& skin) {
    const std::shared_ptr<TSkin> s = skin.Get();
    if (!s || !s->image || list.empty()) return;
    platform::Image* image = s->image.get();
    const int frame = skin.getCurrentFrame();
    // A frame number past the end of the image draws nothing; with 4 frames, 3 is the last one
    // drawn.
    if (frame >= image->frameCount()) return;
    std::array<float, 12> quads{};
    for (const auto& t : list) {
        // Each triangle is tested by itself, because a large polygon can be in view while most of
        // its triangles are not.
        if (!TCS::frustrumCullingTriangle(*t->p1, *t->p2, *t->p3)) continue;
        if (t->drawingQuads(quads)) drawImagePolygon(quads, image, frame);
    }
}

} // namespace

TGroundEdges::TGroundEdges()
    : closePolygon(this, 1, 0, 1, "closePolygon", title("closePolygon")),
      forefront(this, 0, 0, 1, "forefront", title("forefront")),
      zOrdering(this, 0, 0, 1000, "zOrdering", title("zOrdering")),
      surfaceDamping(this, -1.0f, -1.0f, 10.0f, "surfaceDamping", title("surfaceDamping")),
      texture(this, "Grid", "texture", title("texture")),
      UTex(this, 1.0f, -64.0f, 64.0f, "UTex", title("uTex")),
      VTex(this, 1.0f, -64.0f, 64.0f, "VTex", title("vTex")),
      shiftX(this, 0.0f, -2048.0f, 2048.0f, "shiftX", title("shiftX")),
      shiftY(this, 0.0f, -2048.0f, 2048.0f, "shiftY", title("shiftY")),
      drawVertice(this, 0, 0, 1, "drawVertice", title("drawVertice")),
      verticeSize(this, 2.0f, 0.1f, 10.0f, "verticeSize", title("verticeSize")),
      verticeColor(this, 32, 32, 32, 1.0f, 3, "color"),
      borderTexture(this, "Border Center", "borderTexture", title("borderTexture")),
      borderHeight(this, 0.0f, 0.0f, 64.0f, "borderHeight", subTitle("borderHeight")),
      borderStretch(this, 1.0f, 0.0f, 128.0f, "borderStretch", subTitle("borderStretch")),
      borderShiftX(this, 0.0f, -2048.0f, 2048.0f, "borderShiftX", subTitle("borderShiftX")),
      borderMinimum(this, 0, 0, 1024, "borderMinimum", subTitle("borderMinimum")),
      borderMaximum(this, 0, 0, 1024, "borderMaximum", subTitle("borderMaximum")),
      outerBorderTexture(this, "Grass Center", "outerBorderTexture", title("outerBorderTexture")),
      outerBorderHeight(this, 0.0f, 0.0f, 64.0f, "outerBorderHeight", subTitle("borderHeight")),
      outerBorderStretch(this, 1.0f, 0.0f, 128.0f, "outerBorderStretch", subTitle("borderStretch")),
      outerBorderShiftX(this, 0.0f, -2048.0f, 2048.0f, "outerBorderShiftX", subTitle("borderShiftX")),
      outerBorderMinimum(this, 0, 0, 256, "outerBorderMinimum", subTitle("borderMinimum")),
      outerBorderMaximum(this, 0, 0, 256, "outerBorderMaximum", subTitle("borderMaximum")) {
    // The terrain's own defaults of the base properties (saved only when they differ).
    opacity.Init(0.0f, 0.0f, 0.0f);
    fixedRotation.Init(1, 0, 0);
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(0.5f, 0.0f, 0.0f);
    restitution.Init(0.0f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(0, 0, 0);
    YBuoyancyAtom.Init(0, 0, 0);
    ungrippable.Init(1, 0, 0);
}

// Covers a polygon that is destroyed without Remove having run, which would otherwise leave a
// dangling pointer in the type list.
TGroundEdges::~TGroundEdges() {
    leaveTypeList();
}

// Erasing an absent pointer does nothing, so Remove and the destructor may both call this.
void TGroundEdges::leaveTypeList() {
    std::erase(typeList(), this);
}

const std::vector<TGroundEdges*>& TGroundEdges::groundEdgesList() {
    return typeList();
}

// Returns null when the physics world has no proxies left or when Init returns 0. Geometry that
// the physics refuses is not such a failure: Init still returns 1, and the polygon is kept without
// a body.
std::shared_ptr<TGroundEdges> TGroundEdges::Create(xmlNode* element, const b2Vec2* position) {
    const int proxies = mainWorldProxyCount();
    if (proxies >= GROUND_PROXY_LIMIT) return nullptr;
    auto polygon = std::make_shared<TGroundEdges>();
    // Listing comes before Init because Init may move this polygon within the object list and then
    // sorts that list.
    listBeforeInit(polygon);
    typeList().push_back(polygon.get());

    if (element) {
        // The vertices alone place a polygon; a position a file gives anyway is kept for saving.
        if (xmlHasAttribute(element, "x") || xmlHasAttribute(element, "y"))
            polygon->Pos.setInspectorValor(element);
        // Each edge of the chain is one broad-phase proxy: a file cannot take more than are left.
        const std::size_t budget = static_cast<std::size_t>(GROUND_PROXY_LIMIT - proxies);
        // The budget above cannot wrap around, since the early return guarantees that proxies is
        // below the limit. With 10 proxies left, the first 10 finite vertices are kept and later
        // ones are only counted, so that the log gets one message and not one per vertex.
        int refused = 0, beyondBudget = 0;
        forEachXmlElement(element, [&](xmlNode* child) {
            invokeObjectMethod(*polygon, child, "loadFromXml");
            // The name is compared in lower case, so the "E" elements that saveToXML writes are
            // found here.
            if (lowerAscii(xmlName(child)) != "e") return;
            const b2Vec2 vertex(platform::textToFloat(attributeText(child, "x")),
                                platform::textToFloat(attributeText(child, "y")));
            // This test comes before the budget test, so a vertex with an infinite or NaN
            // coordinate is counted as refused and uses up no budget.
            if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y)) {
                ++refused;
            } else if (polygon->edgesList.size() >= budget) {
                ++beyondBudget;
            } else {
                polygon->edgesList.push_back(std::make_shared<b2Vec2>(vertex));
            }
        });
        if (refused > 0)
            logMessage("GroundEdges: " + std::to_string(refused) +
                           " vertex(es) without a finite position ignored",
                       1);
        if (beyondBudget > 0)
            logMessage("GroundEdges: " + std::to_string(beyondBudget) +
                           " vertex(es) beyond the physics proxy budget ignored",
                       1);
    } else if (position && std::isfinite(position->x) && std::isfinite(position->y)) {
        // A polygon placed by position starts with this single vertex. If the position is not
        // finite, it goes on to Init with no vertices at all.
        polygon->edgesList.push_back(std::make_shared<b2Vec2>(*position));
    }

    if (polygon->Init() == 0) {
        polygon->removeFromLevel();
        return nullptr;
    }
    return polygon;
}

// Rebuilds everything that depends on the vertices and properties, and can be run repeatedly on
// the same polygon. The old body and definitions are dropped first, so no setting from an earlier
// build carries over.
int TGroundEdges::Init() {
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef = EdgeChainDef();
    shape = nullptr;

    nodeName = "GroundEdges";
    OType = OTYPE_GROUND_EDGES;
    const std::size_t n = edgesList.size();
    std::vector<b2Vec2> chain(n);

    if (forefront.Get() == 1) moveToEndOfObjectList();

    // A border needs a positive height and at least two vertices, because one point has no edge to
    // follow. The flag tells bordering whether to build the strip. When it is off the old
    // triangles must be cleared here, since bordering leaves them alone and drawTexture draws
    // whatever the list holds.
    if (borderHeight.Get() > 0.0f && n > 1) {
        borderDrawFlag = 1;
        loopAnimation(borderTexture, animationSpeed.Get());
    } else {
        borderDrawFlag = 0;
        borderTrisList.clear();
    }
    if (outerBorderHeight.Get() > 0.0f && n > 1) {
        outerBorderDrawFlag = 1;
        loopAnimation(outerBorderTexture, animationSpeed.Get());
    } else {
        outerBorderDrawFlag = 0;
        outerBorderTrisList.clear();
    }

    // Geometry the physics cannot take is reported and left out: the polygon keeps its vertices
    // (the editor shows and mends them) but gets no body, no fill and no strips.
    std::vector<b2Vec2> points;
    points.reserve(n);
    for (const TriPoint& v : edgesList)
        points.push_back(*v);
    const PhysicsWorld* world = PhysicsWorld::main();
    // Without a main physics world the limits are infinite, so the size of the level cannot be a
    // ground for refusal.
    const float unbounded = std::numeric_limits<float>::infinity();
    const std::optional<std::string> refusal =
        chainGeometryRefusal(points, closePolygon.Get() != 0, world ? world->maxLevelW() : unbounded,
                             world ? world->maxLevelH() : unbounded, world ? PhysicsWorld::BOUNDS_MARGIN_PX : unbounded);
    if (refusal) logMessage("Ground polygon of " + std::to_string(n) + " vertices left out: " + *refusal, 1);

    // Vertices (0,0), (10,0), (10,5) become the chain (10,-5), (10,0), (0,0). Negating y alone
    // would mirror the winding; reversing the order turns it back.
    if (n > 0) {
        // The chain runs through the vertices in reverse order with y pointing up.
        for (std::size_t k = 1; k <= n; ++k)
            chain[n - k] = b2Vec2(edgesList[k - 1]->x, -edgesList[k - 1]->y);
        // The bounds start from a real vertex and not from zero, which would stretch the box to
        // the level's origin.
        minXY = maxXY = *edgesList.front();
        for (const TriPoint& v : edgesList) {
            minXY = b2Min(minXY, *v);
            maxXY = b2Max(maxXY, *v);
        }
        // The outer strip can reach past the vertices, so the culling box grows by its height on
        // all sides: 0 to 100 with a height of 16 becomes -16 to 116. Otherwise the border could
        // vanish while still in view.
        if (opacity.Get() != 0.0f) {
            const float outer = outerBorderHeight.Get();
            if (outer > 0.0f) {
                maxXY += b2Vec2(outer, outer);
                minXY -= b2Vec2(outer, outer);
            }
        }
        if (opacity.Get() != 0.0f && !refusal) {
            loopAnimation(texture, animationSpeed.Get());
            tesselating();
            bordering();
        } else {
            // Without a textured look (or a shape to give it) nothing is built.
            if (refusal) borderDrawFlag = outerBorderDrawFlag = 0;
            // Old triangles have to go here: draw checks opacity and TrisList but not the refusal,
            // so a refused polygon would keep showing its former fill.
            TrisList.reset();
            borderTrisList.clear();
            outerBorderTrisList.clear();
        }
    } else {
        // With no vertices the bounds shrink to a single point, replacing those of an earlier
        // build.
        minXY = maxXY = b2Vec2(0.0f, 0.0f);
        borderDrawFlag = outerBorderDrawFlag = 0;
        TrisList.reset();
        borderTrisList.clear();
        outerBorderTrisList.clear();
    }

    // Sorting comes before the return for refused geometry, so a polygon without a body still
    // takes its place in the z order.
    sortObjectListByPartialKey(&TGroundEdges::zOrderKey);
    if (refusal) return 1;

    // Terrain is static whatever density it was given: its body never moves.
    createEdgeShape(this, body, bodyDef, shape, shapeDef, b2Vec2(0.0f, 0.0f), 0.0f, chain, closePolygon.Get(),
                    0.0f, friction.Get(), restitution.Get(), angularDamping.Get(), linearDamping.Get(),
                    kTerrainCategory, 0, 0xFFFF);
    return 1;
}

// Fewer than three vertices enclose no area, so there is no fill and TrisList is null. Callers
// must test it before use, as draw does.
void TGroundEdges::tesselating() {
    if (edgesList.size() > 2) {
        TrisList = TTriangulate::Process(edgesList, 0);
        const b2Vec2 shift(shiftX.Get(), shiftY.Get());
        const b2Vec2 scale(UTex.Get(), VTex.Get());
        for (const auto& t : *TrisList)
            t->processUVAsTile(shift, scale);
    } else {
        TrisList.reset();
    }
}

// The two strips get heights of opposite sign, which puts them on opposite sides of the edge, and
// opposite top flags for their texture. A height of 8 is passed as 8 for the border and as -8 for
// the outer border.
void TGroundEdges::bordering() {
    const int closed = closePolygon.Get() == 1 ? 1 : 0;
    if (borderDrawFlag == 1) {
        borderTrisList = TBorderStrip::Process(edgesList, borderHeight.Get(), borderMinimum.Get(),
                                               borderMaximum.Get(), closed);
        textureStrip(borderTrisList, borderTexture, borderShiftX.Get(), borderStretch.Get(), true);
    }
    if (outerBorderDrawFlag == 1) {
        outerBorderTrisList = TBorderStrip::Process(
            edgesList, -outerBorderHeight.Get(), outerBorderMinimum.Get(), outerBorderMaximum.Get(), closed);
        textureStrip(outerBorderTrisList, outerBorderTexture, outerBorderShiftX.Get(),
                     outerBorderStretch.Get(), false);
    }
}

// The body is static and the shape changes only through Init, so there is nothing to do in a step.
void TGroundEdges::Update() {}

void TGroundEdges::Remove() {
    removeFromLevel();
    leaveTypeList();
    selectedEdge.reset();
    edgesList.clear();
    TrisList.reset();
    borderTrisList.clear();
    outerBorderTrisList.clear();
    // The fixture belongs to the body, so this pointer must not outlive it; GetShape returns null
    // from here on.
    shape = nullptr;
    invokeObjectMethod(*this, nullptr, "Remove");
    RemoveSuper();
}

void TGroundEdges::cullingBatch() {
    // A polygon with zero opacity is still queued in the editor, where its outline and handles are
    // needed, or when it draws its own outline.
    const bool candidate =
        opacity.Get() != 0.0f || entityContext().levelEditorActive || drawVertice.Get() == 1;
    if (!candidate) return;
    // The bounds date from the last Init, while dragging moves a vertex at once. A polygon with a
    // selected vertex is therefore queued even if its old box is out of view.
    if (!TCS::frustrumCullingRectangle(minXY, maxXY) && !selectedEdge) return;
    addToDrawList(forefront.Get() == 1 ? DrawPass::After : DrawPass::Normal);
}

// The lines come after the texture so that they stay visible on top of it. In the editor the blue
// outline with handles replaces the polygon's own outline, so the two are not drawn over each
// other.
void TGroundEdges::draw() {
    if (opacity.Get() != 0.0f && TrisList) drawTexture();
    if (entityContext().levelEditorActive) {
        drawLines(verticeSize.Get(), 32, 64, 255, 0.25f, 3, true, kHandleSize);
    } else if (drawVertice.Get() == 1) {
        const TColor& c = verticeColor.Get();
        drawLines(verticeSize.Get(), c.red, c.green, c.blue, c.alpha, c.blend, false, kHandleSize);
    }
}

void TGroundEdges::drawAfter() {
    draw();
}

void TGroundEdges::drawTexture() {
    const EntityContext& context = entityContext();
    const float rotation = platform::getRotation();
    float scaleX = 1.0f, scaleY = 1.0f;
    platform::getScale(scaleX, scaleY);
    // The triangles are in level coordinates, so the zoom is applied as the drawing scale, with no
    // rotation. The fill is drawn first and the borders over it. The caller's rotation and scale
    // are put back at the end, or later drawing would inherit the zoom.
    platform::setTransform(0.0f, context.zoomScaleX, context.zoomScaleY);
    setOpacity(opacity.Get(), platform::ALPHABLEND, 1);
    drawTriangles(*TrisList, texture);
    drawTriangles(borderTrisList, borderTexture);
    drawTriangles(outerBorderTrisList, outerBorderTexture);
    platform::setTransform(rotation, scaleX, scaleY);
}

// Draws the edges and, on request, a round handle at each vertex. Here the zoom is multiplied into
// the coordinates, under a scale of 1, so setting the zoom as the scale too would apply it twice.
// Line width, handle, rotation and scale are saved first and restored at the end.
void TGroundEdges::drawLines(float width, int red, int green, int blue, float alpha, int blend, bool handles,
                             float handleSize) {
    const EntityContext& context = entityContext();
    const float zoomX = context.zoomScaleX, zoomY = context.zoomScaleY;
    const float lineWidth = platform::getLineWidth();
    const float rotation = platform::getRotation();
    float scaleX = 1.0f, scaleY = 1.0f, handleX = 0.0f, handleY = 0.0f;
    platform::getScale(scaleX, scaleY);
    platform::getHandle(handleX, handleY);
    platform::setLineWidth(width * zoomX);
    platform::setTransform(0.0f, 1.0f, 1.0f);
    platform::setHandle(0.0f, 0.0f);

    const bool selected = context.selectedEntity == this;
    // Selection shows only when handles are drawn: the editor's alpha of 0.25 becomes 0.5, with
    // light blending.
    const int lineBlend = selected && handles ? platform::LIGHTBLEND : blend;
    const float lineAlpha = selected && handles ? alpha + 0.25f : alpha;
    // The handles shrink with the zoom: size 16 at zoom 0.5 gives a radius of 4.
    const float radius = handleSize * zoomX / 2.0f;
    const auto line = [&](const b2Vec2& a, const b2Vec2& b) {
        // The colour is set again for every line, because the handles drawn in between change it.
        TColor::applyBARGB(lineBlend, lineAlpha, red, green, blue);
        platform::drawLine(a.x * zoomX, a.y * zoomY, b.x * zoomX, b.y * zoomY);
    };
    for (std::size_t i = 0; i < edgesList.size(); ++i) {
        const b2Vec2& v = *edgesList[i];
        if (handles) {
            TColor::applyBARGB(selected ? platform::LIGHTBLEND : platform::ALPHABLEND, 0.5f, 255, 64, 32);
            platform::drawOval(v.x * zoomX - radius, v.y * zoomY - radius, 2.0f * radius, 2.0f * radius);
        }
        if (i > 0) line(*edgesList[i - 1], v);
    }
    // The closing edge joins the last vertex to the first, matching the closed flag given to the
    // physics chain. A single vertex has no such edge.
    if (closePolygon.Get() == 1 && edgesList.size() > 1) line(*edgesList.back(), *edgesList.front());

    platform::setLineWidth(lineWidth);
    platform::setHandle(handleX, handleY);
    platform::setTransform(rotation, scaleX, scaleY);
}

b2Fixture* TGroundEdges::GetShape() {
    return shape;
}

// Moves the selected vertex to a position in metres, turning y from up to down: at 30 pixels per
// metre, (2, 3) becomes (60, -90). Nothing is rebuilt here, so the body, triangles and bounds keep
// their old shape until the next Init.
void TGroundEdges::moveObject(b2Vec2 positionMetres) {
    if (!selectedEdge) return;
    *selectedEdge = b2Vec2(positionMetres.x * pixelsPerMetreX, -positionMetres.y * pixelsPerMetreY);
}

void TGroundEdges::inspectObject() {
    // The number beside each property is the group passed to Add, and the rows are added in table
    // order.
    const std::pair<const TOI*, int> rows[] = {
        {&name, 1},
        {&life, 4},
        {&closePolygon, 8},
        {&forefront, 8},
        {&zOrdering, 8},
        {&opacity, 3},
        {&animationSpeed, 3},
        {&texture, 3},
        {&UTex, 3},
        {&VTex, 3},
        {&shiftX, 3},
        {&shiftY, 3},
        {&borderTexture, 3},
        {&borderHeight, 3},
        {&borderStretch, 3},
        {&borderShiftX, 3},
        {&borderMinimum, 3},
        {&borderMaximum, 3},
        {&outerBorderTexture, 3},
        {&outerBorderHeight, 3},
        {&outerBorderStretch, 3},
        {&outerBorderShiftX, 3},
        {&outerBorderMinimum, 3},
        {&outerBorderMaximum, 3},
        {&drawVertice, 3},
        {&verticeSize, 3},
        {&verticeColor, 3},
        {&ungrippable, 7},
        {&preventJump, 7},
        {&friction, 2},
        {&restitution, 2},
        {&linearDamping, 2},
        {&angularDamping, 2},
        {&surfaceDamping, 2},
    };
    for (const auto& [property, group] : rows)
        property->Add(group, 0);
}

void TGroundEdges::saveToXML(xmlNode* parent) {
    // All vertices are checked before the element is created, so a polygon with one vertex outside
    // leaves no partial element in the file.
    for (const TriPoint& v : edgesList) {
        if (outsideLevel(*v)) {
            // The level keeps the polygon; only the file leaves it out, so say so.
            logMessage("GroundEdges '" + name.Get() + "' not saved: vertex (" + formatFloat(v->x, 3) + ", " +
                           formatFloat(v->y, 3) + ") lies outside the level",
                       1);
            return;
        }
    }
    xmlNode* element = addXmlChild(parent, nodeName);
    invokeObjectMethod(*this, element, "saveToXML");
    for (const TriPoint& v : edgesList) {
        xmlNode* vertex = addXmlChild(element, "E");
        setXmlAttribute(vertex, "x", formatFloat(v->x, 3));
        setXmlAttribute(vertex, "y", formatFloat(v->y, 3));
    }
}

// Returns 1 only if both entities are ground polygons and the first has the greater zOrdering: 5
// against 3 gives 1, while 3 against 5 or equal values give 0.
int TGroundEdges::zOrderCompare(TB2Object& a, TB2Object& b) {
    const std::optional<int> first = zOrderKey(a);
    const std::optional<int> second = zOrderKey(b);
    return first && second && *first > *second ? 1 : 0;
}

// Other kinds of entity get no key rather than 0, which would make them look like polygons with
// the default zOrdering.
std::optional<int> TGroundEdges::zOrderKey(const TB2Object& entity) {
    const auto* polygon = dynamic_cast<const TGroundEdges*>(&entity);
    if (!polygon) return std::nullopt;
    return polygon->zOrdering.Get();
}
