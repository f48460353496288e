/*
 * Runs the tile map panel of the level editor: it chooses the layer to edit, picks and paints
 * tiles, draws and snaps to the grid, and applies layer properties. buildPanel ties the CEGUI
 * widgets to static handlers, and part of the state lives in the widgets themselves, such as the
 * selected tile code in the text of tileSelected. The rest is one EditorState. After a change of
 * layer or tile set, updateSPaneTileSet must run, as it takes the layer from the radio buttons and
 * rebuilds the sheet picture, the grid size and the grid layer in that order. Confirmed properties
 * go straight into the layers, and a changed map size leads to saving and reloading the level.
 */
#include "editor/tile_map_editor.hpp"

#include "editor/file_requester.hpp"
#include "editor/level_editor.hpp"
#include "editor/tile_map_rules.hpp"
#include "entities/entity_context.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"
#include "platform/input/input.hpp"
#include "shell/core/format_float.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/color.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/level/layer_visibility.hpp"
#include "shell/level/level.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/geometry.hpp"
#include "shell/tiles/tile_images.hpp"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tile_map_rules;

// The three layers in the order of their radio buttons, check boxes, spinners and image sets.
struct LayerWidgets {
    const char* radio;
    const char* visibility;
    const char* alpha;
    const char* imageSet;
    // Points at a flag that lives outside this table, so one loop can switch any layer on or off.
    int* visibleFlag;
};
// The position in this table is also the index for layerAt and editLayerIndex: 0 background, 1
// main, 2 foreground. Many loops use one counter for both, so the order here and the switch in
// layerAt must change together.
const std::array<LayerWidgets, 3> kLayers{{
    {"radBGEditLayer", "chkBGLayerVisibility", "spnBGLayerAlpha", "BGTileSet", &bgLayerVisible},
    {"radMGEditLayer", "chkMGLayerVisibility", "spnMGLayerAlpha", "MGTileSet", &mgLayerVisible},
    {"radFGEditLayer", "chkFGLayerVisibility", "spnFGLayerAlpha", "FGTileSet", &fgLayerVisible},
}};

constexpr int kControlKey = 17;
constexpr const char* kTileImageFilter = "Image Files (png, jpg, tga, bmp):png,jpg,tga,bmp;All Files (.*):.*";

// Module state of the editor.
struct EditorState {
    int editLayerIndex = 1; // 0 background, 1 main, 2 foreground
    // Grid cell size in level pixels, taken from the edited layer's tile set. It drives the
    // snapping, the drawn grid and the tile lookup in the sheet. 32 holds until a tile set
    // supplies a size.
    int gridW = 32;
    int gridH = 32;
    // May be empty when no frames could be made for the requested size; setupTileMap then tries a
    // 32 by 32 grid.
    std::shared_ptr<platform::Image> gridImage;
    std::shared_ptr<TTileSet> gridTileSet;
    std::shared_ptr<TLayer> gridLayer;
};
EditorState& state() {
    // Built on the first call, so it does not depend on the order in which static objects of
    // different source files are initialised.
    static EditorState s;
    return s;
}

// Looks the layer up afresh each time and returns a plain pointer owned by the level. Null covers
// no level, no such layer and an index outside 0 to 2, so callers make one check.
TLayer* layerAt(int index) {
    TLevel* level = TLevel::ExistingInstance();
    if (!level) return nullptr;
    switch (index) {
    case 0:
        return level->backgroundLayer.get();
    case 1:
        return level->mainLayer.get();
    case 2:
        return level->foregroundLayer.get();
    default:
        return nullptr;
    }
}

TLayer* mainLayer() {
    return layerAt(1);
}

CEGUI::Window* find(const std::string& name) {
    return WindowRegistry::find(name);
}

template <class T> T* findAs(const std::string& name) {
    return dynamic_cast<T*>(find(name));
}

std::string text(const std::string& key) {
    return GetLocaleText(key, "");
}

// Handlers shared by several widgets use this name to tell which one sent the event. Arguments
// that carry no window give an empty name.
std::string senderName(const CEGUI::EventArgs& args) {
    const auto* w = dynamic_cast<const CEGUI::WindowEventArgs*>(&args);
    return w && w->window ? fromCeguiString(w->window->getName()) : std::string();
}

// An absent widget, or one that is not a toggle, counts as not selected.
bool isSelected(const std::string& name) {
    const auto* toggle = findAs<CEGUI::ToggleButton>(name);
    return toggle && toggle->isSelected();
}

// The number fields are spinners; their text is their value (kept inside their range).
void setNumber(const std::string& name, double value, int decimals = 0) {
    CEGUI::Window* box = find(name);
    // Muting keeps the field's own handler from taking the shown value as user input. An alpha of
    // 0.333 is shown as 33, and an unmuted change would write 0.33 back into the layer.
    withEventsMuted(box, [&] { box->setText(toCeguiString(formatFloat(static_cast<float>(value), decimals))); });
}

// The number a field holds, or nothing while its text is not a whole number (being typed).
std::optional<double> fieldNumber(const std::string& name) {
    const CEGUI::Window* box = find(name);
    if (!box) return std::nullopt;
    const std::string value = fromCeguiString(box->getText());
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // The whole text has to be read as a number: "12" and "0.5" pass, while "-", "12px" and text
    // without digits give nothing. strtod also accepts words such as "inf", which the last test
    // turns away.
    if (end == value.c_str() || *end != '\0' || !std::isfinite(number)) return std::nullopt;
    return number;
}

double numberOr(const std::string& name, double fallback) {
    return fieldNumber(name).value_or(fallback);
}

