#pragma once
// The game-wide entry for deferred body destruction: bodies queued during a step are destroyed in
// the main physics world at the end of the level step and during level loading.

class b2Body;

class TBodyDestructor {
  public:
    /// Registers the one instance; a second construction throws std::runtime_error
    /// "Cannot create multiple instances of Singleton Type".
    TBodyDestructor();
    ~TBodyDestructor();
    TBodyDestructor(const TBodyDestructor&) = delete;
    TBodyDestructor& operator=(const TBodyDestructor&) = delete;

    /// The one instance, created on first use.
    static TBodyDestructor* Create();
    static TBodyDestructor* GetInstance();

    /// Queues a body of the main world for destruction after the current step; a body already
    /// queued is not added again. Without a main world nothing happens.
    static void Add(b2Body* body);
    /// Destroys the queued bodies of the main world in queue order and empties the queue (call
    /// after `TJointDestructor::Validate`). Nothing queued: nothing happens.
    static void Validate();
};
