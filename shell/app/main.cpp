/*
 * Sets up the heap and the mixer output before kelvoranMain runs, whose result becomes the exit
 * code.
 */
#include "platform/audio/audio_output.hpp"
#include "platform/heap.hpp"
#include "shell/app/program_start.hpp"

int main() {
    platform::heapForLoading();
    platform::installMixerOutput();
    return kelvoranMain();
}
