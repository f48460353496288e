#pragma once
// What the particle emitter and the sound emitter share: entities placed only for the level
// designer, invisible in play by default, with a circle body sized by their editor icon and a
// drawing of that icon.

#include "entities/b2_object.hpp"
#include "shell/physics/circle_def.hpp"

class T_Skin;

/// Base of `TParticlesEmitter` and `TAudioEmitter`.
class TIconEmitter : public TB2Object {
  public:
    CircleDef shapeDef;
    b2Fixture* shape = nullptr;

    TIconEmitter();
    b2Fixture* GetShape() override { return shape; }

  protected:
    /// The body of `Init`: the old body queued, the icon animation started, a circle of radius
    /// (icon width - shift x) x scaling / 2 at the position (a sensor touching nothing while
    /// the density is 0, else a solid of full mask), then the spatial coordinates.
    void buildIconBody(T_Skin& icon, int rotationFixed);
    /// While the body is awake and not static: follow it and apply the level gravity.
    void followBody();
    /// Into `pass` while visible or in the editor, when the circle is in view.
    void cullIcon(DrawPass pass);
    /// Draws the icon frame at the body; in the editor the default icon `defaultIcon` shows
    /// fully opaque.
    void drawIcon(T_Skin& icon, const char* defaultIcon);
};
