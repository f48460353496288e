#pragma once
// Opening a web address in the desktop's browser: the desktop opener "xdg-open" started with
// an argument list (never through a shell), for plain http and https addresses only.

#include <functional>
#include <string>

namespace platform {

/// Whether address may be handed to the opener: it starts with "https://" or "http://", has a
/// host, and holds only printable ASCII without blanks or quotes.
bool isWebAddress(const std::string& address);

/// Starts "xdg-open" address as a detached process when isWebAddress holds. True when the
/// opener was started (or the installed opener accepted it).
bool openWebAddress(const std::string& address);

/// Replaces the process start of openWebAddress (tests record the addresses instead); an empty
/// function restores it. The opener is only called for addresses isWebAddress accepts.
void setWebAddressOpener(std::function<bool(const std::string& address)> opener);

} // namespace platform
