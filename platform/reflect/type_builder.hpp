#pragma once
// Registration of a type's reflected members in a few readable lines, one registration function
// per type, called once at start-up:
//
//   void registerGolfBallType() {
//       platform::registerType<TGolfBall>("TGolfBall")
//           .base<TBallType>()
//           .field("currentFrame", &TGolfBall::currentFrame)
//           .method("lifeAnimation", &TGolfBall::lifeAnimation);
//   }
//
// Members may be declared in a base class. A base named with `base` lends its registered
// members; an entry of the same name registered here overrides the base's.

#include "platform/reflect/text_convert.hpp"
#include "platform/reflect/type_info.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace platform {

namespace reflect_detail {

// A float written into a number field: floating fields take it as is, integer fields its whole
// part (fraction dropped, not a number gives 0, saturated to the field's range).
template <typename V> V numberFromFloat(float value) {
    if constexpr (std::is_floating_point_v<V>) {
        return static_cast<V>(value);
    } else if constexpr (std::is_same_v<V, bool>) {
        return std::trunc(value) != 0.0f && !std::isnan(value);
    } else {
        if (std::isnan(value)) return 0;
        // Within the range the conversion itself drops the fraction; at its ends a value whose
        // whole part reaches a limit gives that limit (so does any value beyond it).
        const double v = static_cast<double>(value);
        if (v <= static_cast<double>(std::numeric_limits<V>::min())) return std::numeric_limits<V>::min();
        if (v >= static_cast<double>(std::numeric_limits<V>::max())) return std::numeric_limits<V>::max();
        return static_cast<V>(v);
    }
}

// A text argument converted to a parameter type.
template <typename A> std::remove_cvref_t<A> argumentFromText(const std::string& text) {
    using P = std::remove_cvref_t<A>;
    static_assert(!std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>,
                  "a method called by name cannot take a non-const reference");
    if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>) {
        return P(text);
    } else if constexpr (std::is_same_v<P, bool>) {
        return textToBool(text);
    } else if constexpr (std::is_same_v<P, float>) {
        return textToFloat(text);
    } else if constexpr (std::is_floating_point_v<P>) {
        return static_cast<P>(textToDouble(text));
    } else if constexpr (std::is_integral_v<P>) {
        int value = textToInt(text);
        if (std::cmp_less(value, std::numeric_limits<P>::min())) return std::numeric_limits<P>::min();
        if (std::cmp_greater(value, std::numeric_limits<P>::max())) return std::numeric_limits<P>::max();
        return static_cast<P>(value);
    } else {
        static_assert(std::is_arithmetic_v<P>, "a method called by name takes numbers, bool or text");
    }
}

template <typename F> struct MethodTraits;
template <typename R, typename C, typename... A> struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Args = std::tuple<A...>;
};
template <typename R, typename C, typename... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <typename R, typename C, typename... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <typename R, typename C, typename... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...)> {};

// The text for parameter `index`: the one given, or an empty text when fewer were given.
inline const std::string& textAt(std::span<const std::string> args, std::size_t index) {
    static const std::string none;
    return index < args.size() ? args[index] : none;
}

template <typename T, typename F, std::size_t... I>
void callWithTexts(F fn, T* object, std::span<const std::string> args, std::index_sequence<I...>) {
    using Args = typename MethodTraits<F>::Args;
    (void)args; // unused by methods without parameters
    (object->*fn)(argumentFromText<std::tuple_element_t<I, Args>>(textAt(args, I))...);
}

} // namespace reflect_detail

/// Fills the description of type `T`; every call returns the builder for chaining.
template <typename T> class TypeBuilder {
  public:
    /// Starts (or restarts) the description of `T` under `name`.
    explicit TypeBuilder(std::string name) : m_info(registerTypeInfo(typeid(T), std::move(name))) {}

    /// Inherits the registered members of `B`, a base class of `T` (registered before or after).
    template <typename B> TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base class");
        m_info.addBase(typeid(B),
                       [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); });
        return *this;
    }

    /// A number data member (float, double, int or another integer type) named `name`.
    template <typename C, typename V> TypeBuilder& field(std::string_view name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        static_assert(std::is_arithmetic_v<V>, "only number fields are reflected");
        TypeInfo::Field field;
        field.name = std::string(name);
        field.integer = std::is_integral_v<V>;
        field.get = [member](const void* object) {
            return static_cast<float>(static_cast<const T*>(object)->*member);
        };
        field.set = [member](void* object, float value) {
            static_cast<T*>(object)->*member = reflect_detail::numberFromFloat<V>(value);
        };
        m_info.addField(std::move(field));
        return *this;
    }

    /// A number reached through a getter (no parameter, returns a number) and a setter (one
    /// number parameter), for values that are not plain data members.
    template <typename G, typename S> TypeBuilder& field(std::string_view name, G getter, S setter) {
        using Value =
            std::remove_cvref_t<std::tuple_element_t<0, typename reflect_detail::MethodTraits<S>::Args>>;
        static_assert(std::is_arithmetic_v<Value>, "only number fields are reflected");
        TypeInfo::Field field;
        field.name = std::string(name);
        field.integer = std::is_integral_v<Value>;
        field.get = [getter](const void* object) {
            return static_cast<float>((static_cast<const T*>(object)->*getter)());
        };
        field.set = [setter](void* object, float value) {
            (static_cast<T*>(object)->*setter)(reflect_detail::numberFromFloat<Value>(value));
        };
        m_info.addField(std::move(field));
        return *this;
    }

    /// A member function named `name`, callable with text arguments converted to its parameter
    /// types (int and other integers, float, double, bool, std::string, std::string_view); its
    /// result is ignored.
    template <typename F> TypeBuilder& method(std::string_view name, F fn) {
        using Traits = reflect_detail::MethodTraits<F>;
        static_assert(std::is_base_of_v<typename Traits::Class, T>, "the method belongs to another class");
        constexpr std::size_t arity = std::tuple_size_v<typename Traits::Args>;
        TypeInfo::Method method;
        method.name = std::string(name);
        method.arity = arity;
        method.call = [fn](void* object, std::span<const std::string> args) {
            reflect_detail::callWithTexts(fn, static_cast<T*>(object), args,
                                          std::make_index_sequence<arity>{});
        };
        m_info.addMethod(std::move(method));
        return *this;
    }

  private:
    TypeInfo& m_info;
};

/// Starts the registration of type `T` under `name` (see the example at the top).
template <typename T> TypeBuilder<T> registerType(std::string name) {
    return TypeBuilder<T>(std::move(name));
}

} // namespace platform
