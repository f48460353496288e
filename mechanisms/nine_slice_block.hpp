#pragma once
// TNineSliceBlock: what the moving blocks and the sticky block share: the nine skins of their
// picture, the picture composed from them once per `Init`, and its drawing.

#include "entities/b2_object.hpp"
#include "entities/properties/skin_property.hpp"
#include "mechanisms/nine_slice_picture.hpp"

#include <array>
#include <memory>
#include <string>

namespace platform {
class Image;
}

/// Base of the blocks drawn as a nine-slice picture.
class TNineSliceBlock : public TB2Object {
  public:
    T_Skin centerSkin; ///< the repeating centre; its frame size is the width of the border bands
    T_Skin upSideSkin;
    T_Skin downSideSkin;
    T_Skin leftSideSkin;
    T_Skin rightSideSkin;
    T_Skin upLeftCornerSkin;
    T_Skin upRightCornerSkin;
    T_Skin downLeftCornerSkin;
    T_Skin downRightCornerSkin;
    /// The composed picture, one frame per frame of `centerSkin`; null before `Init`.
    std::shared_ptr<platform::Image> image;

    /// The nine skins in field order.
    std::array<T_Skin*, 9> skins();
    /// Frame size of the centre skin, or (16, 16) while it cannot be found: the unit of the
    /// default size, limits and travel.
    b2Vec2 centreFrameSize();

  protected:
    /// The nine skins "<family> Center", "<family> Up Side", ... "<family> Down Right Corner".
    explicit TNineSliceBlock(const std::string& family);

    /// Starts the centre skin's looping animation over all its frames.
    void startCentreAnimation();
    /// Composes `image` for a block of `sizePx` at the current `scaling`.
    void composePicture(b2Vec2 sizePx);
    /// Draws `image` with the centre skin's current frame at (x, y) screen pixels, turned by
    /// `angleDeg`, scaled by the zoom; the caller has set the opacity.
    void drawPicture(float angleDeg, float x, float y);
    /// Drops the picture and removes the nine skins (from `Remove`).
    void removePicture();
};
