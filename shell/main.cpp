/*
 * Installs the mixer output before the program starts, and returns the program's result.
 */
#include "platform/audio/audio_output.hpp"
#include "shell/program_start.hpp"

int main() {
    platform::installMixerOutput();
    return kelvoranMain();
}
