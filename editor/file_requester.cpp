/*
 * Lets the user browse below the maps folder and hands one file's path to a window chosen by the
 * caller. The widget pointers live in this source, while the request itself (start folder, folder
 * shown, filters, result window) lives in the singleton, which the static event handlers reach
 * through `self()`. `buildPanel` has to run first, since it finds the widgets and binds the
 * events. `localRequest` then resets the state and fills the list, a single click puts a relative
 * path into the path box, and OK or a double click either changes folder or delivers that box's
 * text.
 */
#include "editor/file_requester.hpp"

#include "editor/level_editor.hpp"
#include "platform/stream/files.hpp"
#include "shell/core/log.hpp"
#include "shell/core/paths.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"

#include <CEGUI/CEGUI.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Not owned here: CEGUI owns both widgets. They stay null until `buildPanel` finds them, and again
// after the destructor, so each use tests for null.
CEGUI::FrameWindow* requesterPanel = nullptr;
CEGUI::Combobox* extensionCombo = nullptr;

TFileRequester& self() {
    return *TFileRequester::GetInstance();
}

// An absolute, lexically normal path without a trailing "/".
std::string absoluteFolder(const std::string& path) {
    // With an error code, fs::absolute returns an empty path on failure instead of throwing; the
    // result is then "", which `refreshView` refuses. An empty argument stands for the working
    // directory.
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path.empty() ? "." : path), error).lexically_normal();
    std::string text = absolute.generic_string();
    // The size test keeps a lone "/" intact.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// Resolved the same way as the folder shown, so `itemChosen` can compare the two as plain strings.
std::string mapsRoot() {
    return absoluteFolder(mapsDir);
}

// Whether `path` (absolute, normal) is `root` or lies below it, component by component.
bool isWithin(const std::string& root, const std::string& path) {
    // With root "/g/maps", "/g/maps/a" gives "a" and is inside, the root itself gives "." and is
    // inside, while "/g/maps2" gives "../maps2" and is outside, although a plain prefix test would
    // accept it. An empty result means no relative path exists.
    const fs::path relative = fs::path(path).lexically_relative(root);
    if (relative.empty()) return false;
    const auto first = relative.begin();
    return first == relative.end() || *first != "..";
}

// `from` must not be empty, or the search would match forever. It resumes after the inserted text,
// so a replacement is not itself replaced.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Returns one part more than there are separators, so there is at least one, possibly empty:
// "a;b;" gives "a", "b" and "". `localRequest` relies on this when it reads `pieces[0]`.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

CEGUI::Listbox* requesterList() {
    return WindowRegistry::getAs<CEGUI::Listbox>("viewRequesterListbox");
}

// The selected item's text without its folder brackets; empty when nothing is selected.
std::string selectedName() {
    CEGUI::Listbox* list = requesterList();
    const CEGUI::ListboxItem* item = list ? list->getFirstSelectedItem() : nullptr;
    if (!item) return {};
    std::string name = fromCeguiString(item->getText());
    // "[..]" becomes ".." and "[img]" becomes "img", undoing what `folderItems` adds for display.
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    return name;
}

void closeRequester() {
    if (!requesterPanel) return;
    // The modal state is given up along with the visibility, so that the other windows get input
    // again.
    requesterPanel->setModalState(false);
    requesterPanel->hide();
}

bool cancelRequest(const CEGUI::EventArgs&) {
    closeRequester();
    return true;
}

} // namespace

TFileRequester::~TFileRequester() {
    requesterPanel = nullptr;
    extensionCombo = nullptr;
}

TFileRequester* TFileRequester::Create() {
    return GetInstance();
}

void TFileRequester::Init() {
    logInitAttempt("File Requester");
    logInitSuccess("File Requester");
}

