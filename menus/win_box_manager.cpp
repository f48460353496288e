/*
 * Builds the result panel once, fills it for a finished game and answers its buttons. The state
 * lives in the GUI: windows are looked up by name and missing labels or buttons are skipped. The
 * main path is show, which gets the panel from buildPanel, asks isLost first, lets setupWinPanel
 * write the time and stroke lines, chooses picture and jingle, and opens the panel last. The panel
 * must be hidden again before another result can open.
 */
#include "menus/win_box_manager.hpp"

#include "entities/assets/default_catalogues.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/level_parameters.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/team_table.hpp"
#include "entities/tweens/tween.hpp"
#include "menus/hud.hpp"
#include "menus/hud_texts.hpp"
#include "menus/menu.hpp"
#include "platform/gfx/pixmap.hpp"
#include "platform/stream/files.hpp"
#include "players/level_settings.hpp"
#include "players/player_type.hpp"
#include "props/audio_emitter.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/translation.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/level/level.hpp"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 4> kPadLabels{"labelPlayerOnePar", "labelPlayerTwoPar",
                                                "labelPlayerThreePar", "labelPlayerFourPar"};
constexpr std::array<const char*, 4> kTeamWins{"teamRedWin", "teamBlueWin", "teamGreenWin", "teamPurpleWin"};

CEGUI::Window* panel() {
    return WindowRegistry::find("winBoxWnd");
}

void setText(const char* window, const std::string& text) {
    if (CEGUI::Window* w = WindowRegistry::find(window)) w->setText(toCeguiString(text));
}

void setVisible(const char* window, bool visible) {
    if (CEGUI::Window* w = WindowRegistry::find(window)) w->setVisible(visible);
}

// Shows `image` in the panel; a picture that was never made is skipped (the panel then shows
// none rather than the other result's picture).
void showImage(CEGUI::Window& box, const char* image) {
    const bool defined = CEGUI::ImageManager::getSingleton().isDefined(image);
    box.setProperty("Image", defined ? image : "");
}

// Makes the picture `setName` from `file` in the imagesets folder. The panel lets go of a
// picture of that name first: destroying an image a window still shows crashes the library.
void makePicture(const std::string& setName, const std::string& file) {
    const std::string path = imagesetsFolder + file;
    // A missing file leaves a picture already made under this name in place, since nothing has
    // been released yet.
    if (!platform::fileExists(path)) return;
    std::optional<platform::Pixmap> pixmap = platform::Pixmap::load(path);
    if (!pixmap || pixmap->empty()) {
        logMessage("Win Box Manager: " + path + " cannot be read", 1);
        return;
    }
    // The slash is part of the comparison, so "winPanelIMG" matches "winPanelIMG/full_image" but
    // not a set whose name merely begins the same way.
    if (CEGUI::Window* box = panel())
        if (fromCeguiString(box->getProperty("Image")).rfind(setName + "/", 0) == 0)
            box->setProperty("Image", "");
    createImagesetFromPixmap(PixmapView{pixmap->width(), pixmap->height(), pixmap->pitch(), pixmap->pixels()},
                             setName);
}

void makePictures() {
    makePicture("winPanelIMG", "winBoxPanel.png");
    makePicture("losePanelIMG", "loseBoxPanel.png");
}

bool timedMode() {
    const LevelParameters& parameters = menuLevelParameters();
    return parameters.timeAttack != 0 || parameters.timeLimit != 0;
}

void playValidation() {
    if (validationSound) validationSound->PlayAudioGUI(0);
}

} // namespace

TWinBoxManager* TWinBoxManager::Create() {
    return GetInstance() ? GetInstance() : new TWinBoxManager();
}

void TWinBoxManager::Init() {
    // With no panel yet, only the two log lines happen here; buildPanel makes the pictures itself.
    logInitAttempt("Win Box Manager");
    // The panel is built when a game first ends; a second start-up remakes its pictures.
    if (CEGUI::Window* box = panel()) {
        makePictures();
        showImage(*box, kWinImage);
    }
    logInitSuccess("Win Box Manager");
}

