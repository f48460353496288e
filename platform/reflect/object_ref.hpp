#pragma once
// A reference to any object together with the description of its run-time type, and the
// by-name operations on it: set and read a number field, call a method with text arguments.
// Tweens, inspector setters and state machines reach their targets this way:
//
//   platform::ObjectRef target = entity;               // any T*, even a base pointer
//   platform::setField(target, "currentFrame", 3.7f);  // an int field receives 3
//   platform::callMethod(target, "transitionMenuWnd", {"4"});

#include "platform/reflect/type_info.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

/// An object and the description of its type; empty when made from a null pointer. The object
/// must outlive every use of the reference (the reference does not own it).
class ObjectRef {
  public:
    /// An empty reference.
    ObjectRef() = default;
    /// An empty reference.
    ObjectRef(std::nullptr_t) {}
    /// A reference to `object`. For a polymorphic type the run-time type's description is used
    /// when that type is registered, otherwise the description of `T`; without either, the
    /// reference holds the object but finds no member.
    template <typename T>
    requires(!std::is_void_v<T> && !std::is_const_v<T>) ObjectRef(T* object) {
        if (!object) return;
        if constexpr (std::is_polymorphic_v<T>) {
            if (const TypeInfo* info = findTypeInfo(typeid(*object))) {
                // The registered run-time type expects a pointer to the whole object.
                m_object = dynamic_cast<void*>(object);
                m_type = info;
                return;
            }
        }
        m_object = static_cast<void*>(object);
        m_type = findTypeInfo(typeid(T));
    }
    /// A reference to `object`, described by `type` (which must describe the object's type).
    ObjectRef(void* object, const TypeInfo* type) : m_object(object), m_type(type) {}

    /// The object (null for an empty reference).
    void* object() const { return m_object; }
    /// The description used for look-ups (null when the type is not registered).
    const TypeInfo* type() const { return m_type; }
    /// True when the reference holds an object.
    explicit operator bool() const { return m_object != nullptr; }
    /// True when both refer to the same object.
    bool operator==(const ObjectRef& other) const { return m_object == other.m_object; }

  private:
    void* m_object = nullptr;
    const TypeInfo* m_type = nullptr;
};

/// Outcome of `callMethod`.
enum class CallStatus { Called, NoTarget, UnknownMethod, WrongArgumentCount };

/// What `callMethod` does when fewer arguments than parameters are given.
enum class MissingArguments {
    Refuse,  ///< the call fails with WrongArgumentCount
    PassZero ///< the missing parameters receive 0, false or empty text (the tweens' rule)
};

/// Writes `value` into the number field `name` (any case, base types included) of `target`;
/// an integer field takes the whole part. False when the target is empty or lacks the field.
bool setField(ObjectRef target, std::string_view name, float value);
/// Reads the number field `name` of `target` as a float; nothing when it lacks the field.
std::optional<float> getField(ObjectRef target, std::string_view name);
/// True when `target` has a number field `name` (any case, base types included).
bool hasField(ObjectRef target, std::string_view name);
/// True when `target` has a method `name` (any case, base types included).
bool hasMethod(ObjectRef target, std::string_view name);

/// Calls the method `name` (any case, base types included) of `target` with `args`, each
/// converted to the type of the parameter in its position (text rules of text_convert.hpp).
/// More arguments than parameters always fail; fewer fail or are padded as `missing` says.
/// Nothing is called unless the result is Called.
CallStatus callMethod(ObjectRef target, std::string_view name, const std::vector<std::string>& args = {},
                      MissingArguments missing = MissingArguments::Refuse);

/// A short English description of a call's outcome, for log lines.
const char* callStatusText(CallStatus status);

} // namespace platform
