#pragma once
// The physics world's debug renderer: Box2D's debug-draw interface drawn through the game's 2D
// layer in screen space, inside the camera being drawn. A world point (x, y) in metres lands on
// (x * 12 * zoom x, y * -12 * zoom y) from the camera's origin; with the details option on,
// points are labelled with their level-pixel coordinates.

#include <box2d/b2_draw.h>

#include <cstdint>
#include <string>

class b2World;

/// The debug drawer; the debug panel is one.
class DebugDrawer : public b2Draw {
  public:
    /// Box2D's flag bits for the game's flag sum (shapes 1, joints 2, core shapes 4, AABBs 8,
    /// OBBs 16, pairs 32, centres of mass 64). Core shapes and oriented boxes have no Box2D 2.4
    /// counterpart and are dropped.
    static std::uint32_t box2dFlags(unsigned gameFlags);
    /// Sets the drawing flags from the game's flag sum; the level calls it each step.
    void setGameFlags(unsigned gameFlags) { SetFlags(box2dFlags(gameFlags)); }

    /// The world's debug drawing through this drawer by the current flags (pairs are segments
    /// between the centres of the two bounding boxes of each contact).
    void drawWorld(b2World& world);

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    /// Transforms are not drawn.
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    /// A point of `size` (times the zoom) in colour (red, green, blue), channels 0..255.
    void drawPoint(const b2Vec2& point, float size, int red, int green, int blue);
    /// A segment in colour (red, green, blue), channels 0..255; labelled at p1 with details on.
    void drawSegment(const b2Vec2& p1, const b2Vec2& p2, int red, int green, int blue);

    /// The text up to, not including, index (first "." + n) when it has a "." and is at least
    /// that long; otherwise the whole text ("12.3456", 2 gives "12.3").
    static std::string StripPlaces(const std::string& text, int n);
    /// The label of a world point: "[" + x in level pixels + "] [" + y in level pixels + "]",
    /// each shortened by `StripPlaces`(…, 2).
    static std::string pointLabel(const b2Vec2& point);
    /// The screen position of a world point in the camera being drawn.
    static b2Vec2 toScreen(const b2Vec2& point);
};
