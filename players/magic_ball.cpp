/*
 * Fills in the golf ball's overridable steps with this kind's skins, a stronger but capped bounce
 * and a faint highlight.
 */
#include "players/magic_ball.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_text.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"

#include <algorithm>

TMagicBall::TMagicBall() {
    golfBallSkin.Init("Neutral Magic Ball", localisedText("golfBall"));
}

std::shared_ptr<TMagicBall> TMagicBall::Create(xmlNode* element, const b2Vec2* position) {
    return createKind<TMagicBall>(element, position);
}

std::array<T_Skin*, 5> TMagicBall::kindSkins() {
    return {&neutralMagicBallSkin, &redMagicBallSkin, &blueMagicBallSkin, &greenMagicBallSkin,
            &purpleMagicBallSkin};
}

// A property of 0.4 gives 0.72, while 0.6 gives 1.08 and is cut to 0.9; from 0.5 upward the bounce
// no longer grows.
float TMagicBall::bodyRestitution() {
    return std::min(RESTITUTION_FACTOR * restitution.Get(), MAX_RESTITUTION);
}

void TMagicBall::drawHighlight(float x, float y) {
    if (const std::shared_ptr<TSkin> reflect = reflectGolfBallSkin.Get(); reflect && reflect->image) {
        setOpacity(0.35f, 4, 1);
        platform::drawImage(*reflect->image, x, y, reflectGolfBallSkin.getCurrentFrame());
    }
}
