/*
 * Turns Box2D's debug-draw callbacks into calls on the 2D layer. `drawWorld` registers the drawer
 * and lets the world call back the `Draw…` methods its flags allow; these convert metres with
 * `toScreen` and set their own colour before drawing. Colour, transform and line width are state
 * of the layer shared by all drawing, so whatever a primitive changes stays in force for the next
 * one unless put back. Coordinate labels are added to solid shapes and segments when details are
 * on.
 */
#include "editor/debug_drawer.hpp"

#include "entities/entity_context.hpp"
#include "platform/gfx/draw2d.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/drawing_utils.hpp"

#include <box2d/b2_world.h>

#include <charconv>
#include <vector>

namespace {

// The game's flag values and the Box2D bits they stand for.
constexpr unsigned kShapes = 1, kJoints = 2, kAabbs = 8, kPairs = 32, kCentres = 64;

// A Box2D colour channel (0..1) as the game's 0..255.
int channel(float value) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 128. Values outside 0..1
    // are clamped.
    const float scaled = value * 255.0f + 0.5f;
    return scaled <= 0.0f ? 0 : scaled >= 255.0f ? 255 : static_cast<int>(scaled);
}

void setColour(const b2Color& colour) {
    platform::setColor(channel(colour.r), channel(colour.g), channel(colour.b));
}

// Half the colour, each channel halved by integer division: the fill of solid shapes.
void setHalfColour(const b2Color& colour) {
    platform::setColor(channel(colour.r) / 2, channel(colour.g) / 2, channel(colour.b) / 2);
}

// Primitives are placed by screen coordinates alone: no rotation, scale 1.
void plainTransform() {
    platform::setTransform(0.0f, 1.0f, 1.0f);
}

// Flattens the points into x, y pairs as `drawPolygonAt` takes them: 4 vertices make 8 floats.
std::vector<float> screenVertices(const b2Vec2* vertices, int32 count) {
    std::vector<float> xy;
    xy.reserve(static_cast<std::size_t>(count) * 2);
    for (int32 i = 0; i < count; ++i) {
        const b2Vec2 p = DebugDrawer::toScreen(vertices[i]);
        xy.push_back(p.x);
        xy.push_back(p.y);
    }
    return xy;
}

// The coordinate label of a world point at its screen position + (5, 5), while details are on.
void label(const b2Vec2& point) {
    if (!entityContext().debugDetails) return;
    const b2Vec2 at = DebugDrawer::toScreen(point);
    // A rotation or scale left by earlier drawing would otherwise distort the text.
    plainTransform();
    platform::drawText(DebugDrawer::pointLabel(point), at.x + 5.0f, at.y + 5.0f);
}

std::string floatText(float value) {
    char buffer[32];
    // `to_chars` ignores the locale, so the separator is the "." that `StripPlaces` looks for. It
    // writes no terminating zero, hence the end pointer. Whole numbers come out without a ".": 12
    // gives "12".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

// Bits are mapped singly because the numbering differs: 8 means bounding boxes here but pairs in
// Box2D. A sum of 9 gives `e_shapeBit | e_aabbBit`.
std::uint32_t DebugDrawer::box2dFlags(unsigned gameFlags) {
    std::uint32_t flags = 0;
    if (gameFlags & kShapes) flags |= e_shapeBit;
    if (gameFlags & kJoints) flags |= e_jointBit;
    if (gameFlags & kAabbs) flags |= e_aabbBit;
    if (gameFlags & kPairs) flags |= e_pairBit;
    if (gameFlags & kCentres) flags |= e_centerOfMassBit;
    return flags;
}

void DebugDrawer::drawWorld(b2World& world) {
    // The world keeps only the pointer, so this drawer must outlive any later debug drawing of
    // that world, or be replaced first.
    world.SetDebugDraw(this);
    world.DebugDraw();
}

void DebugDrawer::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    setColour(color);
    plainTransform();
    drawPolygonAt(screenVertices(vertices, vertexCount), 0, 0.0f, 0.0f);
}

