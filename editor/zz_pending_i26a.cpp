#include "editor/file_requester.hpp"
#include "editor/level_editor.hpp"

// defined by the level-files branch; this file is deleted at merge
bool TLevelEditor::saveMap(const std::string&, int) {
    return false;
}
// defined by the level-files branch; this file is deleted at merge
void TLevelEditor::loadLevel(const std::string&, int) {}
// defined by the level-editor branch; this file is deleted at merge
void TLevelEditor::resetMouseTool() {}
// defined by the file-requester branch; this file is deleted at merge
void TFileRequester::localRequest(const std::string&, const std::string&, const std::string&,
                                  CEGUI::Window*) {}
