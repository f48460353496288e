/*
 * Creates the skin editor's single instance on demand and hides its panel at start-up, logging
 * before and after.
 */
#include "entities/skin_editor.hpp"

#include "shell/log.hpp"
#include "shell/window_registry.hpp"

#include <CEGUI/Window.h>

TSkinEditor* TSkinEditor::Create() { return GetInstance() ? GetInstance() : new TSkinEditor(); }

void TSkinEditor::Init() {
    logInitAttempt("Skin Editor");
    if (CEGUI::Window* panel = WindowRegistry::find("skinPanel")) panel->hide();
    logInitSuccess("Skin Editor");
}