void DebugDrawer::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    const std::vector<float> xy = screenVertices(vertices, vertexCount);
    plainTransform();
    // The fill goes first; drawn second it would cover the inner part of the outline.
    setHalfColour(color);
    drawPolygonAt(xy, 1, 0.0f, 0.0f);
    setColour(color);
    drawPolygonAt(xy, 0, 0.0f, 0.0f);
    for (int32 i = 0; i < vertexCount; ++i)
        label(vertices[i]);
}

void DebugDrawer::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    setColour(color);
    // The corner is the circle's lower left in the world, and y is flipped on screen, so the
    // height is negative to reach upwards. At 12 pixels per metre and zoom 1, centre (5, 5) with
    // radius 1 starts at (48, −48) and spans 24 by −24, centred on (60, −60).
    const b2Vec2 corner = toScreen(center - b2Vec2(radius, radius));
    drawEllipse(corner.x, corner.y, 2.0f * radius * pixelsPerMetreX * zoomScaleX,
                -2.0f * radius * pixelsPerMetreY * zoomScaleY, 0);
}

// The axis is ignored, so rotation is not visible. The label belongs to the corner of the bounding
// square, not to the centre.
void DebugDrawer::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2&, const b2Color& color) {
    setHalfColour(color);
    const b2Vec2 cornerPoint = center - b2Vec2(radius, radius);
    const b2Vec2 corner = toScreen(cornerPoint);
    drawEllipse(corner.x, corner.y, 2.0f * radius * pixelsPerMetreX * zoomScaleX,
                -2.0f * radius * pixelsPerMetreY * zoomScaleY, 1);
    label(cornerPoint);
}

void DebugDrawer::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    drawSegment(p1, p2, channel(color.r), channel(color.g), channel(color.b));
}

void DebugDrawer::DrawTransform(const b2Transform&) {}

void DebugDrawer::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    drawPoint(p, size, channel(color.r), channel(color.g), channel(color.b));
}

void DebugDrawer::drawPoint(const b2Vec2& point, float size, int red, int green, int blue) {
    platform::setColor(red, green, blue);
    // The 2D layer's point size follows its line width.
    platform::setLineWidth(size * zoomScaleX);
    const b2Vec2 at = toScreen(point);
    platform::plot(at.x, at.y);
    // Back to 1, or the lines drawn next would take the point's thickness.
    platform::setLineWidth(1.0f);
}

void DebugDrawer::drawSegment(const b2Vec2& p1, const b2Vec2& p2, int red, int green, int blue) {
    platform::setColor(red, green, blue);
    plainTransform();
    const b2Vec2 a = toScreen(p1);
    const b2Vec2 b = toScreen(p2);
    platform::drawLine(a.x, a.y, b.x, b.y);
    label(p1);
}

// `n` counts the "." itself, so 2 keeps one decimal and 0 removes the point too. Digits are cut,
// not rounded: "12.99" gives "12.9".
std::string DebugDrawer::StripPlaces(const std::string& text, int n) {
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || n < 0) return text;
    const std::size_t end = dot + static_cast<std::size_t>(n);
    return text.size() >= end ? text.substr(0, end) : text;
}

// Zoom is left out, so a label stays the same at any magnification. At 12 pixels per metre, (1.53,
// −2) gives "[18.3] [24]".
std::string DebugDrawer::pointLabel(const b2Vec2& point) {
    // + 0 turns a negative zero into 0.
    return "[" + StripPlaces(floatText(point.x * pixelsPerMetreX + 0.0f), 2) + "] [" +
           StripPlaces(floatText(-point.y * pixelsPerMetreY + 0.0f), 2) + "]";
}

// World y grows upwards and screen y downwards, hence the minus: (2, 3) at zoom 2 lands on (48,
// −72).
b2Vec2 DebugDrawer::toScreen(const b2Vec2& point) {
    return b2Vec2(point.x * pixelsPerMetreX * zoomScaleX, point.y * -pixelsPerMetreY * zoomScaleY);
}
