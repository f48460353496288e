// The controls part of TXMLManager: the players' bindings and joystick settings in the
// configuration file.
#include "shell/input/controls_file.hpp"

#include "shell/input/input_tables.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/log.hpp"
#include "shell/core/text_number.hpp"
#include "shell/files/xml_manager.hpp"

#include "platform/input/joystick_port.hpp"
#include "platform/input/key_codes.hpp"
#include "platform/stream/files.hpp"

#include <array>
#include <climits>
#include <optional>

namespace {

// One per-player attribute: where its value lives, the values it may take, its defaults.
struct ControlAttribute {
    const char* name;
    int& (*entry)(int player);
    int minValue;
    int maxValue;
    std::array<int, kInputPlayers> defaults;
};

// The values the input tables and the platform's queries index with.
constexpr int kLastKeyCode = platform::keyCodeCount - 1;
constexpr int kLastJoyButton = platform::JoystickPort::buttonCount - 1;
constexpr int kLastControlType = 5; // 0 keyboard, 1 to 4 joystick, 5 keyboard and mouse
constexpr int kLastAxisCode = 4;    // 1 Z, 2 R, 3 U, 4 V

// Player 1 plays with keyboard and mouse on the arrows and the right Control and Shift keys;
// players 2 to 4 share the letter keys.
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
    // A flag: any value other than 0 selects the fixed layout.
    {"joyFix", [](int p) -> int& { return joyFixedStick[p]; }, INT_MIN, INT_MAX, {0, 0, 0, 0}},
}};

constexpr const char* kSwapAttribute = "swapM";
constexpr const char* kElementNames[kInputPlayers] = {"P1_Control", "P2_Control", "P3_Control", "P4_Control"};
constexpr const char* kLowerElementNames[kInputPlayers] = {"p1_control", "p2_control", "p3_control",
                                                           "p4_control"};

// The player (0 to 3) whose controls an element holds, or nothing.
std::optional<int> playerOfElement(const xmlNode* node) {
    if (node->type != XML_ELEMENT_NODE) return std::nullopt;
    const std::string name = lowerCaseName(node);
    for (int p = 0; p < kInputPlayers; ++p)
        if (name == kLowerElementNames[p]) return p;
    return std::nullopt;
}

// The attribute's text when it is present and not empty.
std::optional<std::string> given(const xmlNode* node, const char* name) {
    auto value = xmlAttributeText(node, name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

void readPlayer(const xmlNode* node, int player) {
    for (const ControlAttribute& attribute : kAttributes) {
        const auto text = given(node, attribute.name);
        if (!text) continue;
        const int value = textToInt(*text);
        // The input code indexes tables and queries with these values: one outside them would
        // read past the tables, so the default stays.
        if (value < attribute.minValue || value > attribute.maxValue) {
            logMessage(std::string("Ignored out-of-range control ") + kElementNames[player] + " " +
                           attribute.name + "=\"" + *text + "\"",
                       1);
            continue;
        }
        attribute.entry(player) = value;
    }
    if (player == 0) {
        if (const auto text = given(node, kSwapAttribute)) swapMouseButtons = textToInt(*text);
    }
}

void writePlayer(xmlNode* node, int player) {
    for (const ControlAttribute& attribute : kAttributes)
        setXmlAttribute(node, attribute.name, std::to_string(attribute.entry(player)));
    if (player == 0) setXmlAttribute(node, kSwapAttribute, std::to_string(swapMouseButtons));
}

// Adds a player's element after the root's last element, indented like that one.
xmlNode* addPlayerElement(xmlNode* root, int player) {
    xmlNode* last = nullptr;
    for (xmlNode* node = root->children; node; node = node->next)
        if (node->type == XML_ELEMENT_NODE) last = node;
    xmlNode* element = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>(kElementNames[player]));
    if (!last) return xmlAddChild(root, element);
    xmlAddNextSibling(last, element);
    if (last->prev && xmlNodeIsText(last->prev) && xmlIsBlankNode(last->prev))
        xmlAddPrevSibling(element, xmlCopyNode(last->prev, 1));
    return element;
}

} // namespace

void applyDefaultControls() {
    for (int p = 0; p < kInputPlayers; ++p)
        for (const ControlAttribute& attribute : kAttributes)
            attribute.entry(p) = attribute.defaults[p];
    swapMouseButtons = 0;
}

int TXMLManager::loadControl(const std::string& path) {
    if (!platform::isFile(path)) createDefaultConfiguration(path);
    applyDefaultControls();
    // A broken file has been reported by getdoc; the players keep the built-in defaults.
    XmlDocument doc = getdoc(path);
    if (!doc) return 1;
    for (const xmlNode* node = xmlDocGetRootElement(doc.get())->children; node; node = node->next)
        if (const auto player = playerOfElement(node)) readPlayer(node, *player);
    return 1;
}

int TXMLManager::saveControl(const std::string& path) {
    if (!platform::isFile(path) && !createDefaultConfiguration(path)) return -1;
    XmlDocument doc = getdoc(path);
    if (!doc) {
        // The broken file has been reported; start again from the default file.
        if (!createDefaultConfiguration(path)) return -1;
        doc = getdoc(path);
        if (!doc) return -1;
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    std::array<bool, kInputPlayers> written{};
    for (xmlNode* node = root->children; node; node = node->next) {
        if (const auto player = playerOfElement(node)) {
            writePlayer(node, *player);
            written[*player] = true;
        }
    }
    // A player without an element would lose the bindings just chosen: give it one.
    for (int p = 0; p < kInputPlayers; ++p)
        if (!written[p]) writePlayer(addPlayerElement(root, p), p);

    if (!saveXmlDocument(doc.get(), path, false)) {
        logMessage(GetLocaleText("assertSaving", "") + "\n" + path, 0);
        return -1;
    }
    return 0;
}
