#include "platform/embedded_files.hpp"

int main() {
    platform::registerBuiltinFiles();
    return 0;
}
