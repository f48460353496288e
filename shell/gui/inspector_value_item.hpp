#pragma once
// InspectorValueItem: the value cell of a row of the level editor's property inspector. It
// carries the setter of the property the row shows; the inspector calls it with the edited
// text.

#include <CEGUI/widgets/ListboxTextItem.h>

#include <functional>
#include <string>

/// Receives the edited text of an inspector row.
using InspectorSetter = std::function<void(const std::string& text)>;

/// A list item holding the setter of its row (none for a read-only row).
class InspectorValueItem : public CEGUI::ListboxTextItem {
public:
    /// An item showing text with that id; owner is the object the row belongs to.
    InspectorValueItem(const CEGUI::String& text, unsigned int id, void* owner, std::string setterName,
                       InspectorSetter setter);

    /// The name of the setter, empty for a read-only row.
    const std::string& setterName() const { return m_setterName; }
    /// Whether the row can be edited.
    bool hasSetter() const { return static_cast<bool>(m_setter); }
    /// Hands text to the setter; does nothing for a read-only row.
    void callSetter(const std::string& text) const;

private:
    std::string m_setterName;
    InspectorSetter m_setter;
};
