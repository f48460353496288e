/*
 * Loads and saves tile-layer XML files. Loading has two stages: `readMap` parses the file into a
 * `MapFileData` and checks it against the size limits, then `applyMap` builds a new tile set and
 * layer from that data and hands them to the caller. `LoadMap` runs both and stops after the first
 * if the file was not read, so a failed load leaves the caller's objects in place. The reading
 * helpers report a broken limit through the shared `refusal` text, which ends the reading.
 * `saveMap` goes the other way and writes the elements that `readElement` understands, plus the
 * bound rows.
 */
#include "shell/tiles/map_file.hpp"

#include "platform/file_bytes.hpp"
#include "platform/file_limits.hpp"
#include "platform/gfx/pixmap.hpp"
#include "platform/log.hpp"
#include "platform/reflect/text_convert.hpp"
#include "platform/stream/atomic_save.hpp"
#include "shell/core/format_float.hpp"
#include "shell/tiles/map_text.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace {

using Rows = std::vector<std::vector<int>>;

// The one set of hooks behind `setHooks`, `hooks` and the shorter `LoadMap`. As a function-local
// static it is built on first use, so a call made while other statics are being initialised finds
// it ready.
MapFileHooks& installedHooks() {
    static MapFileHooks hooks;
    return hooks;
}

