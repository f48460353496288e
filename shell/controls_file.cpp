/*
 * Moves the players' controls between the shared input tables and an XML file, driven by one
 * attribute table that gives each value's storage, range and defaults. Loading writes the defaults
 * first and lets acceptable values from the file overwrite them, so gaps in the file need no
 * further handling. Saving parses the existing file again, changes the control attributes in that
 * tree and writes the whole tree back, which is how unrelated content survives. Both directions
 * walk the same table, so an entry added there is defaulted, loaded and saved together; the mouse
 * swap setting is handled separately.
 */
#include "shell/controls_file.hpp"

#include "shell/input_tables.hpp"

#include "platform/input/joystick_port.hpp"
#include "platform/input/key_codes.hpp"
#include "platform/log.hpp"
#include "platform/stream/atomic_save.hpp"
#include "platform/stream/files.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string_view>

namespace {

// One per-player attribute: where its value lives, the values it may take, its defaults.
struct ControlAttribute {
    const char* name;
    // Returns a reference into the input tables, so one accessor serves for setting defaults,
    // loading and saving.
    int& (*entry)(int player);
    // Both bounds are inclusive.
    int minValue;
    int maxValue;
    std::array<int, kInputPlayers> defaults;
};

// One less than the count, because the code itself must be a valid index.
constexpr int kLastKeyCode = platform::keyCodeCount - 1;
constexpr int kLastJoyButton = platform::JoystickPort::buttonCount - 1;
constexpr int kLastControlType = 5; // 0 keyboard, 1 to 4 joystick, 5 keyboard and mouse
constexpr int kLastAxisCode = 4;    // 1 Z, 2 R, 3 U, 4 V
// The largest 32-bit int. A value between its negative and itself still fits the cast to int in
// `readPlayer`.
constexpr int kAnyValue = 0x7fffffff;

// Player 1 plays with keyboard and mouse on the arrows and right Control/Shift; players 2 to 4
// share the letter keys.
const std::array<ControlAttribute, 15> kAttributes{{
    {"type", [](int p) -> int& { return controlType[p]; }, 0, kLastControlType, {5, 0, 0, 0}},
    {"up", [](int p) -> int& { return inputUp[p][kKeyColumn]; }, 0, kLastKeyCode, {38, 90, 84, 73}},
    {"down", [](int p) -> int& { return inputDown[p][kKeyColumn]; }, 0, kLastKeyCode, {40, 83, 71, 75}},
    {"left", [](int p) -> int& { return inputLeft[p][kKeyColumn]; }, 0, kLastKeyCode, {37, 81, 70, 74}},
    {"right", [](int p) -> int& { return inputRight[p][kKeyColumn]; }, 0, kLastKeyCode, {39, 68, 72, 76}},
    {"btn0", [](int p) -> int& { return inputBtn0[p][kKeyColumn]; }, 0, kLastKeyCode, {163, 69, 89, 79}},
    {"btn1", [](int p) -> int& { return inputBtn1[p][kKeyColumn]; }, 0, kLastKeyCode, {38, 82, 85, 80}},
    {"btn2", [](int p) -> int& { return inputBtn2[p][kKeyColumn]; }, 0, kLastKeyCode, {161, 65, 86, 77}},
    {"joyV", [](int p) -> int& { return joyAimVertical[p]; }, 1, kLastAxisCode, {2, 2, 2, 2}},
    {"joyH", [](int p) -> int& { return joyAimHorizontal[p]; }, 0, kLastAxisCode, {3, 3, 3, 3}},
    {"joyS", [](int p) -> int& { return joyTriggerAxis[p]; }, 1, kLastAxisCode, {1, 1, 1, 1}},
    {"joy0", [](int p) -> int& { return joyButton0[p]; }, 0, kLastJoyButton, {0, 0, 0, 0}},
    {"joy1", [](int p) -> int& { return joyButton1[p]; }, 0, kLastJoyButton, {2, 2, 2, 2}},
    {"joy2", [](int p) -> int& { return joyButton2[p]; }, 0, kLastJoyButton, {1, 1, 1, 1}},
    {"joyFix", [](int p) -> int& { return joyFixedStick[p]; }, -kAnyValue, kAnyValue, {0, 0, 0, 0}},
}};

constexpr const char* kSwapAttribute = "swapM";
constexpr const char* kElementNames[kInputPlayers] = {"P1_Control", "P2_Control", "P3_Control", "P4_Control"};

struct DocumentFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

// A missing file gives null silently, since the callers treat it as normal. A file that exists but
// cannot be parsed, or has no root element, gives null and one log line.
Document openDocument(const std::string& path) {
    if (!platform::isFile(path)) return nullptr;
    // The parser's own messages are switched off because the failure is logged below, and it may
    // not fetch anything over the network.
    Document doc(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (doc && !xmlDocGetRootElement(doc.get())) doc.reset();
    if (!doc) platform::logLine(platform::LogLevel::Error, "Cannot read the controls of " + path);
    return doc;
}

// The player (0 to 3) whose controls an element holds, or nothing.
std::optional<int> playerOfElement(const xmlNode* node) {
    if (node->type != XML_ELEMENT_NODE) return std::nullopt;
    std::string name(reinterpret_cast<const char*>(node->name));
    // The cast to unsigned char matters: `std::tolower` is undefined for negative values, which
    // bytes of non-ASCII names can be. Both sides are lowered, so "p2_CONTROL" matches
    // "P2_Control" and gives player 1.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int p = 0; p < kInputPlayers; ++p) {
        std::string expected = kElementNames[p];
        for (char& c : expected) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == expected) return p;
    }
    return std::nullopt;
}

