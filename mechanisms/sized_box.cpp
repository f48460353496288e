/*
 * Places or resizes a rectangular entity for the editor, keeping pixel position, body and centre
 * in step before the size is trimmed to the level.
 */
#include "mechanisms/sized_box.hpp"

#include "entities/b2_object.hpp"
#include "entities/properties/size_property.hpp"
#include "shell/core/program_settings.hpp"

#include <numbers>

void moveSizedBox(TB2Object& entity, T_Size& size, b2Vec2 positionMetres, float minimumPx) {
    entity.Pos.Set(b2Vec2(positionMetres.x * pixelsPerMetreX, -positionMetres.y * pixelsPerMetreY));
    if (b2Body* body = entity.GetBody())
        body->SetTransform(positionMetres, entity.angle.Get() * std::numbers::pi_v<float> / 180.0f);
    entity.center = positionMetres;
    size.fitInBoundaries(entity.Pos.Get(), minimumPx);
}

void resizeSizedBox(const TB2Object& entity, T_Size& size, b2Vec2 oldSize, b2Vec2 deltaMetres,
                    float minimumPx) {
    // Counting from `oldSize` keeps repeated calls from adding up: 64 with a delta of 2 gives 72.
    size.Set(oldSize + 4.0f * deltaMetres);
    size.fitInBoundaries(entity.Pos.Get(), minimumPx);
}
