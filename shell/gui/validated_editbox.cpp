/*
 * Puts an edit box with its own regular-expression matcher in place of the GUI library's
 * "CEGUI/Editbox", so existing looks get it unchanged.
 */
#include "shell/gui/validated_editbox.hpp"

#include <CEGUI/TplWindowFactory.h>
#include <CEGUI/WindowFactoryManager.h>

const CEGUI::String ValidatedEditbox::WidgetTypeName("Kelvoran/Editbox");

// The matcher is handed over in the body because members are constructed only after the Editbox
// base.
ValidatedEditbox::ValidatedEditbox(const CEGUI::String& type, const CEGUI::String& name)
    : CEGUI::Editbox(type, name) {
    // The box's validation string is ".*" until set, which the matcher starts with.
    setValidator(&m_matcher);
}

void ValidatedEditbox::registerWindowType() {
    auto& factories = CEGUI::WindowFactoryManager::getSingleton();
    // The early return also keeps the alias from being added a second time.
    if (factories.isFactoryPresent(WidgetTypeName)) return;
    factories.addFactory<CEGUI::TplWindowFactory<ValidatedEditbox>>();
    factories.addWindowTypeAlias("CEGUI/Editbox", WidgetTypeName);
}
