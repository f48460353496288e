#pragma once
// TSuperSprite: the level designer's decoration. An animated image placed in the level, a
// textured rectangle whose texture can repeat, scroll and mirror, or a parallax backdrop that
// fills the camera view and moves at its own speed against the camera. Its body normally
// touches nothing. It is drawn outside the entities' draw lists, in one of five groups that the
// level interleaves with the tile layers; a trigger button can start, stop or toggle its frame
// animation.

#include "entities/b2_object.hpp"
#include "entities/entity_list.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/size_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <box2d/b2_math.h>

#include <array>
#include <memory>
#include <vector>

class TSkin;
class TTween;

/// Decoration sprite (`OType` 25, element "SuperSprite").
class TSuperSprite : public TB2Object {
  public:
    /// How a trigger acts on the frame animation (`triggerType`).
    static constexpr int TRIGGER_NONE = 0;
    static constexpr int TRIGGER_NORMAL = 1;
    static constexpr int TRIGGER_SWITCH = 2;
    /// Draw groups.
    static constexpr int GROUPS = 5;

    /// The three ways a sprite shows.
    enum class Mode { Image, Rectangle, Parallax };

    T_Skin superSpriteSkin;
    T_Int beginFrame;
    T_Int endFrame; ///< −1: the last frame
    T_Int autoStart;
    T_Int triggerType;
    T_Int pause; ///< delay of the frame animation, ms
    T_Int group; ///< draw group 0..4
    T_Int zOrdering;
    T_Int parallax;
    T_b2vec2 UVTex; ///< frames across (positive) or magnification (negative) of the texture
    T_b2vec2 speed; ///< parallax speed against the camera per axis
    T_Color color;
    T_b2vec2 shiftUV; ///< texture offset, texels
    T_Int mirror;     ///< 0 none, 1 both axes, 2 horizontal, 3 vertical
    std::shared_ptr<TTween> translationXTween;
    std::shared_ptr<TTween> translationYTween;
    T_Float translationX; ///< seconds per texture cycle, sign = direction
    T_Float translationY;
    PolygonDef shapeDef;
    b2Fixture* shape = nullptr;
    std::shared_ptr<TSkin> icon; ///< the editor icon of a parallax sprite
    b2Vec2 oldSize{0.0f, 0.0f};
    T_Size size;
    std::vector<float> UVPoly;          ///< the last textured polygon, four (x, y, u, v)
    b2Vec2 GUVTex{0.0f, 0.0f};          ///< texture span the polygon covers, texels
    std::vector<b2Vec2> insideVertices; ///< the box's local vertices, metres

    TSuperSprite();

    /// The creation contract: from `element`, or at `position` with an optional `sizePx`.
    static std::shared_ptr<TSuperSprite> Create(xmlNode* element, const b2Vec2* position = nullptr,
                                                const b2Vec2* sizePx = nullptr);
    /// Every live sprite, sorted by `zOrdering` (stable).
    static EntityList<TSuperSprite>& superSpriteList();
    /// The sprites batched into draw group `g` for the current camera.
    static const std::vector<TSuperSprite*>& groupList(int g);

    void Remove() override;
    void Update() override;
    int Init() override;
    /// Nothing: sprites batch themselves through `cullingBatchAll`.
    void cullingBatch() override {}
    /// The editor icon of a parallax sprite.
    void drawAfter() override;
    int trigger() override;
    int unTrigger() override;
    b2Fixture* GetShape() override { return shape; }
    void moveObject(b2Vec2 positionMetres) override;
    void Resize(b2Vec2 deltaMetres) override;
    void inspectObject() override;

    /// The display mode the settings choose.
    Mode mode() const;
    /// Per camera view: each visible sprite into the list of its group (and, in the editor, a
    /// parallax sprite into the entities' after list for its icon).
    static void cullingBatchAll();
    /// Empties the five group lists.
    static void clearDrawList();
    /// Draws group `g` (0..4) in list order.
    static void drawGroup(int g);
    static void draw0All() { drawGroup(0); }
    static void draw1All() { drawGroup(1); }
    static void draw2All() { drawGroup(2); }
    static void draw3All() { drawGroup(3); }
    static void draw4All() { drawGroup(4); }
    /// Draws this sprite in its mode.
    void drawSuperSprite();
    /// Rebuilds `UVPoly` of a textured rectangle from the body and the scroll tweens.
    void processUVPoly2();
    /// 1 when a's `zOrdering` is greater than b's.
    static int zOrderCompare(const TSuperSprite& a, const TSuperSprite& b);

    /// The backdrop's texture span along one axis: `repeat` 0 the view at world scale, negative
    /// magnified |repeat| times, positive `initSpan` (repeat frames).
    static float parallaxSpan(float repeat, float viewExtent, float zoom, float initSpan);
    /// The backdrop polygon over a view of `vw` × `vh` with texture corners (u0, v0)-(u1, v1).
    static std::array<float, 16> parallaxPoly(float vw, float vh, float u0, float v0, float u1, float v1,
                                              int mirrorValue);
    /// The rectangle polygon from its corners bottom-left, bottom-right, top-right, top-left
    /// (pixels) with texture corners (u0, v0)-(u1, v1).
    static std::array<float, 16> rectanglePoly(const std::array<b2Vec2, 4>& corners, float u0, float v0,
                                               float u1, float v1, int mirrorValue);
    /// The current value of a scroll tween (0 without one).
    static float scrollValue(const std::shared_ptr<TTween>& tween);

  private:
    void dropScrollTweens();
    void sortList();
};
