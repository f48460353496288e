/*
 * Runs an Xvfb process whose output files live in a private temporary folder. The constructor only
 * launches it, so becomeDisplay has to succeed before a game or an Xlib connection can rely on
 * $DISPLAY.
 */
#include "own_x_server.hpp"

#include "game_session.hpp"

#include <unistd.h>

#include <cstdlib>
#include <vector>

OwnXServer::OwnXServer(const std::string& screen) {
    static int made = 0;
    m_folder = std::filesystem::temp_directory_path() /
               ("kelvoran-xvfb-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::create_directories(m_folder);
    // -displayfd 1: the display number goes to standard output, which is a file here.
    m_server = std::make_unique<GameProcess>(
        "Xvfb",
        std::vector<std::string>{"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "+extension", "GLX"},
        m_folder.string(), (m_folder / "display.txt").string(), (m_folder / "errors.txt").string());
}

OwnXServer::~OwnXServer() {
    m_server.reset();
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

bool OwnXServer::becomeDisplay() {
    if (!m_server->started()) return false;
    std::string number;
    e2e::waitFor(
        [&] {
            const std::string text = e2e::readFile(m_folder / "display.txt");
            // Without its newline the number may be half written, so polling goes on; a dead
            // server ends the wait early with number still empty.
            if (text.empty() || text.back() != '\n') return !m_server->running();
            number = text.substr(0, text.size() - 1);
            return true;
        },
        20000);
    if (number.empty()) return false;
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}
