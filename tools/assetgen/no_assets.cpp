/*
 * Defines registerBuiltinFiles with an empty body, so no built-in files get registered.
 */
#include "platform/embedded_files.hpp"

namespace platform {
void registerBuiltinFiles() {}
} // namespace platform
