#include "shell/tiles/map_file.hpp"

#include "platform/file_bytes.hpp"
#include "platform/log.hpp"
#include "platform/stream/atomic_save.hpp"
#include "shell/tiles/map_text.hpp"
#include "shell/core/format_float.hpp"
#include "platform/reflect/text_convert.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>

namespace {

using Rows = std::vector<std::vector<int>>;

MapFileHooks& installedHooks() {
    static MapFileHooks hooks;
    return hooks;
}

const xmlChar* asXml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

std::string lowerName(const xmlNode* node) {
    std::string name = node->name ? reinterpret_cast<const char*>(node->name) : "";
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// All text inside an element, as the file readers take element values.
std::string textOf(const xmlNode* node) {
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

bool isElement(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE;
}

// Values of one row: integers separated by ",". Every field counts, so ",5" is (0, 5).
std::vector<int> parseRowText(const std::string& text) {
    std::vector<int> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        values.push_back(platform::textToInt(std::string_view(text).substr(start, end - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

// Fills `rows` with one row per element child of `element`, as wide as the longest row.
int parseArray(const xmlNode* element, Rows& rows) {
    std::size_t width = 0;
    std::size_t y = 0;
    for (const xmlNode* child = element->children; child; child = child->next) {
        if (!isElement(child)) continue;
        rows[y] = parseRowText(textOf(child));
        width = std::max(width, rows[y].size());
        ++y;
    }
    for (auto& row : rows)
        row.resize(width, 0);
    return 1;
}

// Sizes `rows` for the element children of `element`, then fills them.
int parseChild(const xmlNode* element, Rows& rows) {
    if (!element->children) return 0;
    std::size_t count = 0;
    for (const xmlNode* child = element->children; child; child = child->next)
        if (isElement(child)) ++count;
    rows.assign(count, {});
    return parseArray(element, rows);
}

// Everything a tile-layer file holds, at the defaults of a file without the element.
struct MapFileContent {
    std::string tileImage;
    int tileWidth = 0;
    int tileHeight = 0;
    int overlap = 0;
    int tileCount = 0;
    int width = 0;
    int height = 0;
    int shiftX = 0;
    int shiftY = 0;
    float scrollSpeedX = 0.0f;
    float scrollSpeedY = 0.0f;
    int horizontalRepeat = 0;
    int verticalRepeat = 0;
    LayerColor color;
    Rows data;
    Rows sequences;
};

void readElement(const xmlNode* node, MapFileContent& map) {
    const std::string name = lowerName(node);
    if (name == "tileimage")
        map.tileImage = textOf(node);
    else if (name == "tilewidth")
        map.tileWidth = platform::textToInt(textOf(node));
    else if (name == "tileheight")
        map.tileHeight = platform::textToInt(textOf(node));
    else if (name == "overlap")
        map.overlap = platform::textToInt(textOf(node));
    else if (name == "tilecount")
        map.tileCount = platform::textToInt(textOf(node));
    else if (name == "width")
        map.width = platform::textToInt(textOf(node));
    else if (name == "height")
        map.height = platform::textToInt(textOf(node));
    else if (name == "shiftx")
        map.shiftX = map_text::truncateToInt(platform::textToDouble(textOf(node)));
    else if (name == "shifty")
        map.shiftY = map_text::truncateToInt(platform::textToDouble(textOf(node)));
    else if (name == "scrollspeedx")
        map.scrollSpeedX = static_cast<float>(platform::textToDouble(textOf(node)));
    else if (name == "scrollspeedy")
        map.scrollSpeedY = static_cast<float>(platform::textToDouble(textOf(node)));
    else if (name == "horizontalrepeat")
        map.horizontalRepeat = platform::textToInt(textOf(node));
    else if (name == "verticalrepeat")
        map.verticalRepeat = platform::textToInt(textOf(node));
    else if (name == LayerColor::kNodeName)
        map.color.setInspectorValor(attributeOf(node, "red"), attributeOf(node, "green"),
                                    attributeOf(node, "blue"), attributeOf(node, "alpha"),
                                    attributeOf(node, "blend"));
    else if (name == "data")
        parseChild(node, map.data);
    else if (name == "tilesequences")
        parseChild(node, map.sequences);
    // "Bound" rows are not applied to a loaded layer, and other elements are not ours.
}

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string joinRow(const std::vector<int>& row) {
    std::string text;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(row[i]);
    }
    return text;
}

void addTextChild(xmlNode* parent, const char* name, const std::string& text) {
    xmlNewTextChild(parent, nullptr, asXml(name), asXml(text.c_str()));
}

void addRows(xmlNode* root, const char* element, const char* rowName, const Rows& rows) {
    xmlNode* parent = xmlNewChild(root, nullptr, asXml(element), nullptr);
    for (const auto& row : rows)
        addTextChild(parent, rowName, joinRow(row));
}



} // namespace

void MapFile::setHooks(MapFileHooks hooks) {
    installedHooks() = std::move(hooks);
}

const MapFileHooks& MapFile::hooks() {
    return installedHooks();
}

int MapFile::LoadMap(std::shared_ptr<TTileSet>& tileSet, std::shared_ptr<TLayer>& layer,
                     const std::string& path, int physics) {
    return LoadMap(tileSet, layer, path, physics, installedHooks());
}

int MapFile::LoadMap(std::shared_ptr<TTileSet>& tileSet, std::shared_ptr<TLayer>& layer,
                     const std::string& path, int physics, const MapFileHooks& hooks) {
    const std::string fileName = fileNameOf(path);
    platform::logLine(platform::LogLevel::Info, "> Attempting " + fileName + " Loading");

    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        if (hooks.reportMissingFile)
            hooks.reportMissingFile(path);
        else
            platform::logLine(platform::LogLevel::Error, "assertLoading\n" + path);
        return 0;
    }
    const auto bytes = platform::loadBytes(path);
    if (!bytes || bytes->size() > static_cast<std::size_t>(INT_MAX)) {
        platform::logLine(platform::LogLevel::Error, "Cannot read " + path);
        return 0;
    }
    // No network access and no entity expansion: a layer file only holds plain elements.
    xmlDoc* doc =
        xmlReadMemory(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size()),
                      path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root) {
        platform::logLine(platform::LogLevel::Error, "Not a readable XML document: " + path);
        xmlFreeDoc(doc);
        return 0;
    }

    MapFileContent map;
    for (const xmlNode* node = root->children; node; node = node->next)
        if (isElement(node)) readElement(node, map);
    xmlFreeDoc(doc);

    auto newTileSet = std::make_shared<TTileSet>();
    newTileSet->Init(map.tileImage, map.tileWidth, map.tileHeight, map.overlap, map.tileCount,
                     std::move(map.sequences), hooks.loadImage);
    auto newLayer = std::make_shared<TLayer>();
    newLayer->Init(newTileSet, map.data, map.width, map.height, physics);
    newLayer->ShiftY = map.shiftY;
    newLayer->ShiftX = map.shiftX;
    newLayer->ScrollSpeedX = map.scrollSpeedX;
    newLayer->ScrollSpeedY = map.scrollSpeedY;
    newLayer->HorzRepPat = map.horizontalRepeat;
    newLayer->VertRepPat = map.verticalRepeat;
    newLayer->Color = map.color;
    tileSet = std::move(newTileSet);
    layer = std::move(newLayer);

    if (physics != 0 && hooks.attachPhysics) hooks.attachPhysics(*layer);

    platform::logLine(platform::LogLevel::Info, "> Successfully Loaded " + fileName);
    return 1;
}

int MapFile::saveMap(const TTileSet& tileSet, const TLayer& layer, const std::string& path) {
    xmlDoc* doc = xmlNewDoc(asXml("1.0"));
    xmlNode* root = xmlNewNode(nullptr, asXml("Map"));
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
        xmlNewProp(color, asXml("red"), asXml(std::to_string(layer.Color.red).c_str()));
        xmlNewProp(color, asXml("green"), asXml(std::to_string(layer.Color.green).c_str()));
        xmlNewProp(color, asXml("blue"), asXml(std::to_string(layer.Color.blue).c_str()));
        xmlNewProp(color, asXml("alpha"), asXml(layer.Color.alphaText().c_str()));
        xmlNewProp(color, asXml("blend"), asXml(std::to_string(layer.Color.blend).c_str()));
    }
    addRows(root, "Data", "D", layer.MapData);
    if (!layer.BoundMap.empty()) addRows(root, "Bound", "B", layer.BoundMap);
    // Every value of every sequence row is written, zeros included: dropping one would shift
    // the triples after it, and dropping a row would renumber the sequences after it.
    if (!tileSet.Sequences.empty()) addRows(root, "TileSequences", "S", tileSet.Sequences);

    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", 1);
    xmlFreeDoc(doc);
    const bool saved = text && size > 0 && platform::saveFileAtomically(path, std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
    xmlFree(text);
    if (!saved) {
        platform::logLine(platform::LogLevel::Error, "Cannot save " + path);
        return 0;
    }
    return 1;
}
