#pragma once
// The loading bar's advance, reached by start-up code (initialisation log lines, interface
// translation) before and after the loader exists.

#include <functional>

/// Receives each advance of the loading bar, in percent of the bar.
using LoadingProgressHook = std::function<void(float amount)>;

/// Installs the loader's advance function; an empty hook makes advances do nothing.
void setLoadingProgressHook(LoadingProgressHook hook);

/// Advances the loading bar by amount through the installed hook.
void addLoadingProgress(float amount);

/// Receives a jump of the loading bar to an absolute percentage (catalogue and entity files
/// set the bar to where their part of the load starts).
using LoadingBarHook = std::function<void(float percent)>;

/// Installs the receiver of loading-bar jumps; an empty hook makes jumps do nothing.
void setLoadingBarHook(LoadingBarHook hook);

/// Sets the loading bar to percent through the installed hook.
void setLoadingBar(float percent);
