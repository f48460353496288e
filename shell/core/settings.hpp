#pragma once
// TSettings: the physics step settings of the running level and the debug panel's switches.
// Held by the level; never stored in a file.

/// Physics step settings; the fields keep the order and initial values the game relies on.
struct TSettings {
    /// Physics steps per second.
    float hz = 60.0f;
    /// Velocity and position iterations of each physics step.
    int velocityIterations = 10;
    int positionIterations = 8;
    /// Debug-draw switches of the physics debug panel (0 off, 1 on).
    int drawShapes = 0;
    int drawJoints = 0;
    int drawCoreShapes = 0;
    int drawAABBs = 0;
    int drawOBBs = 0;
    int drawPairs = 0;
    int drawContactPoints = 0;
    int drawContactNormals = 0;
    int drawContactForces = 0;
    int drawFrictionForces = 0;
    int drawCOMs = 0;
    int drawStats = 0;
    /// Solver switches (1 on).
    int enableWarmStarting = 1;
    int enablePositionCorrection = 1;
    int enableTOI = 1;
    /// 1 while the game is paused: the level step then delivers no contacts, updates no entity.
    int pause = 0;
    /// Single-step switch of the debug panel.
    int singleStep = 0;
};
