#pragma once
// TOI: the base of every property wrapper. A wrapper is one editable setting of an entity: it
// knows its owner, loads itself from and saves itself to the entity's XML element, and describes
// its rows of the level editor's inspector. Wrappers made with an owner join that owner's
// property list in construction order, which is their declaration order in the entity types;
// that one list drives loading, saving, cloning and inspection.

#include "entities/properties/inspector_row.hpp"

#include <vector>

struct _xmlNode;
typedef struct _xmlNode xmlNode;

class TB2Object;

/// Base of the property wrappers. Not copyable: the owner's list holds its address.
class TOI {
  public:
    /// A wrapper owned by `owner` (may be null), appended to the owner's property list.
    explicit TOI(TB2Object* owner);
    virtual ~TOI();
    TOI(const TOI&) = delete;
    TOI& operator=(const TOI&) = delete;

    /// The owning entity; null for a wrapper without owner or after `Remove`.
    TB2Object* GetParent() const { return parent; }
    /// Stores the owning entity (the property list is not changed).
    void SetParent(TB2Object* owner) { parent = owner; }

    /// Reads the wrapper from `element` when the element's name is its node name (any case);
    /// ignores every other element. Wrappers stored as attributes of the entity element do
    /// nothing here.
    virtual void loadFromXml(xmlNode* element);
    /// Writes the wrapper into the entity's element `entityElement`, normally only when the
    /// value differs from its default.
    virtual void saveToXML(xmlNode* entityElement) const;
    /// Wrappers stored as attributes of the entity element (position, size, two points) read
    /// them from `entityElement`; the others do nothing. Creation calls it before the children.
    virtual void readPlacement(xmlNode* entityElement);
    /// The wrapper's inspector rows, in display order.
    virtual std::vector<InspectorRow> inspectorRows() const = 0;
    /// Adds the rows to the level editor's inspector with colour kind `colourKind` (0-8) and row
    /// id `id`; each value cell carries the wrapper's text setter, called by name.
    void Add(int colourKind, int id) const;
    /// Clears the wrapper: parent dropped, numbers 0, texts empty.
    virtual void Remove();

  protected:
    TB2Object* parent = nullptr; ///< the owning entity
};
