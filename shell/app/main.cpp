#include "platform/audio/audio_output.hpp"
#include "shell/app/program_start.hpp"

int main() {
    platform::installMixerOutput();
    return kelvoranMain();
}
