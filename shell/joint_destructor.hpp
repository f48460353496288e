#pragma once
// The game-wide entry for deferred joint destruction: joints queued during a step are destroyed in
// the main physics world before the queued bodies.

class b2Joint;

class TJointDestructor {
  public:
    /// Registers the one instance; a second construction throws std::runtime_error
    /// "Cannot create multiple instances of Singleton Type".
    TJointDestructor();
    ~TJointDestructor();
    TJointDestructor(const TJointDestructor&) = delete;
    TJointDestructor& operator=(const TJointDestructor&) = delete;

    /// The one instance, created on first use.
    static TJointDestructor* Create();
    static TJointDestructor* GetInstance();

    /// Queues a joint of the main world for destruction after the current step, once; a joint
    /// that dies with its body before that leaves the queue by itself.
    static void Add(b2Joint* joint);
    /// Destroys the queued joints of the main world in queue order and empties the queue.
    static void Validate();
};
