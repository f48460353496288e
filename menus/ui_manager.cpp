/*
 * Creates the singleton on demand and logs a start-up that does nothing else.
 */
#include "menus/ui_manager.hpp"

#include "shell/core/log.hpp"

TUIManager* TUIManager::Create() { return GetInstance() ? GetInstance() : new TUIManager(); }

void TUIManager::Init() {
    logInitAttempt("UI Manager");
    logInitSuccess("UI Manager");
}
