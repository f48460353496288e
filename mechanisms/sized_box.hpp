#pragma once
// The level editor's moving and resizing of the rectangular mechanisms (moving and sticky blocks,
// one-sided platforms): the size stays inside the level around the position.

#include <box2d/b2_math.h>

class TB2Object;
class T_Size;

/// `Pos` := (x x 12, -y x 12) pixels; the body (when any) moves there keeping the `angle`;
/// `center` := the position; then `size` is fitted into the level around `Pos` with at least
/// `minimumPx` pixels a side.
void moveSizedBox(TB2Object& entity, T_Size& size, b2Vec2 positionMetres, float minimumPx);
/// `size` := `oldSize` + 4 x delta, then fitted into the level around `Pos` with at least
/// `minimumPx` pixels a side.
void resizeSizedBox(const TB2Object& entity, T_Size& size, b2Vec2 oldSize, b2Vec2 deltaMetres,
                    float minimumPx);