int truncated(double v) {
    if (!std::isfinite(v)) return 0;
    // The limits are applied before the cast, because converting a double outside the int range is
    // undefined in C++. So 3000000000 becomes 2147483647, and -2.7 becomes -2.
    return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

void setChecked(const std::string& name, bool on) {
    auto* toggle = findAs<CEGUI::ToggleButton>(name);
    // Muted for the same reason as in setNumber: showing a state must not run the handler that
    // reacts to a user's click.
    withEventsMuted(toggle, [&] { toggle->setSelected(on); });
}

// Combo boxes of the panel: items carry the repeat mode or blend code as their id.
void fillCombo(const std::string& name, const std::vector<std::pair<std::string, unsigned>>& items) {
    auto* box = findAs<CEGUI::Combobox>(name);
    if (!box) return;
    // Emptied first, so filling the box again does not double the items. The keys are translated
    // for display, while the ids are the numbers stored in the layers.
    box->resetList();
    for (const auto& [key, id] : items)
        box->addItem(new CEGUI::ListboxTextItem(toCeguiString(text(key)), id));
}

// Selects the item whose id is `id`; with no such item (a file can hold any number) nothing is
// selected.
void selectComboId(const std::string& name, int id) {
    auto* box = findAs<CEGUI::Combobox>(name);
    withEventsMuted(box, [&] {
        // The old choice and its text go first, so an id without an item leaves the box blank
        // instead of showing the previous layer's mode.
        box->clearAllSelections();
        box->setText("");
        for (std::size_t i = 0; i < box->getItemCount(); ++i) {
            CEGUI::ListboxItem* item = box->getListboxItemFromIndex(i);
            if (static_cast<int>(item->getID()) != id) continue;
            box->setItemSelectState(item, true);
            box->setText(item->getText());
            // Leaves only the lambda, so withEventsMuted can still finish its work.
            return;
        }
    });
}

// The fallback carries unknown codes through the dialog. If a layer has blend 9, selectComboId
// selects nothing, and on confirming the layer's own 9 comes back from here instead of a listed
// mode.
int selectedComboId(const std::string& name, int fallback) {
    const auto* box = findAs<CEGUI::Combobox>(name);
    const CEGUI::ListboxItem* item = box ? box->getSelectedItem() : nullptr;
    return item ? static_cast<int>(item->getID()) : fallback;
}

PixmapView viewOf(const platform::Pixmap& pixmap) {
    // The view refers to the pixmap's own pixels, so the pixmap must stay alive while the view is
    // in use.
    return {pixmap.width(), pixmap.height(), pixmap.pitch(), pixmap.pixels()};
}

// A window must stop showing an image before its image set is replaced: CEGUI 0.8 keeps a
// pointer to the image and draws freed memory otherwise.
void showPixmap(const std::string& windowName, const std::string& imageName, const platform::Pixmap& pixmap) {
    CEGUI::Window* window = find(windowName);
    if (!window) return;
    window->setProperty("Image", "");
    setWindowImageFromPixmap(*window, imageName, viewOf(pixmap));
}

// The whole sheet of a tile set's image, read from its file inside the maps folder.
std::optional<platform::Pixmap> loadSheet(const TTileSet& tileSet) {
    const std::optional<std::string> path = tileImagePath(tileSet.Identifier);
    // The size limits are checked on the file before it is decoded. An unusable path, a file
    // beyond the limits and a failed load all give nothing, and callers treat them alike.
    if (!path || !platform::Pixmap::fileWithinLimits(*path)) return std::nullopt;
    return platform::Pixmap::load(*path);
}

void installSnapper() {
    // The grid check box decides whether a snapping function is installed or an empty one takes
    // its place. The lambda captures nothing and reads the grid size on each call, so a new tile
    // size needs no new installation.
    if (isSelected("chkGrid"))
        setGridSnapper([](const b2Vec2& p, int mode) {
            float x = p.x;
            float y = p.y;
            TTileMapEditor::snapGridValue(x, y, mode);
            return b2Vec2(x, y);
        });
    else
        setGridSnapper({});
}

bool changeGridState(const CEGUI::EventArgs&) {
    installSnapper();
    return true;
}

void reanchorPanel() {
    CEGUI::Window* panel = find("tileMapEditorPanel");
    if (!panel) return;
    CEGUI::UVector2 position = panel->getPosition();
    // The x position becomes the full parent width plus the old pixel offset, which ties the panel
    // to the right edge. With a parent 1280 wide and an offset of -430 it comes to 850. The
    // vertical position is kept.
    position.d_x = CEGUI::UDim(1.0f, position.d_x.d_offset);
    panel->setPosition(position);
}

using Handler = bool (*)(const CEGUI::EventArgs&);
void subscribe(const std::string& window, const CEGUI::String& event, Handler handler) {
    subscribeWindowEvent(window, event, CEGUI::Event::Subscriber(handler));
}

} // namespace

TTileMapEditor* TTileMapEditor::Create() {
    // A second call gives back the existing editor instead of building another.
    return GetInstance() ? GetInstance() : new TTileMapEditor();
}

void TTileMapEditor::Init() {
    logInitAttempt("Tile Map Editor");
    logInitSuccess("Tile Map Editor");
}

