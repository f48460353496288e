#include "editor/level_editor.hpp"

#include "menus/menu.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/core/log.hpp"

#include <CEGUI/Window.h>

int editorActive = 0;

namespace {
CEGUI::Window* editorWindow = nullptr;
}

TLevelEditor::~TLevelEditor() {
    editorWindow = nullptr;
    editorActive = 0;
}

TLevelEditor* TLevelEditor::Create() { return GetInstance() ? GetInstance() : new TLevelEditor(); }

void TLevelEditor::Init() {
    logInitAttempt("Level Editor");
    editorWindow = loadManagerLayout("levelEditor.layout", "Level Editor");
    if (editorWindow) {
        attachWindow(TMenu::sheet(), editorWindow);
        editorWindow->hide();
    }
    logInitSuccess("Level Editor");
}

void TLevelEditor::Update() {}

void TLevelEditor::draw() {}

CEGUI::Window* TLevelEditor::window() { return editorWindow; }

bool TLevelEditor::isWindowVisible() { return editorWindow && editorWindow->isVisible(); }

void TLevelEditor::switchEditor() {
    if (!editorWindow) return;
    const bool show = !editorWindow->isVisible();
    editorWindow->setVisible(show);
    editorActive = show ? 1 : 0;
}
