#pragma once
// The game-wide entry for deferred joint destruction: joints queued during a step are destroyed in
// the main physics world before the queued bodies.

#include "shell/core/singleton.hpp"

class b2Joint;

class TJointDestructor : public TSingleton<TJointDestructor> {
  public:


    /// Queues a joint of the main world for destruction after the current step, once; a joint
    /// that dies with its body before that leaves the queue by itself.
    static void Add(b2Joint* joint);
    /// Destroys the queued joints of the main world in queue order and empties the queue.
    static void Validate();
};
