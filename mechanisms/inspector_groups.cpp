/*
 * Adds the inspector rows of settings that entities share by walking a list of property pointers.
 */
#include "mechanisms/inspector_groups.hpp"

#include "entities/b2_object.hpp"

void addMaterialRows(const TB2Object& entity) {
    for (const TOI* row :
         {static_cast<const TOI*>(&entity.density), static_cast<const TOI*>(&entity.friction),
          static_cast<const TOI*>(&entity.restitution), static_cast<const TOI*>(&entity.linearDamping),
          static_cast<const TOI*>(&entity.angularDamping)})
        row->Add(2, 0);
}

void addWaterRows(const TB2Object& entity) {
    // The casts to the common base give the braced list one element type; pointers to different
    // property classes could not be deduced together.
    for (const TOI* row :
         {static_cast<const TOI*>(&entity.shootFactor), static_cast<const TOI*>(&entity.splashFactor),
          static_cast<const TOI*>(&entity.buoyancyForce), static_cast<const TOI*>(&entity.XBuoyancyAtom),
          static_cast<const TOI*>(&entity.YBuoyancyAtom)})
        row->Add(6, 0);
}
