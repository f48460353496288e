#pragma once
// Base of the game's manager singletons: one instance per type for the whole run.

#include <stdexcept>

/// The first construction of a `T` registers it as the instance; a second construction while
/// one exists throws "Cannot create multiple instances of Singleton Type". Destroying the
/// instance unregisters it (tests create and destroy managers).
template <class T>
class TSingleton {
public:
    /// The instance, constructed on the first call; it then lives for the whole run.
    static T* GetInstance() {
        if (!slot()) new T(); // the constructor registers it
        return static_cast<T*>(slot());
    }
    /// The start-up's construction call: the same as `GetInstance`.
    static T* Create() { return GetInstance(); }
    /// The instance, or nullptr when none exists; never constructs one.
    static T* ExistingInstance() { return static_cast<T*>(slot()); }

    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;

protected:
    // The base is registered, not the T: while the base is being built (or destroyed) the
    // object is no T yet (any more), and a cast to T would be undefined. Readers cast once the
    // T is complete.
    TSingleton() {
        if (slot()) throw std::runtime_error("Cannot create multiple instances of Singleton Type");
        slot() = this;
    }
    ~TSingleton() {
        if (slot() == this) slot() = nullptr;
    }

private:
    static TSingleton*& slot() {
        static TSingleton* instance = nullptr;
        return instance;
    }
};
