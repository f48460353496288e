#include "platform/audio/audio_output.hpp"
#include "platform/embedded_files.hpp"

int main() {
    platform::registerBuiltinFiles();
    platform::installMixerOutput();
    return 0;
}