CEGUI::Window* TWinBoxManager::buildPanel() {
    // Makes repeated calls cheap and keeps the buttons from being subscribed twice.
    if (CEGUI::Window* box = panel()) return box;
    if (!guiRunning() || !loadManagerLayout("winBoxPanel.layout", "Win Box Manager")) return nullptr;
    CEGUI::Window* box = panel();
    if (!box) return nullptr;
    attachWindow(TMenu::sheet(), box);
    box->setAlwaysOnTop(true);
    box->hide();
    subscribeWindowEvent("btnReplayLevelMenu", CEGUI::PushButton::EventClicked,
                         CEGUI::Event::Subscriber(&TWinBoxManager::ReplayCurrentLevel));
    subscribeWindowEvent("btnMainLevelMenu", CEGUI::PushButton::EventClicked,
                         CEGUI::Event::Subscriber(&TWinBoxManager::LoadHomeLevel));
    subscribeWindowEvent("btnNextLevelMenu", CEGUI::PushButton::EventClicked,
                         CEGUI::Event::Subscriber(&TWinBoxManager::LoadNextLevel));
    translateWinBoxPanel();
    // The pictures come before showImage, which shows nothing for an image that is not yet
    // defined.
    makePictures();
    showImage(*box, kWinImage);
    return box;
}

int TWinBoxManager::show(int winner) {
    CEGUI::Window* box = buildPanel();
    // A second result while the panel is open is ignored, so the first one stands and neither the
    // jingle nor the unlocking runs twice.
    if (!box || box->isVisible()) return 0;

    std::string name = localisedText("unknow");
    std::string strokes = "...";
    if (winner >= 1 && winner <= 4) {
        name = playerName(winner);
        const CEGUI::Window* pad = WindowRegistry::find(kPadLabels[static_cast<std::size_t>(winner - 1)]);
        // The stroke count is read back from the player's HUD label; without that label it is
        // empty.
        strokes = pad ? fromCeguiString(pad->getText()) : std::string();
    }
    // Keeps what stands before the slash: "3/5" becomes "3". Without a slash find returns npos, so
    // the whole text stays, as with "...".
    strokes = strokes.substr(0, strokes.find('/'));

    // Loss is tested before the team, so a player over a par rule loses even when a team is set,
    // and a lost game never reaches unlockAllMap.
    if (isLost(winner)) {
        if (CEGUI::Window* headline = WindowRegistry::find("labelWinBox")) {
            headline->setProperty("TextColours", kGameOverColours);
            headline->setText(toCeguiString(localisedText("gameOver")));
        }
        setupWinPanel(strokes);
        setVisible("btnNextLevelMenu", false);
        setVisible("btnMainLevelMenu", TLevelSettings::isHomeLevelAvailable() != 0);
        TAudioEmitter::playJingle(TAudioEmitter::kLoseJingle);
        showImage(*box, kLoseImage);
        box->show();
        TMenu::layerWinBoxUnderMenu();
        return 1;
    }

    const int team = TPlayerType::getTeam(winner);
    // Returns before anything is written, so the panel stays closed and no level is unlocked.
    if (team == 0) return 0;
    const TeamTable& teams = teamTable();
    // A team wins as a team only when at least two entries share it: with teams 1, 1, 2, 0 a win
    // by player 1 goes to the team, one by player 3 to that player by name.
    const bool teamWin = std::count(teams.begin(), teams.end(), team) > 1;
    std::string headlineText = name + " " + localisedText("playerWin");
    if (teamWin) {
        headlineText =
            localisedText(team >= 1 && team <= 4 ? kTeamWins[static_cast<std::size_t>(team - 1)] : "");
        // A team has no single stroke count, so with a par of 5 the strokes line ends in "T/5".
        strokes = "T";
    }
    if (CEGUI::Window* headline = WindowRegistry::find("labelWinBox")) {
        headline->setProperty("TextColours", teamTextColours(team));
        headline->setText(toCeguiString(headlineText));
    }
    setText("labelInfoWinBox", localisedText("labelInfoWinBox"));
    setupWinPanel(strokes);
    TAudioEmitter::playJingle(TAudioEmitter::kWinJingle);
    showImage(*box, kWinImage);
    // Only a winner unlocks levels.
    TLevelSettings::unlockAllMap();
    // Both buttons are decided after unlockAllMap, so the answers can take account of levels this
    // win has just opened.
    setVisible("btnMainLevelMenu", TLevelSettings::isHomeLevelAvailable() != 0);
    setVisible("btnNextLevelMenu", TLevelSettings::isNextLevelAvailable() != 0);
    box->show();
    TMenu::layerWinBoxUnderMenu();
    return 1;
}

