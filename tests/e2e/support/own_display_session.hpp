#pragma once
// A game session on an Xvfb server of the test's own (see OwnXServer), with one screen of the
// size the test chooses. The test's connection and then the server go after the game.

#include "game_session.hpp"
#include "own_x_server.hpp"

#include <memory>
#include <string>

namespace e2e {

class OwnDisplaySession : public GameSession {
  protected:
    /// `screen` as Xvfb takes it ("1280x1024x24").
    OwnDisplaySession(const std::string& tag, const std::string& screen) : GameSession(tag), m_screen(screen) {}
    std::unique_ptr<OwnXServer> server;

    void SetUp() override {
        server = std::make_unique<OwnXServer>(m_screen);
        ASSERT_TRUE(server->becomeDisplay()) << "Xvfb did not start";
        GameSession::SetUp();
    }
    void TearDown() override {
        // A game that outlived its display is killed: there is no desktop left to ask.
        if (game && game->running() && !server->process().running()) game.reset();
        GameSession::TearDown();
        desktop.reset();
        server.reset();
    }

  private:
    std::string m_screen;
};

} // namespace e2e
