// The configuration part of TXMLManager: the document opener shared by every reader, and the
// configuration file's reader and writers.
#include "shell/files/xml_manager.hpp"

#include "platform/file_limits.hpp"
#include "shell/gui/config_panel_screen.hpp"
#include "shell/app/configuration_host.hpp"
#include "shell/core/format_float.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/app/screen_mode_chain.hpp"
#include "shell/core/text_number.hpp"

#include <libxml/parser.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <utility>

namespace {
// Values used when the file leaves a setting out.
constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;

bool isExistingFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The attribute's text when it is present and not empty.
std::optional<std::string> given(const xmlNode* node, const char* name) {
    auto value = xmlAttributeText(node, name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

void readInt(const xmlNode* node, const char* name, int& target) {
    if (auto text = given(node, name)) target = textToInt(*text);
}

// Sizes: 0, a negative number, a text that is no number or a size past `limit` count as
// absent (an eleven-digit width would otherwise saturate and leave the screen black).
void readSize(const xmlNode* node, const char* name, int limit, int& target) {
    if (auto text = given(node, name)) {
        int value = textToInt(*text);
        if (value > 0 && value <= limit) target = value;
    }
}

void readSize(const xmlNode* node, const char* name, int limit, float& target) {
    int value = static_cast<int>(target);
    readSize(node, name, limit, value);
    target = static_cast<float>(value);
}

// The settings the reader uses only while it applies the file.
struct FileSettings {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    // The height as the file gives it (a text that is no number reads as 0): it chooses the
    // inset camera size even where it is no size a window can open with.
    int insetHeight = kDefaultHeight;
    int fullscreen = 0;
    float masterVolume = 1.0f;
    int musicPlay = 1;
    int switchAudioDriver = 0;
    std::string language = "en";
};

void readElements(xmlNode* root, FileSettings& s) {
    for (xmlNode* node = root->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string name = lowerCaseName(node);
        if (name == "resolution") {
            readSize(node, "width", file_limits::kMaxWindowSide, s.width);
            readSize(node, "height", file_limits::kMaxWindowSide, s.height);
            readInt(node, "height", s.insetHeight);
            readInt(node, "fullscreen", s.fullscreen);
            readInt(node, "vsync", vsyncFlag);
            readSize(node, "vWidth", file_limits::kMaxVirtualSide, virtualWidth);
            readSize(node, "vHeight", file_limits::kMaxVirtualSide, virtualHeight);
        } else if (name == "performance") {
            readInt(node, "filtering", filtering);
            readInt(node, "qualityRendering", qualityRendering);
            readInt(node, "waterCaustic", waterCaustic);
        } else if (name == "audio") {
            if (auto text = given(node, "masterVolume")) s.masterVolume = platform::textToFloat(*text);
            readInt(node, "musicPlay", s.musicPlay);
            readInt(node, "switchAudioDriver", s.switchAudioDriver);
        } else if (name == "various") {
            if (auto text = given(node, "language")) s.language = *text;
            readInt(node, "drawPlayerName", drawPlayerName);
            readInt(node, "golfBallCamera", golfBallCamera);
            readInt(node, "golfBallCompass", golfBallCompass);
            readInt(node, "drawParInterface", drawParInterface);
            readInt(node, "hideLoading", hideLoading);
        }
    }
}

void chooseInsetCamera(int requestedHeight) {
    if (requestedHeight > 600) {
        insetCameraWidth = 320;
        insetCameraHeight = 240;
    } else if (requestedHeight > 480) {
        insetCameraWidth = 240;
        insetCameraHeight = 180;
    } else {
        insetCameraWidth = 200;
        insetCameraHeight = 150;
    }
}

void chooseAudioDriver(ConfigurationHost& host, int switchAudioDriver) {
    if (switchAudioDriver == 0) {
        if (host.openALAvailable()) host.selectAudioDriver("openal");
    } else if (switchAudioDriver >= 2) {
        host.selectAudioDriver("null");
    }
    // 1 and negative values keep the software mixer, the sound system's default.
}

// "1280 x 960" -> ("1280", "960"); a text of another form is taken as the default size.
std::pair<int, int> splitResolution(const std::string& text) {
    const std::string separator = " x ";
    auto at = text.find(separator);
    if (text.empty() || at == std::string::npos) return {kDefaultWidth, kDefaultHeight};
    return {textToInt(text.substr(0, at)), textToInt(text.substr(at + separator.size()))};
}

void writeElements(xmlNode* root) {
    ConfigurationHost* host = configurationHost();
    for (xmlNode* node = root->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string name = lowerCaseName(node);
        if (name == "resolution") {
            auto choice = configPanelScreenChoice();
            if (!choice) continue;
            auto [width, height] = splitResolution(choice->resolutionText);
            setXmlAttribute(node, "width", std::to_string(width));
            setXmlAttribute(node, "height", std::to_string(height));
            setXmlAttribute(node, "fullscreen", choice->fullscreen ? "1" : "0");
            setXmlAttribute(node, "vsync", std::to_string(vsyncFlag));
        } else if (name == "performance") {
            setXmlAttribute(node, "filtering", std::to_string(filtering));
            setXmlAttribute(node, "qualityRendering", std::to_string(qualityRendering));
            setXmlAttribute(node, "waterCaustic", std::to_string(waterCaustic));
        } else if (name == "audio") {
            // Without a sound system there is nothing newer than what the file holds.
            if (!host) continue;
            setXmlAttribute(node, "masterVolume", formatFloat(host->masterVolume(), 2));
            setXmlAttribute(node, "musicPlay", std::to_string(host->musicPlay()));
        } else if (name == "various") {
            setXmlAttribute(node, "language", GetCurrentLocale());
            setXmlAttribute(node, "drawPlayerName", std::to_string(drawPlayerName));
            setXmlAttribute(node, "golfBallCamera", std::to_string(golfBallCamera));
            setXmlAttribute(node, "golfBallCompass", std::to_string(golfBallCompass));
            setXmlAttribute(node, "drawParInterface", std::to_string(drawParInterface));
        }
    }
}

} // namespace

int TXMLManager::loadConfiguration(const std::string& path) {
    if (!isExistingFile(path)) createDefaultConfiguration(path);
    FileSettings file;
    // A broken file has been reported by getdoc; the window still opens with the defaults.
    if (XmlDocument doc = getdoc(path)) readElements(xmlDocGetRootElement(doc.get()), file);

    ConfigurationHost* host = configurationHost();
    if (!host) {
        logMessage("No platform to open the window: the configuration was read but not applied", 0);
        chooseInsetCamera(file.insetHeight);
        SetCurrentLocale(file.language);
        return 1;
    }

    host->selectGraphicsDriver();
    ScreenOpening opening = openScreen(
        *host, ScreenRequest{file.width, file.height, file.fullscreen, screenDepth, screenRefreshRate});
    if (opening.lastResort) fallbackModeUsed = 1;
    if (!opening.open) {
        const std::string text = GetLocaleText("resolutionFail", "");
        logMessage(text, 0);
        host->showSeriousMessage(windowTitle, text);
        std::exit(kResolutionFailExitCode);
    }
    host->setVirtualResolution(virtualWidth, virtualHeight);
    chooseAudioDriver(*host, file.switchAudioDriver);
    chooseInsetCamera(file.insetHeight);
    host->setDefaultImageFlags(filtering);
    SetCurrentLocale(file.language);
    host->finishGraphicsSetup();
    host->setMasterVolume(file.masterVolume);
    host->setMusicPlay(file.musicPlay);
    return 1;
}

int TXMLManager::saveConfiguration(const std::string& path) {
    if (!isExistingFile(path) && !createDefaultConfiguration(path)) return -1;
    XmlDocument doc = getdoc(path);
    if (!doc) {
        // The broken file has been reported; start again from the default file.
        if (!createDefaultConfiguration(path)) return -1;
        doc = getdoc(path);
        if (!doc) return -1;
    }
    writeElements(xmlDocGetRootElement(doc.get()));
    if (!saveXmlDocument(doc.get(), path, false)) {
        reportSaveFailure(path);
        return -1;
    }
    return 0;
}
