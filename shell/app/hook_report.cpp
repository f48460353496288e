/*
 * Turns the level and control tables' lists of unconnected hook names into log warnings.
 */
#include "shell/app/hook_report.hpp"

#include "shell/core/log.hpp"
#include "shell/input/control_hooks.hpp"
#include "shell/level/level_hooks.hpp"

std::string unconnectedHooksLine(const std::string& table, const std::vector<std::string>& names) {
    if (names.empty()) return {};
    // Names a and b of table "level" give "Unconnected level hooks (2): a b".
    std::string line = "Unconnected " + table + " hooks (" + std::to_string(names.size()) + "):";
    for (const std::string& name : names)
        line += " " + name;
    return line;
}

void reportUnconnectedHooks() {
    // A fully connected table yields an empty line, which is skipped.
    for (const std::string& line : {unconnectedHooksLine("level", unconnectedLevelHooks()),
                                    unconnectedHooksLine("control", unconnectedControlHooks())})
        if (!line.empty()) logMessage(line, 1);
}