void TFileRequester::buildPanel() {
    CEGUI::Window* root = loadManagerLayout("fileRequester.layout", "File Requester");
    if (root) {
        attachWindow(TLevelEditor::window(), root);
        requesterPanel = WindowRegistry::getAs<CEGUI::FrameWindow>("fileRequesterPanel");
        if (requesterPanel) requesterPanel->hide();
        extensionCombo = WindowRegistry::getAs<CEGUI::Combobox>("extensionRequesterCmbox");
        if (CEGUI::Window* ok = WindowRegistry::find("validRequesterBtn"))
            ok->setText(toCeguiString(GetLocaleText("ok", "")));
        if (CEGUI::Window* cancel = WindowRegistry::find("cancelRequesterBtn"))
            cancel->setText(toCeguiString(GetLocaleText("cancel", "")));
    }
    using CEGUI::Event;
    // The frame's close button and Cancel share a handler that leaves the result window's text
    // untouched.
    subscribeWindowEvent("fileRequesterPanel", CEGUI::FrameWindow::EventCloseClicked,
                         Event::Subscriber(&cancelRequest));
    subscribeWindowEvent("validRequesterBtn", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&itemChosen));
    subscribeWindowEvent("cancelRequesterBtn", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&cancelRequest));
    subscribeWindowEvent("fileRequesterPanel", CEGUI::FrameWindow::EventRollupToggled,
                         Event::Subscriber(&rollUpRequesterPane));
    // `refreshView` is overloaded, so the cast is needed to pick the version that takes event
    // arguments.
    subscribeWindowEvent("extensionRequesterCmbox", CEGUI::Combobox::EventListSelectionAccepted,
                         Event::Subscriber(static_cast<bool (*)(const CEGUI::EventArgs&)>(&refreshView)));
    // `itemChosen` takes a file's path from the path box, not from the list, so a double click
    // depends on its first click having run `itemSelected`.
    subscribeWindowEvent("viewRequesterListbox", CEGUI::Window::EventMouseDoubleClick,
                         Event::Subscriber(&itemChosen));
    subscribeWindowEvent("viewRequesterListbox", CEGUI::Window::EventMouseClick,
                         Event::Subscriber(&itemSelected));
}

// Returns as soon as the panel is shown; the path arrives later, from `itemChosen`. `result` is
// kept as a plain pointer, so that window must outlive the request.
void TFileRequester::localRequest(const std::string& title, const std::string& startFolder,
                                  const std::string& filter, CEGUI::Window* result) {
    TFileRequester& state = self();
    state.wndResult = result;
    std::string start = replaceAll(startFolder, "\\", "/");
    if (!start.empty() && start.back() == '/') start.pop_back();
    state.localPath = start;

    // Clears the path left by an earlier request, which OK could otherwise deliver to the new
    // result window.
    if (CEGUI::Window* pathBox = WindowRegistry::find("pathRequesterEditbox")) pathBox->setText("");
    if (requesterPanel) requesterPanel->setText(toCeguiString(title));
    state.extTypes.clear();
    if (extensionCombo) extensionCombo->resetList();
    // The item id doubles as the index into `extTypes`. "Images:png,jpg;All:.*" gives the items
    // "Images" (0) and "All" (1) with the texts "png,jpg" and ".*"; a part without ":" gets an
    // empty text but still takes its place, so the two stay in step.
    unsigned int id = 0;
    for (const std::string& part : split(filter, ';')) {
        const std::vector<std::string> pieces = split(part, ':');
        state.extTypes.push_back(pieces.size() > 1 ? pieces[1] : std::string());
        if (extensionCombo) extensionCombo->addItem(createListItem(pieces[0], id, nullptr, 0, 0));
        ++id;
    }
    if (extensionCombo && extensionCombo->getItemCount() > 0) {
        // The cast chooses the index overload; a bare 0 could also mean a null item pointer. The
        // selection must precede `refreshView`, which reads the filter from it.
        extensionCombo->setItemSelectState(std::size_t(0), true);
        extensionCombo->setText(extensionCombo->getListboxItemFromIndex(0)->getText());
    }

    state.absoluteCurrentFolder = absoluteFolder(normalizePath(start));
    refreshView();
    if (requesterPanel) {
        requesterPanel->show();
        requesterPanel->activate();
        requesterPanel->setModalState(true);
    }
}

bool TFileRequester::matchesFilter(const std::string& extensionText, const std::string& fileName) {
    if (extensionText.find(".*") != std::string::npos) return true;
    const std::size_t dot = fileName.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    return extensionText.find(extension) != std::string::npos;
}

std::vector<std::string> TFileRequester::folderItems(const std::string& folder,
                                                     const std::string& extensionText) {
    // Listed even at the top of the maps folder, where `itemChosen` ignores it.
    std::vector<std::string> items{"[..]"};
    const std::vector<std::string> entries = platform::listFolder(folder);
    // Two passes over the same names put all folders before the files. The filter applies to files
    // only.
    for (const std::string& name : entries)
        if (platform::isFolder(folder + "/" + name)) items.push_back("[" + name + "]");
    for (const std::string& name : entries)
        if (platform::isFile(folder + "/" + name) && matchesFilter(extensionText, name))
            items.push_back(name);
    return items;
}

void TFileRequester::refreshView() {
    TFileRequester& state = self();
    // A folder that could not be resolved, or no longer exists, leaves the list as it was.
    if (state.absoluteCurrentFolder.empty() || !platform::isFolder(state.absoluteCurrentFolder)) return;
    std::string extensionText;
    if (extensionCombo) {
        // Without a selected filter the text stays empty, and no file with an extension matches
        // it.
        if (const CEGUI::ListboxItem* item = extensionCombo->getSelectedItem())
            if (item->getID() < state.extTypes.size()) extensionText = state.extTypes[item->getID()];
    }
    CEGUI::Listbox* list = requesterList();
    if (!list) return;
    list->resetList();
    unsigned int id = 0;
    for (const std::string& text : folderItems(state.absoluteCurrentFolder, extensionText))
        list->addItem(createListItem(text, id++, nullptr, 0, 0));
}

