/*
 * Shows the stroke counts of up to four players and the level timer over the game, and ends the
 * game by the par rules. Init creates or reuses the windows; the other functions find them again
 * by name in the window registry and pass over a window that is absent. A changed stroke count
 * enters through refreshParGUI, which writes the pad text and then asks checkMaxPlayerPar or
 * checkPlayerPar whether the game is won or over. refreshTimerGUI separately copies the level's
 * timer tween into the timer label.
 */
#include "menus/hud.hpp"

#include "entities/entity_context.hpp"
#include "entities/level_parameters.hpp"
#include "entities/tweens/tween.hpp"
#include "menus/hud_texts.hpp"
#include "menus/menu.hpp"
#include "players/player_type.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/level/level.hpp"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// kPads, kLabels and kPadAreas run parallel: index i belongs to player i + 1, so an entry has to
// be added or moved in all three.
constexpr std::array<const char*, 4> kPads{"playerOnePadWnd", "playerTwoPadWnd", "playerThreePadWnd",
                                           "playerFourPadWnd"};
constexpr std::array<const char*, 4> kLabels{"labelPlayerOnePar", "labelPlayerTwoPar", "labelPlayerThreePar",
                                             "labelPlayerFourPar"};
// Each area is left, top, right and bottom, each as {share of the parent, pixels}. The second pad
// runs from 88 to 8 pixels short of the right edge, so it is 80 wide, and from 8 to 36 pixels
// down, so it is 28 high. The four pads share that size.
constexpr std::array<const char*, 4> kPadAreas{"{{0,8},{0,8},{0,88},{0,36}}", "{{1,-88},{0,8},{1,-8},{0,36}}",
                                               "{{0,8},{1,-36},{0,88},{1,-8}}",
                                               "{{1,-88},{1,-36},{1,-8},{1,-8}}"};
constexpr const char* kPadImage = "AquaLook/OvduPar";

// Looks the name up first, so a second Init reuses the window and moves it only when its parent
// differs. A null parent leaves the window where it is.
CEGUI::Window* makeWindow(const char* type, const char* name, CEGUI::Window* parent) {
    CEGUI::Window* window = WindowRegistry::find(name);
    if (!window) window = WindowRegistry::createWindow(type, name);
    if (window && parent && window->getParent() != parent) parent->addChild(window);
    return window;
}

// A font the interface has not loaded is skipped (the library throws for it).
void setFont(CEGUI::Window& window, const char* font) {
    if (CEGUI::FontManager::getSingleton().isDefined(font)) window.setProperty("Font", font);
}

// The HUD only shows: the mouse goes through it to the level, where players aim and shoot.
void setLabelLook(CEGUI::Window& label) {
    label.setMousePassThroughEnabled(true);
    label.setProperty("FrameEnabled", "False");
    label.setProperty("BackgroundEnabled", "False");
    label.setProperty("MaxSize", "{{1,0},{1,0}}");
}

// index counts from 0 and must be below 4, as it is not checked here; team counts from 1.
void colourPad(int index, int team) {
    if (CEGUI::Window* pad = WindowRegistry::find(kPads[static_cast<std::size_t>(index)]))
        pad->setProperty("ImageColours", teamPadColours(team));
    if (CEGUI::Window* label = WindowRegistry::find(kLabels[static_cast<std::size_t>(index)]))
        label->setProperty("TextColours", teamTextColours(team));
}

int activePlayers() {
    const TLevel* level = TLevel::ExistingInstance();
    return level ? level->activePlayerCount : 0;
}

int strokesOf(int number) {
    for (TPlayerType* player : TPlayerType::playerList().items())
        if (player->getNumber() == number) return player->golfBallHit;
    return 0;
}

} // namespace

