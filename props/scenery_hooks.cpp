/*
 * Points four entries of the level's hook table at TSuperSprite and TPointOfView, so code that
 * calls the table reaches both; nothing is drawn or moved here.
 */
#include "props/scenery_hooks.hpp"

#include "props/point_of_view.hpp"
#include "props/super_sprite.hpp"
#include "shell/level/level_hooks.hpp"

void connectSceneryHooks() {
    LevelHooks& hooks = levelHooks();
    hooks.cullSprites = [] { TSuperSprite::cullingBatchAll(); };
    hooks.drawSpriteLayer = [](int group) { TSuperSprite::drawGroup(group); };
    hooks.clearSpriteDrawList = [] { TSuperSprite::clearDrawList(); };
    hooks.shiftView = [](TB2Object& entity, float& x, float& y) { TPointOfView::shiftView(entity, x, y); };
}