// Connects the widgets once they exist, fills the combo boxes and installs the snapping function.
// Each call subscribes again, so calling it twice on the same windows would run the handlers twice
// per event.
void TTileMapEditor::buildPanel() {
    if (CEGUI::Window* panel = find("layerPropertiesPanel")) panel->hide();
    using CEGUI::PushButton;
    using CEGUI::ToggleButton;
    using CEGUI::Window;
    subscribe("btnConfirmLayerChange", PushButton::EventClicked, changeLayerProperties);
    subscribe("btnBrowseLayer", PushButton::EventClicked, browseTileImage);
    for (const LayerWidgets& w : kLayers) {
        subscribe(w.alpha, CEGUI::Spinner::EventValueChanged, changeLayerAlpha);
        subscribe(w.visibility, ToggleButton::EventSelectStateChanged, changeLayerVisibility);
        subscribe(w.radio, ToggleButton::EventSelectStateChanged, changeEditLayer);
    }
    subscribe("spnXGravity", CEGUI::Spinner::EventValueChanged, changeGravity);
    subscribe("spnYGravity", CEGUI::Spinner::EventValueChanged, changeGravity);
    subscribe("btnLayerProperties", PushButton::EventClicked, openLayerProperties);
    // Clicks land on the sheet's picture, which lies inside the pane.
    for (const char* sheet : {"spaneTileSet", "TileSetImage"}) {
        // One press can arrive as several of these events, so pickTileInTileSheet has to give the
        // same result when repeated. The activation event carries no mouse position, which is why
        // the handler can fall back on the cursor.
        subscribe(sheet, Window::EventMouseButtonDown, pickTileInTileSheet);
        subscribe(sheet, Window::EventMouseClick, pickTileInTileSheet);
        subscribe(sheet, Window::EventActivated, pickTileInTileSheet);
    }
    subscribe("tileMapEditorPanel", Window::EventSized, refreshTileSetGrid);
    subscribe("layerPropertiesPanel", CEGUI::FrameWindow::EventRollupToggled, rollUpPropertiesPanel);
    subscribe("chkGrid", ToggleButton::EventSelectStateChanged, changeGridState);
    // These ids go unchanged into HorzRepPat and VertRepPat, and those of the blend box into the
    // layer colour. Renumbering them would change what existing layers mean.
    fillCombo("cmboxHLayerRepeat",
              {{"listBoxItemNoRepeat", 0}, {"listBoxItemTile", 1}, {"listBoxItemExtend", 2}});
    fillCombo("cmboxVLayerRepeat",
              {{"listBoxItemNoRepeat", 0}, {"listBoxItemTile", 1}, {"listBoxItemExtend", 2}});
    fillCombo("cmboxLayerBlend",
              {{"mask", 1}, {"solid", 2}, {"alpha", 3}, {"light", 4}, {"shade", 5}, {"mod2XBlend", 6}});
    selectComboId("cmboxLayerBlend", 3);
    // The check box reports changes only, so its starting state has to be read once here.
    installSnapper();
}

void TTileMapEditor::activeEditor() {
    // Grey behind the level while the editor is active; deactiveEditor sets black again. The panel
    // is refreshed because the level may have changed since the last time.
    platform::setClsColor(128, 128, 128);
    updateSPaneTileSet();
}

void TTileMapEditor::deactiveEditor() {
    platform::setClsColor(0, 0, 0);
}

bool TTileMapEditor::changeEditLayer(const CEGUI::EventArgs& args) {
    // Switching radio buttons raises an event for the one that goes off as well. Acting only on a
    // selected sender avoids a needless rebuild, which would also clear the selected tile.
    if (isSelected(senderName(args))) updateSPaneTileSet();
    return true;
}

// Rebuilds the image sets of the layers that have a readable sheet. The picture is taken off the
// window first, under the same rule as in showPixmap, and put back at the end. A layer whose sheet
// cannot be loaded keeps the image set it had.
void TTileMapEditor::loadImageSetEditor() {
    CEGUI::Window* sheet = find("TileSetImage");
    const CEGUI::String shown = sheet ? sheet->getProperty("Image") : CEGUI::String();
    if (sheet) sheet->setProperty("Image", "");
    for (int i = 0; i < 3; ++i) {
        const TLayer* layer = layerAt(i);
        if (!layer || !layer->TileSet) continue;
        if (const std::optional<platform::Pixmap> pixmap = loadSheet(*layer->TileSet))
            createImagesetFromPixmap(viewOf(*pixmap), kLayers[static_cast<std::size_t>(i)].imageSet);
    }
    // The name is checked before use, because CEGUI raises an exception when asked for an image it
    // does not know.
    if (sheet && !shown.empty() && CEGUI::ImageManager::getSingleton().isDefined(shown))
        sheet->setProperty("Image", shown);
}