bool TWinBoxManager::isLost(int winner) {
    // Nobody winning counts as a loss only in a timed game or when the par check says so. Capture
    // the rabbit overrides both, so there this is always false. In a timed game without a winner
    // the par check is not called at all.
    return ((winner == 0 && timedMode()) || THud::checkPlayerPar(winner) == 1) &&
           TLevel::getGAMEMODE() != TLevel::CAPTURE_THE_RABBIT;
}

void TWinBoxManager::setupWinPanel(const std::string& strokes) {
    setText("labelInfoWinBox", localisedText("labelInfoWinBox"));
    const LevelParameters& parameters = menuLevelParameters();
    const TLevel* level = TLevel::ExistingInstance();
    // Level and timer may both be absent; each branch below then has its own fallback.
    const TTween* timer = level ? level->levelTimer.get() : nullptr;
    const std::string timeLabel = localisedText("labelTime") + " : ";
    std::string timeText = localisedText("radTimeUnlimitedMenu");
    // Time attack takes precedence when both settings are on, and shows the timer's current value
    // directly, or 0 without a timer.
    if (parameters.timeAttack != 0) {
        timeText = timeLabel + clockText(timer ? timer->getCurrentValue() : 0.0f, false);
    } else if (parameters.timeLimit != 0) {
        // The limit in milliseconds: 2 minutes 30 seconds give 150 * 1000 = 150000.
        const float total = static_cast<float>(parameters.timeMinute * 60 + parameters.timeSecond) * 1000.0f;
        // Without a timer the remaining time equals the total, so the elapsed time is 0 and the
        // line shows zeros.
        const float remaining = timer ? static_cast<float>(timer->GetRemainingTime()) : total;
        // With 150000 in total and 30000 remaining, 120000 has elapsed. The cap keeps a negative
        // remainder from showing more than the limit.
        const float elapsed = std::min(total - remaining, total);
        // The strokes text doubles as a flag: show passes "..." when the winner is not a player
        // from 1 to 4, and that makes the second argument of clockText true.
        timeText =
            elapsed > 0.0f ? timeLabel + clockText(elapsed, strokes == "...") : timeLabel + "00 : 00 : 000";
    }
    setText("labelTimerBox", timeText);
    setText("labelParBox",
            localisedText("labelPar") + " : " + strokes + "/" + std::to_string(parameters.parTime));
    setText("labelTimerUI", "");
}

void TWinBoxManager::hide() {
    if (CEGUI::Window* box = panel()) box->hide();
}

int TWinBoxManager::isVisible() {
    CEGUI::Window* box = panel();
    return box && box->isVisible() ? 1 : 0;
}

bool TWinBoxManager::ReplayCurrentLevel(const CEGUI::EventArgs&) {
    playValidation();
    TLevel::reLoad();
    return true;
}

bool TWinBoxManager::LoadHomeLevel(const CEGUI::EventArgs&) {
    // The handler checks again instead of relying on the button being hidden. It returns true even
    // when it does nothing, so the click still counts as handled.
    if (TLevelSettings::isHomeLevelAvailable() == 0) return true;
    playValidation();
    TLevelSettings::loadHomeLevel();
    return true;
}

bool TWinBoxManager::LoadNextLevel(const CEGUI::EventArgs&) {
    if (TLevelSettings::isNextLevelAvailable() == 0) return true;
    playValidation();
    TLevelSettings::loadNextLevel();
    return true;
}