void THud::Init() {
    if (!guiRunning()) return;
    CEGUI::Window* sheet = TMenu::sheet();
    // Asked once before the loop, because setting an image CEGUI does not know would throw.
    // Without the image the pads are still made and the rest of the set-up goes on.
    const bool padImage = CEGUI::ImageManager::getSingleton().isDefined(kPadImage);
    for (std::size_t i = 0; i < kPads.size(); ++i) {
        CEGUI::Window* pad = makeWindow("AquaLook/StaticImage", kPads[i], sheet);
        if (!pad) continue;
        pad->setProperty("Area", kPadAreas[i]);
        if (padImage) pad->setProperty("Image", kPadImage);
        pad->setAlwaysOnTop(false);
        pad->setProperty("FrameEnabled", "False");
        pad->setProperty("BackgroundEnabled", "False");
        pad->setProperty("MaxSize", "{{1,0},{1,0}}");
        pad->setAlpha(0.95f);
        pad->setMousePassThroughEnabled(true);
        pad->hide();
        CEGUI::Window* label = makeWindow("AquaLook/StaticText", kLabels[i], pad);
        if (!label) continue;
        setFont(*label, "Porkys-10");
        label->setProperty("HorzFormatting", "CentreAligned");
        label->setProperty("Area", "{{0,36},{0,6},{1,-4},{1,-6}}");
        setLabelLook(*label);
        colourPad(static_cast<int>(i), static_cast<int>(i) + 1);
    }
    if (CEGUI::Window* timer = makeWindow("AquaLook/StaticText", "labelTimerUI", sheet)) {
        setFont(*timer, "Porkys-20");
        timer->setProperty("TextColours", "tl:FFCCCCCC tr:FFCCCCCC bl:FFFFFFFF br:FFFFFFFF");
        timer->setProperty("HorzFormatting", "LeftAligned");
        // 150 pixels wide, centred, or as wide as the longest time in the label's font.
        float halfWidth = 75.0f;
        if (const CEGUI::Font* font = timer->getFont())
            halfWidth = std::max(halfWidth, std::ceil(font->getTextExtent(toCeguiString(timerText(3599999.0f)))) / 2 + 4);
        // A text extent of 180 pixels gives a half width of 180 / 2 + 4 = 94 and a label 188 wide.
        // An extent of 140 gives 74, so the minimum of 75 stays.
        timer->setArea(CEGUI::URect(CEGUI::UDim(0.5f, -halfWidth), CEGUI::UDim(0, 20), CEGUI::UDim(0.5f, halfWidth),
                                    CEGUI::UDim(0, 50)));
        setLabelLook(*timer);
        timer->hide();
    }
}

void THud::setParInterface() {
    for (int i = 0; i < 4; ++i)
        colourPad(i, TPlayerType::getTeam(i + 1));
}

void THud::showParInterface(int n) {
    setParInterface();
    if (drawParInterface == 0) n = 0;
    for (int i = 0; i < 4; ++i)
        if (CEGUI::Window* pad = WindowRegistry::find(kPads[static_cast<std::size_t>(i)]))
            pad->setVisible(i < n);
}

void THud::refreshParGUI(int n, int c) {
    if (n >= 1 && n <= 4)
        if (CEGUI::Window* label = WindowRegistry::find(kLabels[static_cast<std::size_t>(n - 1)]))
            label->setText(toCeguiString(padText(c, menuLevelParameters().parTime)));
    // The rules run even when n is outside 1 to 4 and no text was written. Passing 0 to
    // checkPlayerPar rules out its single-player branch, so this path calls gameOver only with
    // several active players.
    if (TLevel::getGAMEMODE() == TLevel::CAPTURE_THE_RABBIT) {
        if (checkMaxPlayerPar() != 0) TLevel::gameWin(n);
    } else if (checkPlayerPar(0) != 0) {
        TLevel::gameOver();
    }
}

// With a par of 5, two active players at 5 and 6 strokes are both out and give 1, while 5 and 4
// give 0. A lone player 1 is compared with > instead, so 5 strokes still give 0 and 6 give 1.
// Without a level the active count is 0 and the single-player branch applies.
int THud::checkPlayerPar(int n) {
    const LevelParameters& parameters = menuLevelParameters();
    if (parameters.par == 0) return 0;
    const int par = parameters.parTime;
    const int active = activePlayers();
    if (active > 1) {
        int out = 0;
        for (TPlayerType* player : TPlayerType::playerList().items())
            if (player->golfBallHit >= par) ++out;
        return out == active ? 1 : 0;
    }
    if (n != 1) return 0;
    return strokesOf(1) > par ? 1 : 0;
}

int THud::checkMaxPlayerPar() {
    const LevelParameters& parameters = menuLevelParameters();
    if (parameters.par == 0) return 0;
    for (TPlayerType* player : TPlayerType::playerList().items())
        if (player->golfBallHit >= parameters.parTime) return player->getNumber();
    return 0;
}

void THud::refreshTimerGUI() {
    const TLevel* level = TLevel::ExistingInstance();
    CEGUI::Window* label = WindowRegistry::find("labelTimerUI");
    if (!level || !level->levelTimer || !label) return;
    const TTween& timer = *level->levelTimer;
    if (timer.GetStatut() == TWEEN_STOPPED) return;
    const LevelParameters& parameters = menuLevelParameters();
    float v = 0.0f;
    // Time attack is tested first, so it decides when both options are set. Either way v is in
    // milliseconds, as timerText expects.
    if (parameters.timeAttack != 0) {
        v = timer.getCurrentValue();
    } else if (parameters.timeLimit != 0) {
        v = static_cast<float>(timer.GetRemainingTime());
    } else {
        label->hide();
        return;
    }
    label->setText(toCeguiString(timerText(v)));
    label->setVisible(v / 1000.0f > 0.0f && !entityContext().levelEditorActive);
}
