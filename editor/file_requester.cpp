#include "editor/file_requester.hpp"

#include "editor/level_editor.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/core/log.hpp"

#include <CEGUI/CEGUI.h>

TFileRequester* TFileRequester::Create() { return GetInstance() ? GetInstance() : new TFileRequester(); }

void TFileRequester::Init() {
    logInitAttempt("File Requester");
    if (CEGUI::Window* requester = loadManagerLayout("fileRequester.layout", "File Requester")) {
        attachWindow(TLevelEditor::window(), requester);
        requester->hide();
        subscribeWindowEvent("fileRequesterPanel", CEGUI::FrameWindow::EventCloseClicked,
                             CEGUI::Event::Subscriber(&closeEventWindow));
    }
    logInitSuccess("File Requester");
}