// Brings the panel in line with the level and the chosen radio button. The order matters: the
// radio button sets editLayerIndex, editLayer() then depends on it, and the grid is built from
// that layer's tile set. It also clears the selected tile through setupGrid.
void TTileMapEditor::updateSPaneTileSet() {
    for (int i = 0; i < 3; ++i)
        if (const TLayer* layer = layerAt(i))
            setNumber(kLayers[static_cast<std::size_t>(i)].alpha, std::lround(layer->Color.alpha * 100.0f));
    // With no radio button selected, the layer index stays as it was.
    for (int i = 0; i < 3; ++i)
        if (isSelected(kLayers[static_cast<std::size_t>(i)].radio)) state().editLayerIndex = i;
    TLayer* layer = editLayer();
    CEGUI::Window* sheet = find("TileSetImage");
    if (layer && layer->TileSet && sheet) {
        const CEGUI::String image = toCeguiString(
            std::string(kLayers[static_cast<std::size_t>(state().editLayerIndex)].imageSet) + "/full_image");
        // Both sizes stay 0 when the image set is not defined. The picture then shrinks to nothing
        // and updateTileSetGrid clears the overlay, so nothing of the former layer stays visible.
        int sheetW = 0;
        int sheetH = 0;
        if (CEGUI::ImageManager::getSingleton().isDefined(image)) {
            const CEGUI::Sizef size = CEGUI::ImageManager::getSingleton().get(image).getRenderedSize();
            sheetW = static_cast<int>(size.d_width);
            sheetH = static_cast<int>(size.d_height);
            sheet->setProperty("Image", image);
        } else {
            sheet->setProperty("Image", "");
        }
        // Sized in absolute pixels at the image's own size, so that dividing a click position by
        // the tile size finds the right tile.
        sheet->setSize(CEGUI::USize(CEGUI::UDim(0.0f, static_cast<float>(sheetW)),
                                    CEGUI::UDim(0.0f, static_cast<float>(sheetH))));
        updateTileSetGrid(layer->TileSet->TileW, layer->TileSet->TileH, sheetW, sheetH);
        // Stops the user from widening the panel far beyond the sheet. A sheet of 512 by 256
        // allows 548 by 396, while one 256 wide still allows 420, because 256 + 36 lies below that
        // minimum.
        if (CEGUI::Window* panel = find("tileMapEditorPanel"))
            panel->setMaxSize(CEGUI::USize(CEGUI::UDim(0.0f, static_cast<float>(std::max(sheetW + 36, 420))),
                                           CEGUI::UDim(0.0f, static_cast<float>(sheetH + 140))));
    }
    setupGrid();
    reanchorPanel();
}

void TTileMapEditor::updateTileSetGrid(int tileWidth, int tileHeight, int sheetWidth, int sheetHeight) {
    CEGUI::Window* overlay = find("TileSetImageGrid");
    if (!overlay) return;
    // The overlay gets exactly the sheet's size, so the grid lines fall on the tile borders.
    overlay->setSize(CEGUI::USize(CEGUI::UDim(0.0f, static_cast<float>(sheetWidth)),
                                  CEGUI::UDim(0.0f, static_cast<float>(sheetHeight))));
    if (sheetWidth < 1 || sheetHeight < 1) {
        overlay->setProperty("Image", "");
        return;
    }
    showPixmap("TileSetImageGrid", "TMPGrid", sheetGrid(tileWidth, tileHeight, sheetWidth, sheetHeight));
}

// Draws nothing: after a resize the panel only has to be tied to the right edge again.
bool TTileMapEditor::refreshTileSetGrid(const CEGUI::EventArgs&) {
    reanchorPanel();
    return true;
}

// Takes over the tile size of the edited layer; without a tile set the last size stays. The grid
// image must be made before setupTileMap runs, because that method reads the cell size from the
// image.
void TTileMapEditor::setupGrid() {
    const TLayer* layer = editLayer();
    if (layer && layer->TileSet) {
        state().gridW = tileSide(layer->TileSet->TileW);
        state().gridH = tileSide(layer->TileSet->TileH);
    }
    // A tile code has meaning only within its own tile set, so the choice is cleared when the
    // layer or the set changes.
    changeSelectedTile(0);
    state().gridImage = createGrid(state().gridW, state().gridH, 1, 4);
    setupTileMap();
}

std::shared_ptr<platform::Image> TTileMapEditor::createGrid(int w, int h, int half, int dash) {
    std::vector<platform::Pixmap> frames = gridFrames(w, h, half, dash);
    // No frames means the requested size gave no grid. Null is returned then, so callers do not
    // get an image without content.
    if (frames.empty()) return nullptr;
    return std::make_shared<platform::Image>(std::move(frames), 0);
}

// Builds the grid as an ordinary tile layer whose tiles are the grid frames, so it scrolls and
// draws like the map. It has as many cells as the main layer, but their size is that of the edited
// layer's tiles: 100 cells at 16 pixels cover 1600 pixels.
void TTileMapEditor::setupTileMap() {
    EditorState& s = state();
    if (!s.gridImage) s.gridImage = createGrid(32, 32, 1, 4);
    const TLayer* main = mainLayer();
    if (!s.gridImage || !main) {
        // Dropping the old layer keeps drawGrid from showing a grid that no longer fits.
        s.gridLayer.reset();
        return;
    }
    const int w = s.gridImage->width();
    const int h = s.gridImage->height();
    s.gridTileSet = std::make_shared<TTileSet>();
    s.gridTileSet->Init("", w, h, 0, 4, {});
    // The frames were made in memory, so the image is put into the tile set directly instead of
    // being loaded from a file.
    s.gridTileSet->TileSetImage = TileImage{s.gridImage, s.gridImage->frameCount(), w, h};
    // Rows come first, as in MapData: the outer index is y and the inner one is x. Swapping them
    // would go out of range on a map that is not square.
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(main->MapH),
                                        std::vector<int>(static_cast<std::size_t>(main->MapW)));
    for (int y = 0; y < main->MapH; ++y)
        for (int x = 0; x < main->MapW; ++x)
            cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = gridCellCode(x, y);
    s.gridLayer = std::make_shared<TLayer>();
    s.gridLayer->Init(s.gridTileSet, cells, main->MapW, main->MapH, 0);
    s.gridLayer->ShiftX = main->ShiftX;
    s.gridLayer->ShiftY = main->ShiftY;
    s.gridLayer->ScrollSpeedX = main->ScrollSpeedX;
    s.gridLayer->ScrollSpeedY = main->ScrollSpeedY;
    s.gridLayer->ScrollTo(main->ScrollX, main->ScrollY);
    // White at 0.32 opacity, with the blend code that the panel lists as light, so the map shows
    // through the lines.
    s.gridLayer->Color.Set(255, 255, 255, 0.32f, 4);
}

