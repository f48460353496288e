/*
 * Keeps the one shared context in a function-local static, built on first use, and derives the
 * size limits from its main layer.
 */
#include "entities/entity_context.hpp"

#include "shell/tiles/layer.hpp"

EntityContext& entityContext() {
    static EntityContext context;
    return context;
}

b2Vec2 mainLayerSize() {
    const TLayer* layer = entityContext().mainLayer;
    if (!layer) return b2Vec2(1000.0f, 1000.0f);
    return b2Vec2(static_cast<float>(layer->maxLevelW), static_cast<float>(layer->maxLevelH));
}
