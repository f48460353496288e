/*
 * Keeps the nine skins of a block, joins their images into one picture and draws it.
 * `composePicture` has to run before `drawPicture` shows anything, and again whenever the size,
 * scaling or skins change, since drawing only reads the stored `image`. The centre skin has a
 * double role: its frame size is the unit for block dimensions and its animation picks the frame
 * drawn.
 */
#include "mechanisms/nine_slice_block.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"

#include <algorithm>

namespace {

constexpr float DEFAULT_CENTRE_FRAME_PX = 16.0f;

} // namespace

TNineSliceBlock::TNineSliceBlock(const std::string& family)
    : centerSkin(this, family + " Center", "centerSkin", localisedText("center")),
      upSideSkin(this, family + " Up Side", "upSideSkin", localisedText("upSide")),
      downSideSkin(this, family + " Down Side", "downSideSkin", localisedText("downSide")),
      leftSideSkin(this, family + " Left Side", "leftSideSkin", localisedText("leftSide")),
      rightSideSkin(this, family + " Right Side", "rightSideSkin", localisedText("rightSide")),
      upLeftCornerSkin(this, family + " Up Left Corner", "upLeftCornerSkin", localisedText("upLeftCorner")),
      upRightCornerSkin(this, family + " Up Right Corner", "upRightCornerSkin",
                        localisedText("upRightCorner")),
      downLeftCornerSkin(this, family + " Down Left Corner", "downLeftCornerSkin",
                         localisedText("downLeftCorner")),
      downRightCornerSkin(this, family + " Down Right Corner", "downRightCornerSkin",
                          localisedText("downRightCorner")) {}

// `composePicture` copies by index, so this order must match the order of `NineSlicePieces`. The
// pointers lead into this object and are valid only as long as it is.
std::array<T_Skin*, 9> TNineSliceBlock::skins() {
    return {&centerSkin,       &upSideSkin,        &downSideSkin,       &leftSideSkin,       &rightSideSkin,
            &upLeftCornerSkin, &upRightCornerSkin, &downLeftCornerSkin, &downRightCornerSkin};
}

// One bad dimension discards both: a picture of 32 x 0 gives 16 x 16, not 32 x 16. The result is
// thus positive on both axes.
b2Vec2 TNineSliceBlock::centreFrameSize() {
    const std::shared_ptr<TSkin> picture = centerSkin.Get();
    if (!picture || picture->width <= 0 || picture->Height <= 0)
        return b2Vec2(DEFAULT_CENTRE_FRAME_PX, DEFAULT_CENTRE_FRAME_PX);
    return b2Vec2(static_cast<float>(picture->width), static_cast<float>(picture->Height));
}

void TNineSliceBlock::startCentreAnimation() {
    centerSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
}

// A skin without a picture leaves a null piece. The pieces are borrowed pointers, used just for
// this call.
void TNineSliceBlock::composePicture(b2Vec2 sizePx) {
    NineSlicePieces pieces{};
    const std::array<T_Skin*, 9> all = skins();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::shared_ptr<TSkin> picture = all[i]->Get();
        pieces[i] = picture ? picture->image.get() : nullptr;
    }
    image = composeNineSlicePicture(pieces, sizePx.x, sizePx.y, scaling.Get());
}

void TNineSliceBlock::drawPicture(float angleDeg, float x, float y) {
    if (!image || image->frameCount() <= 0) return;
    const EntityContext& context = entityContext();
    platform::setTransform(angleDeg, context.zoomScaleX, context.zoomScaleY);
    // The animation follows the skin, not the composed image, so its frame may lie past the end:
    // frame 5 of a 4-frame image becomes 3.
    const int frame = std::min(centerSkin.getCurrentFrame(), image->frameCount() - 1);
    platform::drawImage(*image, x, y, frame);
}

void TNineSliceBlock::removePicture() {
    image.reset();
    for (T_Skin* skin : skins())
        skin->Remove();
}
