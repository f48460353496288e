#pragma once
// An Xvfb server of a test's own, for tests that choose the screen or end the server under the
// game. It picks a free display itself and becomes the $DISPLAY of the test process.

#include "game_process.hpp"

#include <filesystem>
#include <memory>
#include <string>

class OwnXServer {
  public:
    /// Starts Xvfb with one screen of `screen` ("1280x1024x24"), its files in a temporary
    /// folder of its own.
    explicit OwnXServer(const std::string& screen);
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    /// Waits for the server (up to 20 s) and makes it $DISPLAY; false when it did not start.
    bool becomeDisplay();
    /// The server's process (to end it under the game).
    GameProcess& process() { return *m_server; }

  private:
    std::filesystem::path m_folder;
    std::unique_ptr<GameProcess> m_server;
};
