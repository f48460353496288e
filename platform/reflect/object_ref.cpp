/*
 * Implements by-name access to fields and methods. Each function looks the name up in the
 * reference's TypeInfo, then runs the accessor or call stored there. An unregistered type has no
 * description, so its look-ups fail like those for an unknown name.
 */
#include "platform/reflect/object_ref.hpp"

namespace platform {

bool setField(ObjectRef target, std::string_view name, float value) {
    if (!target || !target.type()) return false;
    void* object = target.object();
    const TypeInfo::Field* field = target.type()->findField(name, object);
    if (!field) return false;
    // Fields registered through TypeBuilder saturate here: 300 written to an 8-bit unsigned field
    // stores 255.
    field->set(object, value);
    return true;
}

std::optional<float> getField(ObjectRef target, std::string_view name) {
    if (!target || !target.type()) return std::nullopt;
    void* object = target.object();
    const TypeInfo::Field* field = target.type()->findField(name, object);
    if (!field) return std::nullopt;
    // Integers pass through float, so beyond 2^24 they may be rounded: 16777217 reads as 16777216.
    return field->get(object);
}

bool hasField(ObjectRef target, std::string_view name) {
    if (!target.type()) return false;
    // Only the description matters here, so no object is needed.
    void* object = nullptr;
    return target.type()->findField(name, object) != nullptr;
}

bool hasMethod(ObjectRef target, std::string_view name) {
    if (!target.type()) return false;
    void* object = nullptr;
    return target.type()->findMethod(name, object) != nullptr;
}

CallStatus callMethod(ObjectRef target, std::string_view name, const std::vector<std::string>& args,
                      MissingArguments missing) {
    // Tested before the type, because an empty reference has neither and must report NoTarget.
    if (!target) return CallStatus::NoTarget;
    if (!target.type()) return CallStatus::UnknownMethod;
    void* object = target.object();
    const TypeInfo::Method* method = target.type()->findMethod(name, object);
    if (!method) return CallStatus::UnknownMethod;
    // With two parameters, three arguments fail in either mode, while one passes only under
    // PassZero.
    if (args.size() > method->arity) return CallStatus::WrongArgumentCount;
    // The call gives each parameter without a text an empty one, which converts to 0, false or
    // empty text whatever the parameter type.
    if (args.size() < method->arity && missing == MissingArguments::Refuse)
        return CallStatus::WrongArgumentCount;
    method->call(object, args);
    return CallStatus::Called;
}

const char* callStatusText(CallStatus status) {
    switch (status) {
    case CallStatus::Called:
        return "called";
    case CallStatus::NoTarget:
        return "no target object";
    case CallStatus::UnknownMethod:
        return "no method of that name";
    case CallStatus::WrongArgumentCount:
        return "wrong number of arguments";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

} // namespace platform
