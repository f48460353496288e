#pragma once
// A modal message box of the desktop.

#include <string>

namespace platform {

/// Shows `text` under `title` in a modal message box marked as serious (an error) and returns
/// when the user has closed it. Without a desktop the text goes to the log instead.
void showSeriousMessage(const std::string& title, const std::string& text);

} // namespace platform
