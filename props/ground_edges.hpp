#pragma once
// TGroundEdges: a terrain polygon, the solid ground of a level. Its vertices (level pixels, y
// down) become one static chain of two-sided edges in the main world; with an opacity above 0
// the outline is filled with a tiled, animated texture and edged by two textured strips (the
// border on one side of the segments, the outer border on the other). Terrain polygons are drawn
// in an order of their own (`zOrdering`), may be brought in front of the other entities
// (`forefront`), hand their `surfaceDamping` to characters walking on them and show their
// outline and vertex handles in the level editor. They do nothing during play.

#include "entities/b2_object.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "props/tri.hpp"
#include "shell/physics/edge_chain_def.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

/// Terrain polygon (object kind 100, element "GroundEdges").
class TGroundEdges : public TB2Object {
  public:
    /// Fill triangles with texture coordinates; none while the polygon is not filled.
    std::optional<TriList> TrisList;
    /// The vertices in polygon order, level pixels; the polygon's only geometry. The editor edits
    /// them in place and then calls `Init`.
    std::vector<TriPoint> edgesList;
    /// The vertex the level editor drags, or none.
    TriPoint selectedEdge;
    /// The definition the body was built from.
    EdgeChainDef shapeDef;
    /// The first edge of the chain; null without one.
    b2Fixture* shape = nullptr;

    T_Int closePolygon;     ///< 1: the last vertex joins the first
    T_Int forefront;        ///< 1: drawn after the ordinary entities, kept last in the entity list
    T_Int zOrdering;        ///< order among terrain polygons, lower first (behind)
    T_Float surfaceDamping; ///< walking damping of characters touching it; -1 none
    T_Skin texture;         ///< the fill's skin
    T_Float UTex;           ///< fill texture scale across
    T_Float VTex;           ///< fill texture scale down
    T_Float shiftX;         ///< fill texture shift, texels
    T_Float shiftY;
    T_Int drawVertice;    ///< 1: the outline is drawn during play
    T_Float verticeSize;  ///< outline width
    T_Color verticeColor; ///< outline colour

    b2Vec2 minXY{0.0f, 0.0f}; ///< bounding box of the vertices (and the outer border), pixels
    b2Vec2 maxXY{0.0f, 0.0f};

    T_Skin borderTexture;  ///< the border strip's skin
    T_Float borderHeight;  ///< strip height, pixels; 0 no strip
    T_Float borderStretch; ///< horizontal stretch of the strip texture
    T_Float borderShiftX;  ///< horizontal shift of the strip texture
    T_Int borderMinimum;   ///< segments left without strip at the start
    T_Int borderMaximum;   ///< segments left without strip at the end (see `TBorderStrip`)
    std::uint8_t borderDrawFlag = 0;
    TriList borderTrisList;

    T_Skin outerBorderTexture; ///< the outer border strip (the other side of the segments)
    T_Float outerBorderHeight;
    T_Float outerBorderStretch;
    T_Float outerBorderShiftX;
    T_Int outerBorderMinimum;
    T_Int outerBorderMaximum;
    std::uint8_t outerBorderDrawFlag = 0;
    TriList outerBorderTrisList;

    /// A polygon with no vertex and the terrain defaults of the base properties.
    TGroundEdges();
    ~TGroundEdges() override;

    /// The creation contract of terrain polygons: none while the main world holds
    /// `GROUND_PROXY_LIMIT` proxies or more. The polygon joins the entity list and the terrain
    /// list before `Init`. From an element: each child is offered to the property wrappers and a
    /// child named "e" (any case) adds the vertex of its "x" and "y" attributes (finite values
    /// only, and no more vertices than the proxy budget left), and "x" and "y" attributes of the
    /// element itself, which place nothing, are kept for saving; otherwise `position` (pixels),
    /// when given, is the only vertex.
    static std::shared_ptr<TGroundEdges> Create(xmlNode* element, const b2Vec2* position = nullptr);

    /// Rebuilds body, fill and strips from the vertices and settings, re-sorts the entity list by
    /// `zOrderCompare`; returns 1.
    int Init() override;
    /// Nothing: terrain takes no part in play beyond its body.
    void Update() override;
    /// Hands the body to deferred destruction, leaves both lists, drops vertices and triangles.
    void Remove() override;
    /// Queued when drawn at all (opacity above 0, editor active or `drawVertice`) and its box is
    /// in view or a vertex is selected; to the after pass with `forefront`.
    void cullingBatch() override;
    /// Fill and strips, then the outline.
    void draw() override;
    /// `draw`.
    void drawAfter() override;
    /// The first edge, or null.
    b2Fixture* GetShape() override;
    /// Moves the selected vertex (when there is one) to the position, metres; nothing is rebuilt.
    void moveObject(b2Vec2 positionMetres) override;
    /// The inspector rows of a terrain polygon.
    void inspectObject() override;
    /// Writes the "GroundEdges" element with its properties and one "E" per vertex (3 decimals);
    /// a polygon with a vertex outside the main layer is left out of the file, with a log line.
    void saveToXML(xmlNode* parent) override;

    /// 1 when both are terrain polygons and a's `zOrdering` is greater than b's, else 0.
    static int zOrderCompare(TB2Object& a, TB2Object& b);
    /// A terrain polygon's `zOrdering`; nothing for any other entity (the key of `zOrderCompare`).
    static std::optional<int> zOrderKey(const TB2Object& entity);
    /// Builds the strip triangles and their texture coordinates (from `Init`).
    void bordering();
    /// Builds the fill triangles and their texture coordinates (from `Init`).
    void tesselating();
    /// The textured fill and strips.
    void drawTexture();
    /// The outline, with vertex circles of `handleSize` when `handles` is set.
    void drawLines(float width, int red, int green, int blue, float alpha, int blend, bool handles,
                   float handleSize);

    /// The live terrain polygons in creation order.
    static const std::vector<TGroundEdges*>& groundEdgesList();

  private:
    void leaveTypeList();
};