void TTileMapEditor::drawGrid() {
    const TLayer* main = mainLayer();
    TLayer* grid = state().gridLayer.get();
    if (!isSelected("chkGrid") || !main || !grid) return;
    // The main layer may have scrolled since the grid was built, so its position is copied before
    // each drawing.
    grid->ScrollTo(main->ScrollX, main->ScrollY);
    TColor previous;
    // Drawing the grid uses the grid layer's own colour and blend. The current drawing colour is
    // saved here and put back afterwards, so that what is drawn next is not affected.
    previous.backup();
    TileView view;
    view.scaleX = zoomScaleX;
    view.scaleY = zoomScaleY;
    view.viewX = static_cast<float>(TCS::viewportX());
    view.viewY = static_cast<float>(TCS::viewportY());
    view.viewW = static_cast<float>(TCS::viewportWidth());
    view.viewH = static_cast<float>(TCS::viewportHeight());
    grid->draw(view, 0, true);
    previous.applyBackup();
}

void TTileMapEditor::snapGridValue(float& x, float& y, int zoomed) {
    // A nonzero mode means the point is in zoomed pixels, so the zoom goes along as the scale of
    // the grid step. Mode 0 passes 1 for plain level pixels. The caller's mode has to match the
    // unit of its point.
    x = snapAxis(x, state().gridW, zoomed != 0 ? zoomScaleX : 1.0f);
    y = snapAxis(y, state().gridH, zoomed != 0 ? zoomScaleY : 1.0f);
}

bool TTileMapEditor::pickTileInTileSheet(const CEGUI::EventArgs& args) {
    // The paint tool is switched on before the position is checked, so even a click that picks no
    // tile leaves the user in paint mode.
    if (auto* paint = findAs<CEGUI::ToggleButton>("btnPaintTool")) paint->setSelected(true);
    TLevelEditor::resetMouseTool();
    CEGUI::Window* sheet = find("TileSetImage");
    const int gridW = state().gridW;
    const int gridH = state().gridH;
    if (!sheet || gridW < 1 || gridH < 1) return true;
    const auto* mouse = dynamic_cast<const CEGUI::MouseEventArgs*>(&args);
    // Events without mouse data, such as activation, use the current cursor position instead.
    const CEGUI::Vector2f screen =
        mouse ? mouse->position : sheet->getGUIContext().getMouseCursor().getPosition();
    const CEGUI::Vector2f local = CEGUI::CoordConverter::screenToWindow(*sheet, screen);
    const float width = sheet->getPixelSize().d_width;
    const float height = sheet->getPixelSize().d_height;
    // A click beside the picture (the pane is larger than a small sheet) picks nothing.
    if (!(local.d_x >= 0.0f) || !(local.d_y >= 0.0f) || local.d_x >= width || local.d_y >= height)
        return true;
    // Tiles are numbered row by row from 1, and 0 stands for no tile. On a sheet 256 wide with 32
    // pixel tiles there are 8 columns, so a click at (70, 40) falls in column 2 of row 1 and gives
    // 2 + 1 * 8 + 1 = 11.
    const int columns = static_cast<int>(width / static_cast<float>(gridW));
    const int tile = static_cast<int>(std::floor(local.d_x / static_cast<float>(gridW))) +
                     static_cast<int>(std::floor(local.d_y / static_cast<float>(gridH))) * columns + 1;
    if (platform::keyDown(kControlKey))
        pickAnimatedTileInTileSheet(tile);
    else
        changeSelectedTile(tile);
    return true;
}

// Looks for a sequence that contains the clicked tile and selects the sequence in place of the
// tile. If none contains it, the selection stays unchanged; if several do, the first one wins.
void TTileMapEditor::pickAnimatedTileInTileSheet(int tile) {
    const TLayer* layer = editLayer();
    if (!layer || !layer->TileSet) return;
    const auto& sequences = layer->TileSet->Sequences;
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        // The entries come in groups of three with the tile number first, so the other two must
        // not be compared with a tile.
        for (std::size_t j = 0; j < sequences[i].size(); j += 3) {
            if (sequences[i][j] != tile) continue;
            // Sequences use negative codes starting at -1, which keeps them apart from tiles and
            // from 0. A hit in the third sequence, index 2, gives -3.
            const int code = -static_cast<int>(i + 1);
            if (code != selectedTile()) changeSelectedTile(code);
            return;
        }
    }
}

void TTileMapEditor::changeSelectedTile(int tile) {
    CEGUI::Window* window = find("tileSelected");
    if (!window) return;
    // This text is where the selection is stored, and selectedTile() reads it back. It is written
    // before the picture is checked, so sequence codes and 0 are kept although they show no
    // picture.
    window->setText(toCeguiString(std::to_string(tile)));
    const TLayer* layer = editLayer();
    const TTileSet* tileSet = layer ? layer->TileSet.get() : nullptr;
    // hasFrame is asked before the image is used below. Frames count from 0 and tile codes from 1,
    // hence tile - 1: tile 11 shows frame 10.
    if (tile < 1 || !tileSet || !tileSet->hasFrame(tile)) {
        window->setProperty("Image", "");
        return;
    }
    showPixmap("tileSelected", "TMPSelection", tileSet->TileSetImage->handle->pixmap(tile - 1));
}