std::optional<std::string> attributeText(const xmlNode* node, const char* name) {
    // libxml2 returns a copy that the caller owns, so it is freed as soon as the text is in a
    // string.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    // An empty attribute counts as absent. Otherwise it would read as 0 and could replace a
    // default.
    if (text.empty()) return std::nullopt;
    return text;
}

// Decimal integer after leading blanks; text that is no number reads as 0.
long long textToInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Digits are taken only while the value is below 2^40, so the last step stays below about
    // 1.1e13 and cannot overflow. A longer number is cut short but is still far beyond the int
    // range, so the check in `readPlayer` refuses it. Text after the digits is ignored: " -12x"
    // gives -12.
    long long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < (1LL << 40))
        value = value * 10 + (text[i++] - '0');
    return negative ? -value : value;
}

void readPlayer(const xmlNode* node, int player) {
    for (const ControlAttribute& attribute : kAttributes) {
        const auto text = attributeText(node, attribute.name);
        if (!text) continue;
        // Text that is no number arrives as 0, and the range decides what happens: "abc" sets
        // "type" to 0, the keyboard, but is refused for "joyV", whose minimum is 1.
        const long long value = textToInteger(*text);
        // A value outside what the input tables index would read past them: keep the default.
        if (value < attribute.minValue || value > attribute.maxValue) {
            platform::logLine(platform::LogLevel::Warning, std::string("Control value out of range ignored: ") +
                                                               kElementNames[player] + " " + attribute.name +
                                                               "=\"" + *text + "\"");
            continue;
        }
        attribute.entry(player) = static_cast<int>(value);
    }
    if (player == 0) {
        if (const auto text = attributeText(node, kSwapAttribute)) swapMouseButtons = static_cast<int>(textToInteger(*text));
    }
}

void setAttribute(xmlNode* node, const char* name, int value) {
    // An attribute that already exists gets the new value in place. The temporary string lives
    // until the call returns, and libxml2 keeps its own copy.
    xmlSetProp(node, reinterpret_cast<const xmlChar*>(name),
               reinterpret_cast<const xmlChar*>(std::to_string(value).c_str()));
}

void writePlayer(xmlNode* node, int player) {
    for (const ControlAttribute& attribute : kAttributes) setAttribute(node, attribute.name, attribute.entry(player));
    if (player == 0) setAttribute(node, kSwapAttribute, swapMouseButtons);
}

// Adds a player's element after the root's last element, indented like it.
xmlNode* addPlayerElement(xmlNode* root, int player) {
    // Text and comment nodes are skipped, so the new element goes directly after the last element
    // and before any closing line break of the root.
    xmlNode* last = nullptr;
    for (xmlNode* node = root->children; node; node = node->next)
        if (node->type == XML_ELEMENT_NODE) last = node;
    xmlNode* element = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>(kElementNames[player]));
    if (!last) return xmlAddChild(root, element);
    xmlAddNextSibling(last, element);
    // The blank text before the last element holds its line break and indentation. A copy goes
    // between the two elements, because the document is later dumped without automatic formatting.
    if (last->prev && xmlNodeIsText(last->prev) && xmlIsBlankNode(last->prev))
        xmlAddPrevSibling(element, xmlCopyNode(last->prev, 1));
    return element;
}

} // namespace

void applyDefaultControls() {
    for (int p = 0; p < kInputPlayers; ++p)
        for (const ControlAttribute& attribute : kAttributes) attribute.entry(p) = attribute.defaults[p];
    swapMouseButtons = 0;
}

int loadControl(const std::string& path) {
    // The defaults must come before the file is read: every early exit and every skipped attribute
    // relies on the tables already being filled.
    applyDefaultControls();
    Document doc = openDocument(path);
    if (!doc) return 1;
    // Only direct children of the root are examined, whatever the root is called. If a player has
    // two elements, the later one wins for each attribute it holds.
    for (const xmlNode* node = xmlDocGetRootElement(doc.get())->children; node; node = node->next)
        if (const auto player = playerOfElement(node)) readPlayer(node, *player);
    return 1;
}

int saveControl(const std::string& path) {
    Document doc = openDocument(path);
    if (!doc) {
        doc.reset(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
        xmlDocSetRootElement(doc.get(), xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("Setup")));
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    // Marks the players whose element was found, so that only the others get a new one. Repeated
    // elements of one player all receive the same values.
    std::array<bool, kInputPlayers> written{};
    for (xmlNode* node = root->children; node; node = node->next) {
        if (const auto player = playerOfElement(node)) {
            writePlayer(node, *player);
            written[*player] = true;
        }
    }
    for (int p = 0; p < kInputPlayers; ++p)
        if (!written[p]) writePlayer(addPlayerElement(root, p), p);

    // A failed dump leaves the buffer null. The save is then not attempted and the old file stays.
    xmlChar* buffer = nullptr;
    int size = 0;
    // Format 0 writes the blank text nodes as they were parsed, which keeps the file's own layout.
    xmlDocDumpFormatMemoryEnc(doc.get(), &buffer, &size, "UTF-8", 0);
    std::string error;
    const bool saved =
        buffer && size > 0 &&
        platform::saveFileAtomically(path, std::string_view(reinterpret_cast<const char*>(buffer), size), &error);
    if (buffer) xmlFree(buffer);
    if (!saved) {
        platform::logLine(platform::LogLevel::Error, "Cannot save the controls to " + path + ": " + error);
        return -1;
    }
    return 0;
}
