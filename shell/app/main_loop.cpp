#include "shell/app/main_loop.hpp"

#include "editor/debugger.hpp"
#include "editor/level_editor.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/window.hpp"
#include "platform/quit_signals.hpp"
#include "shell/draw/color.hpp"
#include "shell/input/control.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/level/level.hpp"
#include "shell/app/loader.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/tweener.hpp"

void mainLoop() {
    // SIGTERM and SIGINT ask to quit as closing the window does.
    if (platform::windowCloseRequested() || platform::takeQuitSignal()) TLoader::fadeOutExit();
    platform::cls();

    ticker->Update();
    const int steps = ticker->FrameTicks;
    for (int i = 1; i <= steps; ++i) {
        ticker->UpdateExecutionTime();
        TTween::UpdateAll();
        TControl::Update();
        TLevelEditor::Update();
        TLevel::Update();
    }

    if (editorActive == 1)
        TLevelEditor::draw();
    else
        TLevel::draw();
    TDebugger::draw();
    TColor::applyBARGB(platform::ALPHABLEND, 1.0f, 255, 255, 255);

    injectGuiMouse();
    renderGui();
    TLoader::Draw();

    TControl::handleReloadKey();
    // The screenshot is read from the back buffer before it is presented: after the swap the
    // back buffer's content is undefined on real drivers, while before it holds exactly the
    // frame about to be shown.
    TControl::handleScreenshotKey();
    platform::flip(vsyncFlag);
}