int TTileMapEditor::selectedTile() {
    const CEGUI::Window* window = find("tileSelected");
    if (!window) return 0;
    const std::string value = fromCeguiString(window->getText());
    char* end = nullptr;
    const long code = std::strtol(value.c_str(), &end, 10);
    // Text without a number counts as 0, no tile. The lower limit leaves out the smallest int, so
    // the code can be negated without overflow.
    if (end == value.c_str() || code < -2147483647L || code > 2147483647L) return 0;
    return static_cast<int>(code);
}

namespace {

// The level pixel under the mouse, through the main layer's scroll and the zoom.
bool mouseCell(const TLayer& layer, int& column, int& row) {
    const TLayer* main = mainLayer();
    // Written this way the test also turns away a zoom that is not a number, besides zero and
    // negative values, before the divisions below.
    if (!main || !(zoomScaleX > 0.0f) || !(zoomScaleY > 0.0f)) return false;
    // The same path as for a vertex pick: scroll 100, mouse 60 and zoom 2 give level pixel 80. The
    // scroll comes from the main layer even when another layer is edited. Column and row may be
    // used only when the result is true.
    const double x = (main->ScrollX + static_cast<double>(platform::virtualMouseX())) / zoomScaleX;
    const double y = (main->ScrollY + static_cast<double>(platform::virtualMouseY())) / zoomScaleY;
    return cellAt(layer, x, y, column, row);
}

} // namespace

