#pragma once
// Inspector rows that every mechanism lists the same way: the physical material (group 2) and
// the shooting and water settings (group 6).

class TB2Object;

/// `density`, `friction`, `restitution`, `linearDamping`, `angularDamping`, group 2.
void addMaterialRows(const TB2Object& entity);
/// `shootFactor`, `splashFactor`, `buoyancyForce`, `XBuoyancyAtom`, `YBuoyancyAtom`, group 6.
void addWaterRows(const TB2Object& entity);
