/*
 * Gives marker entities one shared set of neutral base values.
 */
#include "players/marker_defaults.hpp"

#include "entities/b2_object.hpp"

void setMarkerDefaults(TB2Object& marker) {
    marker.name.Init("");
    marker.life.Init(100, 0, 0);
    marker.angle.Init(0.0f, 0.0f, 0.0f);
    marker.opacity.Init(1.0f, 0.0f, 0.0f);
    marker.scaling.Init(1.0f, 0.0f, 0.0f);
    marker.animationSpeed.Init(500, 0, 0);
    // One loop zeroes the physical factors through pointers; a factor left out of this list keeps
    // the default it already had.
    for (T_Float* f : {&marker.density, &marker.friction, &marker.restitution, &marker.linearDamping,
                       &marker.angularDamping, &marker.shootFactor, &marker.splashFactor, &marker.buoyancyForce})
        f->Init(0.0f, 0.0f, 0.0f);
    marker.XBuoyancyAtom.Init(0, 0, 0);
    marker.YBuoyancyAtom.Init(0, 0, 0);
}
