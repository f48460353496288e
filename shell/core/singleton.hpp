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
        return slot();
    }
    /// The start-up's construction call: the same as `GetInstance`.
    static T* Create() { return GetInstance(); }
    /// The instance, or nullptr when none exists; never constructs one.
    static T* ExistingInstance() { return slot(); }

    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;

protected:
    TSingleton() {
        if (slot()) throw std::runtime_error("Cannot create multiple instances of Singleton Type");
        slot() = static_cast<T*>(this);
    }
    ~TSingleton() {
        if (slot() == static_cast<T*>(this)) slot() = nullptr;
    }

private:
    static T*& slot() {
        static T* instance = nullptr;
        return instance;
    }
};
