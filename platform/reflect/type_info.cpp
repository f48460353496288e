#include "platform/reflect/type_info.hpp"

#include <memory>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>>& registry() {
    static std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> types;
    return types;
}
} // namespace

std::string lowerCaseName(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return out;
}

const TypeInfo::Field* TypeInfo::findField(std::string_view name, void*& object) const {
    std::string key = lowerCaseName(name);
    if (auto it = m_fields.find(key); it != m_fields.end()) return &it->second;
    for (const Base& base : m_bases) {
        const TypeInfo* info = findTypeInfo(base.type);
        if (!info) continue;
        void* sub = object ? base.upcast(object) : nullptr;
        if (const Field* field = info->findField(key, sub)) {
            object = sub;
            return field;
        }
    }
    return nullptr;
}

const TypeInfo::Method* TypeInfo::findMethod(std::string_view name, void*& object) const {
    std::string key = lowerCaseName(name);
    if (auto it = m_methods.find(key); it != m_methods.end()) return &it->second;
    for (const Base& base : m_bases) {
        const TypeInfo* info = findTypeInfo(base.type);
        if (!info) continue;
        void* sub = object ? base.upcast(object) : nullptr;
        if (const Method* method = info->findMethod(key, sub)) {
            object = sub;
            return method;
        }
    }
    return nullptr;
}

void TypeInfo::addField(Field field) {
    std::string key = lowerCaseName(field.name);
    m_fields.insert_or_assign(std::move(key), std::move(field));
}

void TypeInfo::addMethod(Method method) {
    std::string key = lowerCaseName(method.name);
    m_methods.insert_or_assign(std::move(key), std::move(method));
}

void TypeInfo::addBase(std::type_index base, Upcast upcast) {
    m_bases.push_back({base, upcast});
}

void TypeInfo::reset(std::string name) {
    m_name = std::move(name);
    m_fields.clear();
    m_methods.clear();
    m_bases.clear();
}

TypeInfo& registerTypeInfo(std::type_index type, std::string name) {
    auto& types = registry();
    auto it = types.find(type);
    if (it == types.end()) {
        it = types.emplace(type, std::make_unique<TypeInfo>(type, std::move(name))).first;
    } else {
        it->second->reset(std::move(name));
    }
    return *it->second;
}

const TypeInfo* findTypeInfo(std::type_index type) {
    const auto& types = registry();
    auto it = types.find(type);
    return it == types.end() ? nullptr : it->second.get();
}

} // namespace platform
