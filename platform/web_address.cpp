/*
 * Checks an address and then hands it either to an installed function or to xdg-open in a separate
 * process. The installed function lives in one process-wide slot, and an empty slot selects the
 * process start.
 */
#include "platform/web_address.hpp"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

// Returned by reference so that the setter can assign to it; being a local static, it is created
// on first use.
std::function<bool(const std::string&)>& installedOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

// Double fork: the opener runs in a grandchild that nobody has to wait for, so no zombie stays.
bool spawnOpener(const std::string& address) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(address.c_str()), nullptr};
            execvp("xdg-open", argv);
            // Reached when exec fails. The first child's exit status reports just whether the
            // second fork worked.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool isWebAddress(const std::string& address) {
    std::string rest;
    if (address.rfind("https://", 0) == 0)
        rest = address.substr(8);
    else if (address.rfind("http://", 0) == 0)
        rest = address.substr(7);
    else
        return false;
    if (rest.empty() || rest[0] == '/' || rest[0] == '-') return false;
    for (const char c : address)
        if (c <= ' ' || c >= 127 || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    return true;
}

bool openWebAddress(const std::string& address) {
    if (!isWebAddress(address)) return false;
    if (installedOpener()) return installedOpener()(address);
    return spawnOpener(address);
}

void setWebAddressOpener(std::function<bool(const std::string& address)> opener) {
    installedOpener() = std::move(opener);
}

} // namespace platform
