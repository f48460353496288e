#pragma once
// EntityFactory: the element-name factory of the entities file. One table (entity_types.cpp)
// registers every entity type with one line: its element name, its creation function and its
// object kind. Names are matched in any letter case.

#include "entities/b2_object.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Makes an entity from its element, reading position, size and properties from it; null when
/// the creation fails (proxy limit, failing `Init`).
using EntityCreator = std::function<std::shared_ptr<TB2Object>(xmlNode* element)>;

/// The registry of entity types by element name.
class EntityFactory {
  public:
    /// One registered type.
    struct Entry {
        std::string elementName; ///< as the entity writes it ("GolfHole", "triggerButton")
        EntityCreator create;    ///< the creation from an element
        int kind = 0;            ///< the object kind its entities carry
        /// Used instead of `create` when a level is played (not edited) in capture the rabbit
        /// (game mode 2); empty for every type that stays itself.
        EntityCreator createInCaptureMode;
    };

    /// The game's factory, filled from the registration table on first use.
    static EntityFactory& instance();

    /// Registers `elementName`; a name registered before (any case) is replaced. Returns the
    /// entry, to chain `inCaptureMode`.
    Entry& add(std::string_view elementName, EntityCreator create, int kind);
    /// Registers type `T` through its `T::Create(element)`.
    template <typename T> Entry& add(std::string_view elementName, int kind) {
        return add(
            elementName, [](xmlNode* element) -> std::shared_ptr<TB2Object> { return T::Create(element); },
            kind);
    }
    /// Takes `elementName` out of the table (tests); false when it was not registered.
    bool removeEntry(std::string_view elementName);

    /// The entry of `elementName` in any letter case, or null.
    const Entry* find(std::string_view elementName) const;
    /// Every entry in registration order.
    const std::vector<Entry>& entries() const { return m_entries; }

    /// The entity made from `element` by the entry of its name: in game mode 2 outside the
    /// level editor by the entry's capture-mode creator when it has one. Null for a name the
    /// table lacks or a failed creation.
    std::shared_ptr<TB2Object> create(xmlNode* element) const;

  private:
    std::vector<Entry> m_entries;
};

/// Fills `factory` with every entity type of the game (the one registration table).
void registerEntityTypes(EntityFactory& factory);
