// Where the level's sound is heard from: its players, or the centre of the camera view while
// the level editor runs or no player is active.
#include "shell/level/level.hpp"

#include "entities/assets/audio_listeners.hpp"
#include "entities/b2_object.hpp"
#include "platform/gfx/draw2d.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/level/level_hooks.hpp"

#include <box2d/b2_body.h>

SoundListeners TLevel::soundListeners() {
    SoundListeners listeners;
    const TLevel* self = level();
    if (!self) return listeners;
    const LevelHooks& hooks = levelHooks();
    const bool editor = hooks.editorActive && hooks.editorActive();
    if (editor || self->activePlayerCount == 0) {
        listeners.useViewCentre = true;
        if (self->mainLayer) {
            int x = 0, y = 0, width = 0, height = 0;
            platform::getViewport(x, y, width, height);
            const float centreX =
                (static_cast<float>(width / 2 + self->mainLayer->ScrollX)) / zoomScaleX;
            const float centreY =
                (static_cast<float>(height / 2 + self->mainLayer->ScrollY)) / zoomScaleY;
            listeners.viewCentre = b2Vec2(centreX / pixelsPerMetreX, -centreY / pixelsPerMetreY);
        }
        return listeners;
    }
    if (hooks.players)
        for (const TB2Object* player : hooks.players())
            if (player && player->body) listeners.players.push_back(player->body->GetPosition());
    return listeners;
}
