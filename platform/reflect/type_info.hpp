#pragma once
// The description of a reflected type: its number fields and its methods by name (compared
// ignoring case), and its base types. Descriptions live in a registry keyed by the C++ type;
// each type fills its own with a registration function (see type_builder.hpp).
//
// A look-up remembers what it found for the name as given, so that the next look-up of that name
// in that type is one hash probe; any registration forgets what was remembered everywhere.
// Registration and look-ups belong to one thread (the game's).

#include "platform/reflect/member_cache.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

/// The fields, methods and bases registered for one C++ type.
class TypeInfo {
  public:
    /// A number field, read and written as float.
    struct Field {
        std::string name;                      ///< the name as registered
        bool integer = false;                  ///< an integer field takes a value's whole part
        std::function<float(const void*)> get; ///< reads the field of an object of the type
        std::function<void(void*, float)> set; ///< writes the field of an object of the type
    };
    /// A method called with text arguments converted to its parameter types.
    struct Method {
        std::string name;      ///< the name as registered
        std::size_t arity = 0; ///< number of parameters
        /// Calls the method on an object of the type with at most `arity` texts; parameters
        /// beyond the texts given receive an empty text's value (0, false or empty text).
        std::function<void(void*, std::span<const std::string>)> call;
    };
    /// Converts a pointer to an object of this type into a pointer to its base sub-object.
    using Upcast = void* (*)(void*);

    TypeInfo(std::type_index type, std::string name) : m_type(type), m_name(std::move(name)) {}

    /// The C++ type described.
    std::type_index type() const { return m_type; }
    /// The registered type name (for messages).
    const std::string& name() const { return m_name; }

    /// Finds the field `name` ignoring case: this type's own entries first, then its bases' in
    /// the order they were declared. `object` (an object of this type) is turned into a pointer
    /// to the sub-object that the returned field expects. Nothing when no type has it.
    const Field* findField(std::string_view name, void*& object) const;
    /// Finds the method `name` in the same way as `findField`.
    const Method* findMethod(std::string_view name, void*& object) const;

    /// Adds or replaces (same name ignoring case) a field of this type.
    void addField(Field field);
    /// Adds or replaces (same name ignoring case) a method of this type.
    void addMethod(Method method);
    /// Declares `base` as a base type whose registered members this type inherits.
    void addBase(std::type_index base, Upcast upcast);
    /// Forgets every field, method and base and renames the description (re-registration).
    void reset(std::string name);

  private:
    struct Base {
        std::type_index type;
        Upcast upcast;
        // The base's description, found at the first look-up after it was registered (a
        // description, once made, lives as long as the program).
        mutable const TypeInfo* info = nullptr;
    };
    template <typename Member> using Found = typename MemberCache<Member>::Found;

    // The remembered result for `name`, worked out and remembered when new.
    template <typename Member> const Found<Member>& lookUp(std::string_view name) const;
    // Works out what `name` (whose hash is `hash`) finds and remembers it (the rare, slow way,
    // kept apart so that a remembered name costs no more than its probe).
    template <typename Member>
    [[gnu::noinline]] const Found<Member>& remember(std::string_view name, std::uint64_t hash) const;
    // Finds `key` (lower case) among this type's own members, then depth first in its bases,
    // adding to `path` the upcasts taken; null when no type has it (`path` then as it came).
    template <typename Member> const Member* resolve(std::string_view key, std::vector<Upcast>& path) const;
    template <typename Member> const std::map<std::string, Member, std::less<>>& members() const;
    template <typename Member> MemberCache<Member>& cache() const;

    std::type_index m_type;
    std::string m_name;
    std::map<std::string, Field, std::less<>> m_fields;   // keyed by the lower-case name
    std::map<std::string, Method, std::less<>> m_methods; // keyed by the lower-case name
    std::vector<Base> m_bases;
    mutable MemberCache<Field> m_foundFields;
    mutable MemberCache<Method> m_foundMethods;
    mutable std::uint64_t m_cachedGeneration = 0; // the registry's generation the caches hold
};

/// Returns the description of `type`, created empty on first use; a type registered again
/// keeps its description object (references stay valid) but starts empty under `name`.
TypeInfo& registerTypeInfo(std::type_index type, std::string name);
/// The description of `type`, or nothing when it was never registered.
const TypeInfo* findTypeInfo(std::type_index type);

/// `text` in lower case (ASCII letters only), the form in which member names are compared.
std::string lowerCaseName(std::string_view text);

} // namespace platform
