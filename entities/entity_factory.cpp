/*
 * Maps element names to creators in a vector searched in order, ignoring case. `add` keeps each
 * name unique, and `create` looks the name up and picks the normal or capture-mode creator.
 */
#include "entities/entity_factory.hpp"

#include "entities/entity_context.hpp"
#include "shell/files/xml_tools.hpp"

#include <algorithm>

EntityFactory& EntityFactory::instance() {
    // The table is filled before the static exists, so `registerEntityTypes` must use its
    // parameter and not call `instance()`.
    static EntityFactory factory = [] {
        EntityFactory filled;
        registerEntityTypes(filled);
        return filled;
    }();
    return factory;
}

EntityFactory::Entry& EntityFactory::add(std::string_view elementName, EntityCreator create, int kind) {
    for (Entry& entry : m_entries) {
        if (equalsIgnoringCase(entry.elementName, elementName)) {
            // The replacement keeps its place in the order but loses any capture-mode creator,
            // which must be set again.
            entry = Entry{std::string(elementName), std::move(create), kind, {}};
            return entry;
        }
    }
    // The returned reference holds only until a later `add` or removal moves the entries.
    return m_entries.emplace_back(Entry{std::string(elementName), std::move(create), kind, {}});
}

bool EntityFactory::removeEntry(std::string_view elementName) {
    return std::erase_if(m_entries, [elementName](const Entry& entry) {
               return equalsIgnoringCase(entry.elementName, elementName);
           }) > 0;
}

const EntityFactory::Entry* EntityFactory::find(std::string_view elementName) const {
    for (const Entry& entry : m_entries)
        if (equalsIgnoringCase(entry.elementName, elementName)) return &entry;
    return nullptr;
}

std::shared_ptr<TB2Object> EntityFactory::create(xmlNode* element) const {
    const Entry* entry = find(xmlName(element));
    if (!entry) return nullptr;
    // A level opened for editing keeps its own elements, so that saving it never turns one
    // type into another for good.
    const EntityContext& context = entityContext();
    if (entry->createInCaptureMode && context.gameMode == 2 && !context.levelEditorActive)
        return entry->createInCaptureMode(element);
    return entry->create ? entry->create(element) : nullptr;
}
