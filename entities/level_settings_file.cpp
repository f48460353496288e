/*
 * Converts between a settings file and LevelParameters through one table that both directions
 * walk. Loading starts from the defaults, overwrites the fields whose elements are found, brings
 * the result to the menu's form and, for flag 0, publishes it as the menu's state. Saving brings
 * the values to the same form first, then writes those that differ from the defaults, or removes
 * the file when none do.
 */
#include "entities/level_settings_file.hpp"

#include "shell/files/xml_tools.hpp"
#include "platform/reflect/text_convert.hpp"
#include "platform/stream/files.hpp"
#include "shell/core/log.hpp"

#include <array>
#include <string_view>

namespace {

// Element names in the order the file writes them, with the field each one holds.
struct SettingField {
    std::string_view element;
    int LevelParameters::*field;
};

// A parameter without a row here is neither loaded nor saved. The array size has to grow with the
// rows.
constexpr std::array<SettingField, 13> kFields{{
    {"golfBallType", &LevelParameters::golfBallType},
    {"gameType", &LevelParameters::gameType},
    {"noGravity", &LevelParameters::noGravity},
    {"autoShoot", &LevelParameters::autoShoot},
    {"creatures", &LevelParameters::creatures},
    {"par", &LevelParameters::par},
    {"parTime", &LevelParameters::parTime},
    {"bigHole", &LevelParameters::bigHole},
    {"golfBallContact", &LevelParameters::golfBallContact},
    {"timeAttack", &LevelParameters::timeAttack},
    {"timeLimit", &LevelParameters::timeLimit},
    {"timeMinute", &LevelParameters::timeMinute},
    {"timeSecond", &LevelParameters::timeSecond},
}};

} // namespace

LevelParameters LevelSettingsFile::loadSettings(const std::string& path, int flag) {
    LevelParameters read;
    // A null document skips the loop, so the defaults are returned and, with flag 0, still replace
    // the menu's parameters.
    if (XmlDoc doc = readXmlFile(path)) {
        forEachXmlElement(xmlDocGetRootElement(doc.get()), [&read](xmlNode* element) {
            // The search goes by name, so the order in the file does not matter; a repeated
            // element overwrites the value read before it.
            for (const SettingField& setting : kFields)
                if (xmlNameIs(element, setting.element))
                    read.*setting.field = platform::textToInt(xmlText(element));
        });
    }
    const LevelParameters shown = read.asMenuShows();
    if (flag == 0) {
        menuLevelParameters() = shown;
        menuLevelParametersSource() = path;
        // Runs last, so the listener finds both the new values and their source path in place.
        notifyMenuLevelParametersChanged();
    }
    return shown;
}

int LevelSettingsFile::saveSettings(const std::string& path) {
    return saveSettings(path, menuLevelParameters());
}

int LevelSettingsFile::saveSettings(const std::string& path, const LevelParameters& parameters) {
    // Written as the menu's widgets show them: switches as 0 or 1, one time mode.
    const LevelParameters shown = parameters.asMenuShows();
    const LevelParameters defaults;
    XmlDoc doc = newXmlDocument("Settings");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    int written = 0;
    for (const SettingField& setting : kFields) {
        const int value = shown.*setting.field;
        // Compares the normalised value: creatures 5 has become 1, equals the default and is
        // skipped, while creatures 0 is written.
        if (value == defaults.*setting.field) continue;
        addXmlChild(root, std::string(setting.element), std::to_string(value));
        ++written;
    }
    if (written > 0) return writeXmlFile(doc.get(), path) ? 1 : 0;
    // All at their defaults: the level carries no settings file.
    if (platform::isFile(path) && !platform::deleteFile(path)) {
        logMessage("Cannot delete " + path, 0);
        return 0;
    }
    return 1;
}
