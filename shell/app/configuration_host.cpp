/*
 * Keeps one program-wide host pointer, null until a host is installed.
 */
#include "shell/app/configuration_host.hpp"

namespace {
ConfigurationHost* installed = nullptr;
}

void setConfigurationHost(ConfigurationHost* host) { installed = host; }

ConfigurationHost* configurationHost() { return installed; }
