/*
 * Keeps one description for each registered C++ type and answers name look-ups in it, base types
 * included. A look-up first compares the count its caches were filled under with the global one
 * and empties both caches when they differ. It then probes the cache for the name; a miss walks
 * the type and its bases, and the outcome is stored even when nothing was found. Last, the
 * caller's object pointer is moved through the upcasts recorded on the way to the member.
 * Registration calls raise the global count, which is how stale results get dropped.
 */
#include "platform/reflect/type_info.hpp"

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>>& registry() {
    static std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> types;
    return types;
}

// Counts changes to any description (a type registered, a member or base added, a type started
// afresh). A look-up result stays good while the count is the one it was found under: what a name
// finds in a type depends on that type and its bases alone.
std::uint64_t& generation() {
    // Starts at 1 while a new TypeInfo holds 0, so the first look-up in any type finds a
    // difference and adopts the current count.
    static std::uint64_t count = 1;
    return count;
}

void descriptionsChanged() {
    ++generation();
}

// Names are short: they are lower-cased on the stack, longer ones on the heap.
class LowerCase {
  public:
    explicit LowerCase(std::string_view text) {
        char* out = m_small;
        // A name of 64 characters still fits the array; one of 65 goes to the string.
        if (text.size() > sizeof m_small) {
            m_large.resize(text.size());
            out = m_large.data();
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            out[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
        }
        m_view = std::string_view(out, text.size());
    }
    // The view points into this object's own buffer, so a copied view would still refer to the
    // original's characters.
    LowerCase(const LowerCase&) = delete;
    LowerCase& operator=(const LowerCase&) = delete;
    std::string_view view() const { return m_view; }

  private:
    char m_small[64];
    std::string m_large;
    std::string_view m_view;
};

} // namespace

std::string lowerCaseName(std::string_view text) {
    // The temporary lives until the end of the full expression, so its characters are copied out
    // before the buffer goes.
    return std::string(LowerCase(text).view());
}

template <typename Member> const std::map<std::string, Member, std::less<>>& TypeInfo::members() const {
    if constexpr (std::is_same_v<Member, Field>)
        return m_fields;
    else
        return m_methods;
}

template <typename Member> MemberCache<Member>& TypeInfo::cache() const {
    if constexpr (std::is_same_v<Member, Field>)
        return m_foundFields;
    else
        return m_foundMethods;
}

template <typename Member>
const Member* TypeInfo::resolve(std::string_view key, std::vector<Upcast>& path) const {
    const auto& own = members<Member>();
    // An own member hides one of the same name in a base, and is found with no upcast added.
    if (auto it = own.find(key); it != own.end()) return &it->second;
    for (const Base& base : m_bases) {
        // Looked up late so that a base may be registered after the types derived from it. A base
        // still unknown is passed over and tried again the next time a name is worked out.
        if (!base.info) base.info = findTypeInfo(base.type);
        if (!base.info) continue;
        // Pushed before going down and popped when the branch has nothing, so a hit leaves just
        // the steps that lead to it. With C derived from B and B from A, a member of A found from
        // C leaves C-to-B, then B-to-A.
        path.push_back(base.upcast);
        if (const Member* member = base.info->resolve<Member>(key, path)) return member;
        path.pop_back();
    }
    return nullptr;
}

template <typename Member> const TypeInfo::Found<Member>& TypeInfo::lookUp(std::string_view name) const {
    if (m_cachedGeneration != generation()) {
        m_foundFields.clear();
        m_foundMethods.clear();
        m_cachedGeneration = generation();
    }
    const std::uint64_t hash = MemberCache<Member>::hashOf(name);
    if (const Found<Member>* known = cache<Member>().find(name, hash)) return *known;
    return remember<Member>(name, hash);
}

template <typename Member>
const TypeInfo::Found<Member>& TypeInfo::remember(std::string_view name, std::uint64_t hash) const {
    Found<Member> result;
    result.member = resolve<Member>(LowerCase(name).view(), result.path);
    if (!result.member) result.path.clear();
    return cache<Member>().insert(name, hash, std::move(result));
}

const TypeInfo::Field* TypeInfo::findField(std::string_view name, void*& object) const {
    const Found<Field>& found = lookUp<Field>(name);
    // The upcasts run in recorded order, each working on the previous one's result. A null object
    // is left alone and the member still returned, so a name can be checked without an object.
    if (found.member && object)
        for (const Upcast upcast : found.path)
            object = upcast(object);
    return found.member;
}

const TypeInfo::Method* TypeInfo::findMethod(std::string_view name, void*& object) const {
    const Found<Method>& found = lookUp<Method>(name);
    if (found.member && object)
        for (const Upcast upcast : found.path)
            object = upcast(object);
    return found.member;
}

void TypeInfo::addField(Field field) {
    // The key is made first because the next line moves the field, its name included, into the
    // map.
    std::string key = lowerCaseName(field.name);
    m_fields.insert_or_assign(std::move(key), std::move(field));
    descriptionsChanged();
}

void TypeInfo::addMethod(Method method) {
    std::string key = lowerCaseName(method.name);
    m_methods.insert_or_assign(std::move(key), std::move(method));
    descriptionsChanged();
}

void TypeInfo::addBase(std::type_index base, Upcast upcast) {
    // The order of this list decides which base wins when two of them have the same name.
    m_bases.push_back({base, upcast});
    descriptionsChanged();
}

void TypeInfo::reset(std::string name) {
    // The caches are not emptied here; the raised count does that at the next look-up. Field and
    // method pointers handed out earlier stop being valid.
    m_name = std::move(name);
    m_fields.clear();
    m_methods.clear();
    m_bases.clear();
    descriptionsChanged();
}

TypeInfo& registerTypeInfo(std::type_index type, std::string name) {
    auto& types = registry();
    auto it = types.find(type);
    if (it == types.end()) {
        // The map owns descriptions through pointers, so references to them survive a rehash when
        // more types arrive.
        it = types.emplace(type, std::make_unique<TypeInfo>(type, std::move(name))).first;
        // A type that was named as a base before it was registered lends its members from now on.
        descriptionsChanged();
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
