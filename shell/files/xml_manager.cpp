// The one reader of the game's XML documents, with its localised error reports.
#include "shell/files/xml_manager.hpp"

#include "platform/file_limits.hpp"
#include "shell/core/log.hpp"
#include "shell/i18n/localisation.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <initializer_list>
#include <utility>

namespace {
using Attributes = std::initializer_list<std::pair<const char*, const char*>>;

// The new element belongs to the parent's tree and is freed with it; the returned pointer is only
// borrowed.
xmlNode* addElement(xmlNode* parent, const char* name, Attributes attributes) {
    xmlNode* node = xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
    for (const auto& [key, value] : attributes) setXmlAttribute(node, key, value);
    return node;
}
} // namespace

XmlDocument TXMLManager::getdoc(const std::string& path, bool* refused) {
    if (refused) *refused = false;
    // Shared by the size and text limits. It logs the reason at level 1 and the localised error at
    // level 0, and its null return becomes the empty document that getdoc hands back.
    const auto refuse = [&](const std::string& why) {
        if (refused) *refused = true;
        logMessage(why + ": " + path, 1);
        logMessage(GetLocaleText("assertLoading", "") + "\n" + path, 0);
        return nullptr;
    };
    // The error_code form does not throw. When the size cannot be had, as for a missing file, the
    // limit is passed over and the failed parse below makes the report.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // Checked before parsing, so that an oversized file is never built into a tree.
    if (!error && size > file_limits::kMaxXmlFileBytes)
        return refuse("File size " + std::to_string(size) + " is past its limit " +
                      std::to_string(file_limits::kMaxXmlFileBytes));
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network. The other two flags
    // silence its own messages, because failures are reported through logMessage below.
    XmlDocument doc(
        xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (doc) {
        // An empty breach means that the texts are within their limit. On a refusal the parsed
        // tree is freed as doc goes out of scope.
        if (const std::string breach = xmlTextLimitBreach(doc.get()); !breach.empty()) return refuse(breach);
    }
    if (!doc) {
        logMessage(GetLocaleText("assertLoading", "") + "\n" + path, 0);
        return nullptr;
    }
    // Like a failed parse, a missing root leaves `refused` false, which lets the caller tell a bad
    // file from one past a limit.
    if (!xmlDocGetRootElement(doc.get())) {
        logMessage(GetLocaleText("assertNoRootXML", "") + "\n" + path, 0);
        return nullptr;
    }
    return doc;
}

void reportSaveFailure(const std::string& path) { logMessage(GetLocaleText("assertSaving", "") + "\n" + path, 0); }

bool createDefaultConfiguration(const std::string& path) {
    XmlDocument doc(xmlNewDoc(BAD_CAST "1.0"));
    // The root is free-standing until the next line attaches it. From then on doc owns it and all
    // elements added below, and frees them on either return.
    xmlNode* root = xmlNewNode(nullptr, BAD_CAST "Setup");
    xmlDocSetRootElement(doc.get(), root);
    addElement(root, "resolution", {{"width", "1024"}, {"height", "768"}, {"fullscreen", "0"}, {"vsync", "1"}});
    addElement(root, "performance", {{"filtering", "2"}, {"qualityRendering", "1"}, {"waterCaustic", "1"}});
    addElement(root, "audio", {{"masterVolume", "1.0"}, {"musicPlay", "1"}});
    addElement(root, "various",
               {{"language", "en"},
                {"drawPlayerName", "1"},
                {"golfBallCamera", "1"},
                {"golfBallCompass", "1"},
                {"drawParInterface", "1"}});
    // The players' controls: player 1 on keyboard and mouse with the arrows, players 2 and 3
    // on keyboard, player 4 on the first joystick.
    addElement(root, "P1_Control",
               {{"type", "5"}, {"up", "38"}, {"down", "40"}, {"left", "37"}, {"right", "39"},
                {"btn0", "163"}, {"btn1", "38"}, {"joy0", "0"}, {"joy1", "2"}});
    addElement(root, "P2_Control",
               {{"type", "0"}, {"up", "90"}, {"down", "83"}, {"left", "81"}, {"right", "68"},
                {"btn0", "69"}, {"btn1", "82"}, {"joy0", "0"}, {"joy1", "2"}});
    // Players 2 and 3 share the keyboard, so their codes must not overlap: 90, 83, 81, 68, 69 and
    // 82 against 84, 71, 70, 72, 89 and 85.
    addElement(root, "P3_Control",
               {{"type", "0"}, {"up", "84"}, {"down", "71"}, {"left", "70"}, {"right", "72"},
                {"btn0", "89"}, {"btn1", "85"}, {"joy0", "0"}, {"joy1", "2"}});
    addElement(root, "P4_Control",
               {{"type", "1"}, {"up", "73"}, {"down", "75"}, {"left", "74"}, {"right", "76"},
                {"btn0", "79"}, {"btn1", "80"}, {"joy0", "0"}, {"joy1", "2"}});
    if (saveXmlDocument(doc.get(), path, true)) return true;
    reportSaveFailure(path);
    return false;
}