const xmlChar* asXml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// Element names are compared in lower case, so `TileWidth`, as `saveMap` writes it, and
// `TILEWIDTH` both match "tilewidth".
std::string lowerName(const xmlNode* node) {
    std::string name = node->name ? reinterpret_cast<const char*>(node->name) : "";
    // `std::tolower` is undefined for negative values other than EOF, and a plain `char` above 127
    // can be negative, hence the cast to `unsigned char`.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// All text inside an element, as the file readers take element values.
std::string textOf(const xmlNode* node) {
    // libxml2 returns a newly allocated copy here, which must be released with `xmlFree` once the
    // `std::string` holds its own.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// An attribute's text; a missing attribute is the empty text (which reads as 0).
std::string attributeOf(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, asXml(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// Line breaks and indentation between tags are text nodes in the tree; loops over children use
// this test to pass over them and over XML comments.
bool isElement(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE;
}

// Records the first limit a file goes past; the file is then refused as a whole.
void refuse(MapFileData& map, const std::string& what, std::int64_t value, std::int64_t limit) {
    // Later calls keep the first reason, so the log names the limit that was broken first.
    if (!map.refusal.empty()) return;
    map.refusal = what + " " + std::to_string(value) + " is past its limit " + std::to_string(limit);
}

// Values of one row: integers separated by ",". Every field counts, so ",5" is (0, 5). The
// fields are counted before anything is allocated for them; false when there are too many.
bool parseRowText(const std::string& text, std::vector<int>& values, std::size_t maxValues) {
    // One more field than commas: "1,2,3" has two commas and three fields. An empty text still has
    // one field, so an empty row element becomes a row holding a single 0.
    const std::size_t count = static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
    if (count > maxValues) return false;
    values.clear();
    values.reserve(count);
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        // For "4,,7" the passes take "4", the empty text (0) and "7". After a trailing comma
        // `start` equals the text size, which `find` and `substr` both accept, so "4," gives (4,
        // 0).
        values.push_back(platform::textToInt(std::string_view(text).substr(start, end - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

// The limits of one kind of row list: rows, values per row, and rows x longest row.
struct RowLimits {
    const char* rowsName;
    std::size_t maxRows;
    const char* valuesName;
    std::size_t maxValues;
    std::int64_t maxPadded;
};

constexpr RowLimits kDataLimits{"Data rows", file_limits::kMaxLayerSide, "Values in a data row",
                                file_limits::kMaxLayerSide, file_limits::kMaxLayerCells};
// The padded limit is the product of the other two, widened to 64 bits before multiplying.
// Sequences that pass the row and value limits therefore pass this one too.
constexpr RowLimits kSequenceLimits{"Tile sequences", file_limits::kMaxTileSequences,
                                    "Values in a tile sequence", file_limits::kMaxSequenceValues,
                                    std::int64_t{file_limits::kMaxTileSequences} *
                                        file_limits::kMaxSequenceValues};

// Fills `rows` with one row per element child of `element`; with `pad`, every row as wide as
// the longest. Returns false (and records why) when the rows go past their limits.
bool parseArray(const xmlNode* element, Rows& rows, const RowLimits& limits, bool pad, MapFileData& map) {
    // `rows` must already have an entry for each element child, because `y` indexes it without a
    // check. `parseChild` guarantees this by counting with the same `isElement` test that advances
    // `y` here.
    std::size_t width = 0;
    std::size_t y = 0;
    for (const xmlNode* child = element->children; child; child = child->next) {
        if (!isElement(child)) continue;
        const std::string text = textOf(child);
        if (!parseRowText(text, rows[y], limits.maxValues)) {
            refuse(map, limits.valuesName, std::count(text.begin(), text.end(), ',') + 1,
                   static_cast<std::int64_t>(limits.maxValues));
            return false;
        }
        width = std::max(width, rows[y].size());
        ++y;
    }
    // The list is measured as a full rectangle even when `pad` is false: two rows of 3 and 5
    // values count as 2 x 5 = 10.
    const std::int64_t padded = static_cast<std::int64_t>(rows.size()) * static_cast<std::int64_t>(width);
    if (padded > limits.maxPadded) {
        refuse(map, std::string(limits.rowsName) + " x longest row", padded, limits.maxPadded);
        return false;
    }
    // With rows of 3 and 6 values, the shorter one gains three zeros at its end.
    if (pad)
        for (auto& row : rows)
            row.resize(width, 0);
    return true;
}

// Sizes the rows for the element children of `element`, then fills them. An element without
// children leaves the rows as they were.
void parseChild(const xmlNode* element, Rows& rows, const RowLimits& limits, bool pad, MapFileData& map) {
    // An element holding only whitespace does have a child node, so it passes this test, counts 0
    // rows and replaces the list with an empty one.
    if (!element->children) return;
    std::size_t count = 0;
    for (const xmlNode* child = element->children; child; child = child->next)
        if (isElement(child)) ++count;
    // Checked before `read` is allocated, so the number of rows in the file cannot force an
    // allocation past the limit.
    if (count > limits.maxRows) {
        refuse(map, limits.rowsName, static_cast<std::int64_t>(count),
               static_cast<std::int64_t>(limits.maxRows));
        return;
    }
    // Parsing fills a local list that is moved over only on success; a refused element leaves the
    // earlier rows as they were. When an element appears twice, the later one replaces the rows of
    // the first.
    Rows read(count);
    if (parseArray(element, read, limits, pad, map)) rows = std::move(read);
}

// A size read as an integer; past +-limit the file is refused.
int readSize(const xmlNode* node, MapFileData& map, const char* what, int limit) {
    const int value = platform::textToInt(textOf(node));
    // Negative sizes down to -limit pass unchanged, since `TLayer::Init` counts a negative width
    // or height as 0. The 0 returned below goes with a recorded refusal, so `applyMap` does not
    // see it through `LoadMap`.
    if (value <= limit && value >= -limit) return value;
    refuse(map, what, value, limit);
    return 0;
}

// Copies one child of the root into its field of `map`. Elements may come in any order; a repeated
// scalar element overwrites the earlier value, and a field whose element is absent keeps its
// initial value.
void readElement(const xmlNode* node, MapFileData& map) {
    const std::string name = lowerName(node);
    if (name == "tileimage") {
        map.tileImage = textOf(node);
        if (map.tileImage.size() > file_limits::kMaxTextBytes)
            refuse(map, "TileImage bytes", static_cast<std::int64_t>(map.tileImage.size()),
                   static_cast<std::int64_t>(file_limits::kMaxTextBytes));
    } else if (name == "tilewidth")
        map.tileWidth = readSize(node, map, "TileWidth", file_limits::kMaxTileSide);
    else if (name == "tileheight")
        map.tileHeight = readSize(node, map, "TileHeight", file_limits::kMaxTileSide);
    else if (name == "overlap")
        map.overlap = readSize(node, map, "Overlap", file_limits::kMaxTileSide);
    else if (name == "tilecount")
        map.tileCount = readSize(node, map, "TileCount", file_limits::kMaxTileCount);
    else if (name == "width")
        map.width = readSize(node, map, "Width", file_limits::kMaxLayerSide);
    else if (name == "height")
        map.height = readSize(node, map, "Height", file_limits::kMaxLayerSide);
    else if (name == "shiftx")
        map.shiftX = map_text::truncateToInt(platform::textToDouble(textOf(node)));
    else if (name == "shifty")
        map.shiftY = map_text::truncateToInt(platform::textToDouble(textOf(node)));
    else if (name == "scrollspeedx")
        map.scrollSpeedX = platform::textToFloat(textOf(node));
    else if (name == "scrollspeedy")
        map.scrollSpeedY = platform::textToFloat(textOf(node));
    else if (name == "horizontalrepeat")
        map.horizontalRepeat = platform::textToInt(textOf(node));
    else if (name == "verticalrepeat")
        map.verticalRepeat = platform::textToInt(textOf(node));
    else if (name == LayerColor::kNodeName)
        map.color.setInspectorValor(attributeOf(node, "red"), attributeOf(node, "green"),
                                    attributeOf(node, "blue"), attributeOf(node, "alpha"),
                                    attributeOf(node, "blend"));
    else if (name == "data")
        // Data rows are not padded here: the layer copies them into exactly Width x Height.
        parseChild(node, map.data, kDataLimits, false, map);
    else if (name == "tilesequences")
        parseChild(node, map.sequences, kSequenceLimits, true, map);
    // "Bound" rows are not applied to a loaded layer, and other elements are not ours.
}

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The reverse of `parseRowText`: (1, 0, 3) becomes "1,0,3". An empty row becomes an empty text,
// which reads back as a single 0.
std::string joinRow(const std::vector<int>& row) {
    std::string text;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(row[i]);
    }
    return text;
}

// `xmlNewTextChild` escapes characters such as "&" and "<" in the content, which `xmlNewChild`
// would not do for "&". An image name containing them thus survives saving and loading.
void addTextChild(xmlNode* parent, const char* name, const std::string& text) {
    xmlNewTextChild(parent, nullptr, asXml(name), asXml(text.c_str()));
}

// An empty list still writes its parent element, without children; `parseChild` ignores such an
// element when reading.
void addRows(xmlNode* root, const char* element, const char* rowName, const Rows& rows) {
    xmlNode* parent = xmlNewChild(root, nullptr, asXml(element), nullptr);
    for (const auto& row : rows)
        addTextChild(parent, rowName, joinRow(row));
}

} // namespace

void MapFile::setHooks(MapFileHooks hooks) {
    installedHooks() = std::move(hooks);
}

// The reference is to the live set, so a later `setHooks` changes what it shows.
const MapFileHooks& MapFile::hooks() {
    return installedHooks();
}

int MapFile::LoadMap(std::shared_ptr<TTileSet>& tileSet, std::shared_ptr<TLayer>& layer,
                     const std::string& path, int physics) {
    return LoadMap(tileSet, layer, path, physics, installedHooks());
}

// Returns 1 when the layer was loaded. On 0, for a missing, unreadable or refused file, `tileSet`
// and `layer` have not been touched.
int MapFile::LoadMap(std::shared_ptr<TTileSet>& tileSet, std::shared_ptr<TLayer>& layer,
                     const std::string& path, int physics, const MapFileHooks& hooks) {
    MapFileData map;
    if (readMap(path, map, hooks) != MapReadStatus::Read) return 0;
    applyMap(std::move(map), tileSet, layer, physics, hooks);
    return 1;
}

MapReadStatus MapFile::readMap(const std::string& path, MapFileData& map, const MapFileHooks& hooks) {
    // Starts from a fresh record, so neither values nor a refusal from an earlier read can leak
    // into this one.
    map = MapFileData{};
    map.fileName = fileNameOf(path);
    platform::logLine(platform::LogLevel::Info, "> Attempting " + map.fileName + " Loading");
    // Used for missing and refused files. An unreadable file is only logged and does not reach the
    // hook.
    const auto report = [&] {
        if (hooks.reportMissingFile)
            hooks.reportMissingFile(path);
        else
            platform::logLine(platform::LogLevel::Error, "assertLoading\n" + path);
    };

    std::error_code error;
    // The `error_code` overload does not throw on a file system error; it returns false, so such a
    // path, like a directory, counts as missing.
    if (!std::filesystem::is_regular_file(path, error)) {
        report();
        return MapReadStatus::Missing;
    }
    // The size is tested before loading so that an oversized file is not brought into memory. If
    // the query fails, loading goes on and the byte count is tested afterwards.
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > file_limits::kMaxXmlFileBytes) {
        platform::logLine(platform::LogLevel::Warning,
                          "File size " + std::to_string(size) + " is past its limit " +
                              std::to_string(file_limits::kMaxXmlFileBytes) + ": " + path);
        report();
        return MapReadStatus::Refused;
    }
    const auto bytes = platform::loadBytes(path);
    if (!bytes || bytes->size() > file_limits::kMaxXmlFileBytes) {
        platform::logLine(platform::LogLevel::Error, "Cannot read " + path);
        return MapReadStatus::Unreadable;
    }
    // No network access and no entity expansion: a layer file only holds plain elements.
    xmlDoc* doc =
        xmlReadMemory(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size()),
                      path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // The root's name is not compared with "Map"; any root element is accepted. `xmlFreeDoc`
    // accepts null, so the failure branch also serves a document that did not parse.
    const xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root) {
        platform::logLine(platform::LogLevel::Error, "Not a readable XML document: " + path);
        xmlFreeDoc(doc);
        return MapReadStatus::Unreadable;
    }

    // Stops at the first refusal, leaving the remaining elements unread.
    for (const xmlNode* node = root->children; node && map.refusal.empty(); node = node->next)
        if (isElement(node)) readElement(node, map);
    // The tree can go here because `map` holds copies of the texts and numbers, not pointers into
    // it.
    xmlFreeDoc(doc);
    if (map.refusal.empty() && !map.tileImage.empty() && map.tileImage != kDefaultTileImageName) {
        // The tile image is judged by its header now, so that an image past the limits refuses
        // the level before the running one goes.
        const auto imagePath = tileImagePath(map.tileImage);
        // `why` receives the reason and becomes the refusal text. When `tileImagePath` yields no
        // path the check is skipped, and the missing image does not refuse the file.
        std::string why;
        if (imagePath && !platform::Pixmap::fileWithinLimits(*imagePath, &why)) map.refusal = why;
    }
    if (map.refusal.empty()) {
        // Both sides can pass their own limits while their product does not. It is computed in 64
        // bits, and negative sides count as 0, since -3 x -4 would otherwise look like 12 cells.
        const std::int64_t cells = std::int64_t{std::max(map.width, 0)} * std::max(map.height, 0);
        if (cells > file_limits::kMaxLayerCells)
            refuse(map, "Width x Height", cells, file_limits::kMaxLayerCells);
    }
    if (!map.refusal.empty()) {
        platform::logLine(platform::LogLevel::Warning, map.refusal + ": " + path);
        report();
        // The bulky rows are dropped, while `refusal` and the scalar fields stay for the caller to
        // inspect.
        map.data.clear();
        map.sequences.clear();
        return MapReadStatus::Refused;
    }
    return MapReadStatus::Read;
}

void MapFile::applyMap(MapFileData map, std::shared_ptr<TTileSet>& tileSet, std::shared_ptr<TLayer>& layer,
                       int physics, const MapFileHooks& hooks) {
    auto newTileSet = std::make_shared<TTileSet>();
    // The sequences are moved out of `map` because the tile set takes them over; the cell rows are
    // passed by reference and copied to size by the layer's `Init`.
    newTileSet->Init(map.tileImage, map.tileWidth, map.tileHeight, map.overlap, map.tileCount,
                     std::move(map.sequences), hooks.loadImage);
    auto newLayer = std::make_shared<TLayer>();
    newLayer->Init(newTileSet, map.data, map.width, map.height, physics);
    // These values must be set after `Init`, which zeroes the shift and resets the colour and
    // repeat modes.
    newLayer->ShiftY = map.shiftY;
    newLayer->ShiftX = map.shiftX;
    newLayer->ScrollSpeedX = map.scrollSpeedX;
    newLayer->ScrollSpeedY = map.scrollSpeedY;
    newLayer->HorzRepPat = map.horizontalRepeat;
    newLayer->VertRepPat = map.verticalRepeat;
    newLayer->Color = map.color;
    // The caller's pointers change only once both new objects are complete, so an exception while
    // building them leaves the old pair in place.
    tileSet = std::move(newTileSet);
    layer = std::move(newLayer);

    // Runs last, so the hook receives a layer with its grid, shift and scroll speeds already set.
    // A layer loaded with `physics` 0 is passed over.
    if (physics != 0 && hooks.attachPhysics) hooks.attachPhysics(*layer);

    platform::logLine(platform::LogLevel::Info, "> Successfully Loaded " + map.fileName);
}

int MapFile::saveMap(const TTileSet& tileSet, const TLayer& layer, const std::string& path) {
    xmlDoc* doc = xmlNewDoc(asXml("1.0"));
    xmlNode* root = xmlNewNode(nullptr, asXml("Map"));
    // The document owns the root and everything added below it, so the single `xmlFreeDoc`
    // releases the whole tree.
    xmlDocSetRootElement(doc, root);

    addTextChild(root, "TileImage", tileSet.Identifier);
    addTextChild(root, "TileWidth", std::to_string(tileSet.TileW));
    addTextChild(root, "TileHeight", std::to_string(tileSet.TileH));
    addTextChild(root, "Overlap", std::to_string(tileSet.Overlap));
    addTextChild(root, "TileCount", std::to_string(tileSet.TileCount));
    addTextChild(root, "Width", std::to_string(layer.MapW));
    addTextChild(root, "Height", std::to_string(layer.MapH));
    addTextChild(root, "ShiftX", std::to_string(layer.ShiftX));
    addTextChild(root, "ShiftY", std::to_string(layer.ShiftY));
    addTextChild(root, "ScrollSpeedX", formatFloat(layer.ScrollSpeedX, 3));
    addTextChild(root, "ScrollSpeedY", formatFloat(layer.ScrollSpeedY, 3));
    addTextChild(root, "HorizontalRepeat", std::to_string(layer.HorzRepPat));
    addTextChild(root, "VerticalRepeat", std::to_string(layer.VertRepPat));
    if (!layer.Color.isDefault()) {
        xmlNode* color = xmlNewChild(root, nullptr, asXml(LayerColor::kNodeName), nullptr);
        // `xmlNewProp` copies the value, so the temporary string only has to live until the call
        // returns.
        xmlNewProp(color, asXml("red"), asXml(std::to_string(layer.Color.red).c_str()));
        xmlNewProp(color, asXml("green"), asXml(std::to_string(layer.Color.green).c_str()));
        xmlNewProp(color, asXml("blue"), asXml(std::to_string(layer.Color.blue).c_str()));
        xmlNewProp(color, asXml("alpha"), asXml(layer.Color.alphaText().c_str()));
        xmlNewProp(color, asXml("blend"), asXml(std::to_string(layer.Color.blend).c_str()));
    }
    // Writes the layer's fitted grid, not the rows as once read: short rows appear with their
    // padding zeros, and cells cut by `Init` are gone.
    addRows(root, "Data", "D", layer.MapData);
    if (!layer.BoundMap.empty()) addRows(root, "Bound", "B", layer.BoundMap);
    // Every value of every sequence row is written, zeros included: dropping one would shift
    // the triples after it, and dropping a row would renumber the sequences after it.
    if (!tileSet.Sequences.empty()) addRows(root, "TileSequences", "S", tileSet.Sequences);

    xmlChar* text = nullptr;
    int size = 0;
    // The last argument asks for indented output. The dump is a separate buffer, so the document
    // can be freed before the text is written, but `text` itself must live until the save has
    // finished.
    xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", 1);
    xmlFreeDoc(doc);
    // A failed dump leaves no text, and the conditions then stop before `saveFileAtomically` is
    // called, so an empty document is not written over the file.
    const bool saved =
        text && size > 0 &&
        platform::saveFileAtomically(
            path, std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
    xmlFree(text);
    if (!saved) {
        platform::logLine(platform::LogLevel::Error, "Cannot save " + path);
        return 0;
    }
    return 1;
}
