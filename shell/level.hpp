#pragma once
// The current level: its tile layers, physics world, cameras and game mode.

#include "shell/singleton.hpp"

#include <string>

/// The level manager. Its operations are type-level: there is one level at a time.
class TLevel : public TSingleton<TLevel> {
public:
    /// Constructs the one instance (start-up, in the managers' order).
    static TLevel* Create();
    /// Start-up initialisation; logs its start and success lines.
    static void Init();
    /// One fixed step of the level (physics, contacts, entities); called by the main loop.
    static void Update();
    /// Draws the level through its cameras, interpolated with the fixed-step clock's fraction.
    static void draw();
    /// Loads the level folder `name` under the levels folder; flag 1 loads the "_" working copies.
    /// Returns 1 on success, 0 when the level could not be loaded (the running level stays).
    static int Load(const std::string& name, int flag);
    /// Reloads the running level (the F10 key).
    static void reLoad();
};
