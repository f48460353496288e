/*
 * Binds each row to the wrapper it came from, so that edited text travels back through the
 * reflection registry to the setter the row names.
 */
#include "entities/properties/inspector_rows.hpp"

#include "entities/properties/property_reflection.hpp"
#include "entities/properties/toi.hpp"
#include "platform/reflect/object_ref.hpp"
#include "shell/gui/gui_helpers.hpp"

void addInspectorRows(const TOI& owner, const std::vector<InspectorRow>& rows, int colourKind, int id) {
    registerPropertyTypes();
    // The inspector edits the wrapper: the row keeps it, not a copy.
    TOI* wrapper = const_cast<TOI*>(&owner);
    for (const InspectorRow& row : rows) {
        InspectorSetter setter;
        if (!row.setterName.empty()) {
            // The name is copied because the callback may run after `rows` is gone; the wrapper is
            // a bare pointer and must still exist then.
            setter = [wrapper, name = row.setterName](const std::string& text) {
                platform::callMethod(platform::ObjectRef(wrapper), name, {text});
            };
        }
        addInspectorRow(wrapper, row.setterName, std::move(setter), row.title, row.valueText, colourKind,
                        static_cast<unsigned int>(id));
    }
}