bool TFileRequester::refreshView(const CEGUI::EventArgs&) {
    refreshView();
    return true;
}

std::string TFileRequester::ExtractRelativePath(const std::string& from, const std::string& to) {
    const std::string fromFolder = absoluteFolder(from), toFolder = absoluteFolder(to);
    // From "/g/maps/a" to "/g/maps/b/c" this gives "../b/c". Equal folders give ".", which is
    // turned into an empty string.
    const std::string relative = fs::path(toFolder).lexically_relative(fromFolder).generic_string();
    return relative == "." ? std::string() : relative;
}

bool TFileRequester::isInsideMaps(const std::string& startFolder, const std::string& path) {
    const std::string normal = normalizePath(path);
    if (normal.empty() || normal.front() == '/') return false;
    // Any ".." left after normalizing refuses the path, even where it would lead back into the
    // maps folder.
    for (const std::string& part : split(normal, '/'))
        if (part == "..") return false;
    const std::string root = mapsRoot();
    const std::string start = absoluteFolder(normalizePath(startFolder));
    // Both tests count: the start folder must itself be inside. With root "/g/maps" and start
    // "/g/maps/a", "img/x.png" is tested as "/g/maps/a/img/x.png".
    return isWithin(root, start) && isWithin(root, absoluteFolder(start + "/" + normal));
}

bool TFileRequester::itemSelected(const CEGUI::EventArgs&) {
    TFileRequester& state = self();
    const std::string name = selectedName();
    if (name.empty() || name == "..") return true;
    // Selecting a folder leaves the path box unchanged.
    if (!platform::isFile(state.absoluteCurrentFolder + "/" + name)) return true;
    const std::string start = absoluteFolder(normalizePath(state.localPath));
    std::string path = name;
    // In the start folder the bare name is enough; joining it to the empty relative path would
    // give "/x.png", which looks absolute. From "/g/maps/a" with "/g/maps/a/img" shown, the result
    // is "img/x.png".
    if (state.absoluteCurrentFolder != start)
        path = replaceAll(ExtractRelativePath(start, state.absoluteCurrentFolder) + "/" + name, "//", "/");
    if (CEGUI::Window* pathBox = WindowRegistry::find("pathRequesterEditbox"))
        pathBox->setText(toCeguiString(path));
    return true;
}

bool TFileRequester::itemChosen(const CEGUI::EventArgs&) {
    TFileRequester& state = self();
    const std::string name = selectedName();
    // OK does nothing without a selected item, even when the path box holds text.
    if (name.empty()) return true;
    // A reference, not a copy: once the folder is assigned below, `current` names the new one.
    // `candidate` is built before that.
    const std::string& current = state.absoluteCurrentFolder;
    std::string candidate;
    if (name == "..") {
        // Browsing stays inside the maps folder: ".." at its top leads nowhere.
        if (current == mapsRoot() || !isWithin(mapsRoot(), current)) return true;
        // Cutting at the last slash gives the parent: "/g/maps/a" becomes "/g/maps".
        const std::size_t slash = current.rfind('/');
        candidate = slash == std::string::npos ? std::string() : current.substr(0, slash);
    } else {
        candidate = current + "/" + name;
    }
    // A folder is entered and the requester stays open; anything else goes on to deliver the path
    // box's text.
    if (!candidate.empty() && platform::isFolder(candidate)) {
        state.absoluteCurrentFolder = absoluteFolder(normalizePath(candidate));
        refreshView();
        return true;
    }
    if (!state.wndResult) return true;
    CEGUI::Window* pathBox = WindowRegistry::find("pathRequesterEditbox");
    const std::string path = pathBox ? fromCeguiString(pathBox->getText()) : std::string();
    if (path.empty()) return true;
    // The chosen path is stored in level files: it must name something inside the maps folder.
    if (!isInsideMaps(state.localPath, path)) {
        // The requester stays open after a refusal, so another file can be picked.
        logMessage(GetLocaleText("fileRequesterOutsideMaps", "") + "\n" + path, 0);
        return true;
    }
    state.wndResult->setText(toCeguiString(path));
    closeRequester();
    return true;
}

bool TFileRequester::rollUpRequesterPane(const CEGUI::EventArgs&) {
    // Unclipped, the drop-down list can extend past the frame's edge; clipping hides the combo box
    // along with the rolled-up content.
    if (requesterPanel && extensionCombo) extensionCombo->setClippedByParent(requesterPanel->isRolledup());
    return true;
}
