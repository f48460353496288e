/*
 * Keeps a vector of named, shared objects and finds entries by name, id or object address. Adding
 * goes through addNewManagedItem, which checks the entry, creates the list on first use and
 * renumbers the ids. The finders and setters share three private searches that scan from the
 * front, so the earliest of several matches wins. Ids equal positions right after an addition;
 * sorting and removal can break that until renewIDs runs again.
 */
#include "entities/assets/list_manager.hpp"

#include <algorithm>
#include <utility>

namespace {

// Only A to Z are folded, so the result doesn't depend on the locale, and accented letters still
// differ by case.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Names are compared in lower case on both sides, without building lower-case copies.
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths also keep the index into b within range in the loop.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// The result points into the vector, so it must be used before anything is added, removed or
// sorted.
template <typename Entries, typename Pred> auto* firstWhere(Entries& list, Pred pred) {
    using Entry = std::remove_reference_t<decltype(list.front())>;
    Entry* found = nullptr;
    for (Entry& entry : list) {
        if (pred(entry)) {
            found = &entry;
            break;
        }
    }
    return found;
}

} // namespace

int TListManager::renewIDs() {
    if (!List) return 0;
    int id = 0;
    for (TListObj& entry : *List)
        entry.id = id++;
    return 1;
}

// The text "wall" gives "_wall", so a typed "Default" becomes "_Default" and can't equal the
// fallback name.
std::string TListManager::addNewObjectFromText(std::shared_ptr<void> object, std::string_view boxText,
                                               int internal) {
    std::string name = boxText.empty() ? std::string("Default") : "_" + std::string(boxText);
    if (!addNewManagedItem(TListObj(name, std::move(object), internal))) return {};
    return name;
}

int TListManager::addNewNamedObject(std::shared_ptr<void> object, std::string name, int internal) {
    return addNewManagedItem(TListObj(std::move(name), std::move(object), internal));
}

// The checks come before the list is created, so a refused entry leaves an absent list absent. An
// id that passes is then overwritten: with ids 0 and 2 left after a removal, the next addition
// gives 0, 1, 2, so ids held elsewhere may then mean another entry.
int TListManager::addNewManagedItem(TListObj entry) {
    if (entry.name.empty() || entry.id < 0 || !entry.obj) return 0;
    if (!List) List.emplace();
    List->push_back(std::move(entry));
    renewIDs();
    return 1;
}

void TListManager::sortManagedList() {
    if (!List) return;
    // Stable, so entries of equal names keep their order (the first stays the one found).
    std::stable_sort(List->begin(), List->end(),
                     [](const TListObj& a, const TListObj& b) { return nameOrderCompare(b, a) == 1; });
}

// Capitals sort before small letters: "Zebra" comes before "apple".
int TListManager::nameOrderCompare(const TListObj& a, const TListObj& b) {
    // std::string compares through char_traits<char>, that is by unsigned character codes.
    return a.name.compare(b.name) > 0 ? 1 : 0;
}

int TListManager::setObjectFromName(std::string_view name, std::shared_ptr<void> object) {
    TListObj* entry = findByName(name);
    if (!entry) return 0;
    entry->obj = std::move(object);
    return 1;
}

int TListManager::setObjectFromID(int id, std::shared_ptr<void> object) {
    TListObj* entry = findByID(id);
    if (!entry) return 0;
    entry->obj = std::move(object);
    return 1;
}

// The list isn't sorted again after a rename.
int TListManager::setNameFromObject(const void* object, std::string name) {
    TListObj* entry = findByObject(object);
    if (!entry) return 0;
    entry->name = std::move(name);
    return 1;
}

int TListManager::setInternalFromObject(const void* object, int value) {
    TListObj* entry = findByObject(object);
    if (!entry) return 0;
    entry->internal = value;
    return 1;
}

int TListManager::setInternalFromID(int id, int value) {
    TListObj* entry = findByID(id);
    if (!entry) return 0;
    entry->internal = value;
    return 1;
}

// The caller shares ownership, so the object outlives the removal of its entry for as long as the
// result is held.
std::shared_ptr<void> TListManager::FindObjectFromID(int id) const {
    const TListObj* entry = findByID(id);
    return entry ? entry->obj : nullptr;
}

std::shared_ptr<void> TListManager::FindObjectFromName(std::string_view name) const {
    const TListObj* entry = findByName(name);
    return entry ? entry->obj : nullptr;
}

std::string TListManager::FindNameFromObject(const void* object) const {
    const TListObj* entry = findByObject(object);
    return entry ? entry->name : std::string();
}

// A result of 0 may be the id of a real entry as well as a failed search.
int TListManager::FindIDFromObject(const void* object) const {
    const TListObj* entry = findByObject(object);
    return entry ? entry->id : 0;
}

int TListManager::RemoveFromID(int id) {
    TListObj* entry = findByID(id);
    if (!entry) return 0;
    // The pointer's distance from the start of the vector gives the iterator erase needs; the id
    // can't serve, as it may differ from the position.
    List->erase(List->begin() + (entry - List->data()));
    return 1;
}

int TListManager::RemoveFromName(std::string_view name) {
    TListObj* entry = findByName(name);
    if (!entry) return 0;
    List->erase(List->begin() + (entry - List->data()));
    return 1;
}

TListManager::ComboFilling TListManager::comboFilling(std::string_view nameToSelect) const {
    ComboFilling filling;
    if (!List) return filling;
    for (const TListObj& entry : *List) {
        // The setters don't repeat the checks made on adding, so an entry may lack a name or
        // object here.
        if (entry.name.empty() || !entry.obj) continue;
        filling.items.push_back({entry.name, entry.id, entry.obj.get(), entry.name == nameToSelect});
    }
    filling.selectFirst = nameToSelect.empty() && !filling.items.empty();
    return filling;
}

void TListManager::Reset(int all) {
    if (!List) return;
    if (all != 0) {
        // The emptied list still exists, so populateCmbox clears its box afterwards instead of
        // leaving the old items.
        List->clear();
        return;
    }
    std::erase_if(*List, [](const TListObj& entry) { return entry.internal == 0; });
}

int TListManager::Count() const {
    return List ? static_cast<int>(List->size()) : 0;
}

TListObj* TListManager::findByName(std::string_view name) {
    if (!List) return nullptr;
    return firstWhere(*List, [name](const TListObj& e) { return sameNameIgnoringCase(e.name, name); });
}

const TListObj* TListManager::findByName(std::string_view name) const {
    // The cast is sound because the search changes nothing and its result becomes const again.
    return const_cast<TListManager*>(this)->findByName(name);
}

TListObj* TListManager::findByObject(const void* object) {
    // A null address is turned away first, or it would match an entry that holds no object.
    if (!List || !object) return nullptr;
    return firstWhere(*List, [object](const TListObj& e) { return e.obj.get() == object; });
}

const TListObj* TListManager::findByObject(const void* object) const {
    return const_cast<TListManager*>(this)->findByObject(object);
}

TListObj* TListManager::findByID(int id) {
    if (!List) return nullptr;
    return firstWhere(*List, [id](const TListObj& e) { return e.id == id; });
}

const TListObj* TListManager::findByID(int id) const {
    return const_cast<TListManager*>(this)->findByID(id);
}
