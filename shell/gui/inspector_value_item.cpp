/*
 * Keeps a row's setter beside its list text and forwards edited text to it.
 */
#include "shell/gui/inspector_value_item.hpp"

#include <utility>

InspectorValueItem::InspectorValueItem(const CEGUI::String& text, unsigned int id, void* owner,
                                       std::string setterName, InspectorSetter setter)
    : CEGUI::ListboxTextItem(text, id, owner), m_setterName(std::move(setterName)), m_setter(std::move(setter)) {}

void InspectorValueItem::callSetter(const std::string& text) const {
    // Calling an empty std::function would throw std::bad_function_call.
    if (m_setter) m_setter(text);
}