void TTileMapEditor::pickTileInMap() {
    const TLayer* layer = editLayer();
    int column = 0;
    int row = 0;
    if (!layer || !mouseCell(*layer, column, row)) return;
    const int code = layer->MapData[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    // The stored cell goes through pickCode together with the tile count, because paintCode worked
    // both the variant and that count into it. The picked tile becomes the one for the next
    // painting.
    changeSelectedTile(pickCode(code, layer->TileSet->TileCount));
}

void TTileMapEditor::paintTileInMap() {
    TLayer* layer = editLayer();
    int column = 0;
    int row = 0;
    if (!layer || !mouseCell(*layer, column, row)) return;
    // The keys are read at the moment of painting, so the variant belongs to this cell and not to
    // the selected tile. The cell is changed in memory only; saving happens elsewhere.
    const int variant = variantFromKeys([](int key) { return platform::keyDown(key); });
    layer->MapData[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
        paintCode(selectedTile(), variant, layer->TileSet->TileCount);
}

bool TTileMapEditor::changeLayerVisibility(const CEGUI::EventArgs& args) {
    const std::string name = senderName(args);
    for (const LayerWidgets& w : kLayers)
        if (name == w.visibility) *w.visibleFlag = isSelected(name) ? 1 : 0;
    return true;
}

bool TTileMapEditor::changeLayerAlpha(const CEGUI::EventArgs& args) {
    const std::string name = senderName(args);
    // A field still being typed ("", "-") holds no number and changes nothing.
    const std::optional<double> percent = fieldNumber(name);
    // The loop ends at once without a number. Percent becomes a fraction held between 0 and 1, so
    // 50 gives 0.5 and 150 gives 1.
    for (int i = 0; i < 3 && percent; ++i) {
        if (name != kLayers[static_cast<std::size_t>(i)].alpha) continue;
        if (TLayer* layer = layerAt(i))
            layer->Color.alpha = std::clamp(static_cast<float>(*percent / 100.0), 0.0f, 1.0f);
    }
    return true;
}

bool TTileMapEditor::changeGravity(const CEGUI::EventArgs& args) {
    const std::string name = senderName(args);
    const std::optional<double> number = fieldNumber(name);
    if (!number) return true;
    TLayer* main = mainLayer();
    const auto value = static_cast<float>(*number);
    if (name == "spnXGravity") {
        // The value is stored twice: in the entity context, from which
        // restoreTileMapEditorInterface fills the fields, and in the main layer if there is one.
        // Both have to stay equal.
        entityContext().gravitySpinnerX = value;
        if (main) main->GravityX = value;
    } else if (name == "spnYGravity") {
        entityContext().gravitySpinnerY = value;
        if (main) main->GravityY = value;
    }
    return true;
}

// Sets the panel from the loaded level. A layer with alpha 0 counts as hidden. The flags are
// written directly because setChecked is muted and the visibility handler does not run.
void TTileMapEditor::restoreTileMapEditorInterface() {
    for (int i = 0; i < 3; ++i) {
        const TLayer* layer = layerAt(i);
        const LayerWidgets& w = kLayers[static_cast<std::size_t>(i)];
        const bool shown = layer && layer->Color.alpha > 0.0f;
        *w.visibleFlag = shown ? 1 : 0;
        setChecked(w.visibility, shown);
    }
    setNumber("spnXGravity", entityContext().gravitySpinnerX, 1);
    setNumber("spnYGravity", entityContext().gravitySpinnerY, 1);
}

bool TTileMapEditor::openLayerProperties(const CEGUI::EventArgs&) {
    for (int i = 0; i < 3; ++i) {
        const LayerWidgets& w = kLayers[static_cast<std::size_t>(i)];
        if (!isSelected(w.radio)) continue;
        TLayer* layer = layerAt(i);
        if (!layer) return true;
        std::string title = text("layerPropertiesPanel") + " ";
        // The radio button's name also serves as the language key of its label. The cast to
        // unsigned char is needed because toupper is undefined for negative values other than EOF.
        for (char c : text(w.radio))
            title += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (CEGUI::Window* panel = find("layerPropertiesPanel")) panel->setText(toCeguiString(title));
        openLayerPropertiesPanel(layer);
        return true;
    }
    return true;
}

// Copies the layer into the fields before the panel is shown; changeLayerProperties reads them
// back on confirming. Alpha has no field here, so it must be kept from the layer then.
void TTileMapEditor::openLayerPropertiesPanel(TLayer* layer) {
    CEGUI::Window* panel = find("layerPropertiesPanel");
    if (!layer || !layer->TileSet || !panel) return;
    const TTileSet& tileSet = *layer->TileSet;
    if (CEGUI::Window* image = find("editboxTileImage"))
        withEventsMuted(image, [&] { image->setText(toCeguiString(tileSet.Identifier)); });
    setNumber("spnTileWidth", tileSet.TileW);
    setNumber("spnTileHeight", tileSet.TileH);
    // Switched off at each opening, so a choice made for one layer does not silently reach all
    // three the next time.
    setChecked("chkApplyToAllLayers", false);
    setNumber("spnLayerWidth", layer->MapW);
    setNumber("spnLayerHeight", layer->MapH);
    setNumber("spnLayerShiftX", layer->ShiftX);
    setNumber("spnLayerShiftY", layer->ShiftY);
    // The fields are also the source on confirming, so a speed keeps three decimals at most:
    // 0.33333 comes back as 0.333.
    setNumber("spnLayerScrollSpeedX", layer->ScrollSpeedX, 3);
    setNumber("spnLayerScrollSpeedY", layer->ScrollSpeedY, 3);
    setNumber("spnLayerRed", layer->Color.red);
    setNumber("spnLayerGreen", layer->Color.green);
    setNumber("spnLayerBlue", layer->Color.blue);
    selectComboId("cmboxHLayerRepeat", layer->HorzRepPat);
    selectComboId("cmboxVLayerRepeat", layer->VertRepPat);
    selectComboId("cmboxLayerBlend", layer->Color.blend);
    panel->setPosition(CEGUI::UVector2(CEGUI::UDim(0.0f, virtualWidth / 2.0f - 300.0f),
                                       CEGUI::UDim(0.0f, virtualHeight / 2.0f - 140.0f)));
    // While the panel is modal the other windows take no input, so the edited layer cannot be
    // switched in between. changeLayerProperties has to release this again.
    panel->setModalState(true);
    panel->show();
    panel->activate();
}

// The tile image is a picture: the requester asks for an image.
bool TTileMapEditor::browseTileImage(const CEGUI::EventArgs&) {
    TFileRequester::localRequest(text("skinRequesterLabel"), std::string("./") + kMapsFolder,
                                 kTileImageFilter, find("editboxTileImage"));
    return true;
}

// Reads the fields once and applies the same values to the edited layer and, if asked, to the
// other two. A size that cannot be read becomes 0, which the later steps replace for tile sides,
// and an unreadable colour part becomes 255.
bool TTileMapEditor::changeLayerProperties(const CEGUI::EventArgs&) {
    const CEGUI::Window* imageBox = find("editboxTileImage");
    std::string image = imageBox ? fromCeguiString(imageBox->getText()) : std::string();
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    // Trims spaces at both ends, so the name can match the stored identifier and no needless
    // reload follows. A text of spaces alone becomes empty in the first step.
    image.erase(image.begin(), std::find_if(image.begin(), image.end(), notSpace));
    image.erase(std::find_if(image.rbegin(), image.rend(), notSpace).base(), image.end());
    const int tileW = truncated(numberOr("spnTileWidth", 0.0));
    const int tileH = truncated(numberOr("spnTileHeight", 0.0));
    const int layerW = truncated(numberOr("spnLayerWidth", 0.0));
    const int layerH = truncated(numberOr("spnLayerHeight", 0.0));
    const int shiftX = truncated(numberOr("spnLayerShiftX", 0.0));
    const int shiftY = truncated(numberOr("spnLayerShiftY", 0.0));
    const auto speedX = static_cast<float>(numberOr("spnLayerScrollSpeedX", 0.0));
    const auto speedY = static_cast<float>(numberOr("spnLayerScrollSpeedY", 0.0));
    const int red = truncated(numberOr("spnLayerRed", 255.0));
    const int green = truncated(numberOr("spnLayerGreen", 255.0));
    const int blue = truncated(numberOr("spnLayerBlue", 255.0));

    // The properties go first, because resizeLayer may fall back on the tile size that the tile
    // set holds after the update. The result tells whether the map was resized, not whether the
    // properties were accepted.
    const auto apply = [&](TLayer* layer, int isEditLayer) {
        if (!layer) return false;
        // Without a selected item the layer keeps its own mode.
        const int hRepeat = selectedComboId("cmboxHLayerRepeat", layer->HorzRepPat);
        const int vRepeat = selectedComboId("cmboxVLayerRepeat", layer->VertRepPat);
        const int blend = selectedComboId("cmboxLayerBlend", layer->Color.blend);
        updateLayerProperties(layer, image, tileW, tileH, shiftX, shiftY, speedX, speedY, hRepeat, vRepeat,
                              red, green, blue, blend, isEditLayer);
        return resizeLayer(layer, layerW, layerH, tileW, tileH) == 1;
    };
    TLayer* edited = editLayer();
    bool resized = apply(edited, 1);
    // apply stands on the left of the "or" on purpose. The other way round, one resized layer
    // would make the remaining layers be skipped.
    if (isSelected("chkApplyToAllLayers"))
        for (int i = 0; i < 3; ++i)
            if (layerAt(i) != edited) resized = apply(layerAt(i), 0) || resized;
    // Done once after all layers are finished, since it loads the level again and layer pointers
    // fetched before should not be used afterwards.
    if (resized) resetMap();
    if (CEGUI::Window* panel = find("layerPropertiesPanel")) {
        panel->setModalState(false);
        panel->hide();
    }
    return true;
}

int TTileMapEditor::updateLayerProperties(TLayer* layer, const std::string& image, int tileWidth,
                                          int tileHeight, int shiftX, int shiftY, float speedX, float speedY,
                                          int horizontalRepeat, int verticalRepeat, int red, int green,
                                          int blue, int blend, int isEditLayer) {
    // A return of 0 means nothing was changed, not even shift or colour. This check and the one
    // for the image file both come before the first write.
    if (!layer || !layer->TileSet) return 0;
    const std::optional<std::string> path = tileImagePath(image);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return 0;
    TTileSet& tileSet = *layer->TileSet;
    // A tile side below 1 would divide the sheet by zero: such a value keeps the old size.
    const int newW = tileSide(tileWidth) > 0 ? tileSide(tileWidth) : tileSet.TileW;
    const int newH = tileSide(tileHeight) > 0 ? tileSide(tileHeight) : tileSet.TileH;
    // The sheet is read again only if the image or the tile size differs, so a change of colour or
    // speed costs no reload.
    if (image != tileSet.Identifier || newW != tileSet.TileW || newH != tileSet.TileH) {
        std::optional<platform::Pixmap> sheet;
        if (platform::Pixmap::fileWithinLimits(*path)) sheet = platform::Pixmap::load(*path);
        tileSet.Identifier = image;
        tileSet.TileW = newW;
        tileSet.TileH = newH;
        // Without a readable sheet the count is 0 and the tile set is left without an image,
        // though it keeps the new name and size.
        tileSet.TileCount = sheet ? sheetTileCount(sheet->width(), sheet->height(), newW, newH) : 0;
        TileImageRequest request;
        request.identifier = image;
        request.path = *path;
        request.tileW = newW;
        request.tileH = newH;
        request.tileCount = tileSet.TileCount;
        // The old image is dropped first, so a failed or skipped load does not leave tiles cut to
        // the former size.
        tileSet.TileSetImage.reset();
        if (tileSet.TileCount > 0) tileSet.TileSetImage = TileImages::load(request);
        // The image sets are rebuilt before the pane, because updateSPaneTileSet takes the sheet's
        // size from them. Layers other than the edited one skip the pane, as it does not show
        // them.
        loadImageSetEditor();
        if (isEditLayer != 0) updateSPaneTileSet();
    }
    layer->ShiftX = shiftX;
    layer->ShiftY = shiftY;
    layer->ScrollSpeedX = speedX;
    layer->ScrollSpeedY = speedY;
    layer->HorzRepPat = horizontalRepeat;
    layer->VertRepPat = verticalRepeat;
    // Alpha is passed back unchanged, as it belongs to its own spinner on the main panel.
    layer->Color.Set(red, green, blue, layer->Color.alpha, blend);
    return 1;
}

int TTileMapEditor::resizeLayer(TLayer* layer, int width, int height, int tileWidth, int tileHeight) {
    if (!layer) return 0;
    // A refused tile side falls back on the layer's own, so the level size stays meaningful.
    const int tileW = tileSide(tileWidth) > 0 ? tileWidth : (layer->TileSet ? layer->TileSet->TileW : 0);
    const int tileH = tileSide(tileHeight) > 0 ? tileHeight : (layer->TileSet ? layer->TileSet->TileH : 0);
    // The tile size goes along with the cell counts because both together give the level its size
    // in pixels. 1 tells the caller that the level has to be saved and reloaded.
    return resizeCells(*layer, width, height, tileW, tileH) ? 1 : 0;
}

bool TTileMapEditor::resetMap() {
    const TLevel* level = TLevel::ExistingInstance();
    if (!level) return false;
    // The name is copied, not referenced, because loading may replace the level while both
    // functions below still use the name.
    const std::string name = level->currentLevelName;
    const std::optional<std::string> folder = TLevel::levelFolder(name);
    if (!folder) return false;
    // Hands over saving and loading as two functions, so that the helper can run the load after
    // the save. False means that there is no level, that its name has no folder, or that the
    // helper failed.
    return reloadFromWorkingCopies(
        *folder, [&] { return TLevelEditor::saveMap(name, 1); }, [&] { TLevelEditor::loadLevel(name, 1); });
}

bool TTileMapEditor::rollUpPropertiesPanel(const CEGUI::EventArgs&) {
    const auto* panel = findAs<CEGUI::FrameWindow>("layerPropertiesPanel");
    CEGUI::Window* blend = find("cmboxLayerBlend");
    // While the panel is open, the box may reach beyond its edge, which leaves room for the
    // drop-down list. Rolled up, the panel must clip it, or the box would stay visible below the
    // title bar.
    if (panel && blend) blend->setClippedByParent(panel->isRolledup());
    return true;
}

TLayer* TTileMapEditor::editLayer() {
    // The pointer depends on the current level and index, so it should be fetched again after a
    // reload or a layer change. It is null without a level.
    return layerAt(state().editLayerIndex);
}

int TTileMapEditor::gridWidth() {
    return state().gridW;
}

int TTileMapEditor::gridHeight() {
    return state().gridH;
}

// Null until setupTileMap has run with a main layer present. The editor state owns the layer and
// replaces it on each rebuild, so the pointer should not be kept.
TLayer* TTileMapEditor::gridLayer() {
    return state().gridLayer.get();
}
