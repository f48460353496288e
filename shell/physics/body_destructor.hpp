#pragma once
// The game-wide entry for deferred body destruction: bodies queued during a step are destroyed in
// the main physics world at the end of the level step and during level loading.

#include "shell/core/singleton.hpp"

class b2Body;

class TBodyDestructor : public TSingleton<TBodyDestructor> {
  public:


    /// Queues a body of the main world for destruction after the current step; a body already
    /// queued is not added again. Without a main world nothing happens.
    static void Add(b2Body* body);
    /// Destroys the queued bodies of the main world in queue order and empties the queue (call
    /// after `TJointDestructor::Validate`). Nothing queued: nothing happens.
    static void Validate();
};
