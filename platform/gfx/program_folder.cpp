/*
 * Asks SDL where the program lies and frees the returned string with SDL_free after copying it; a
 * null answer becomes an empty string.
 */
#include "platform/gfx/program_folder.hpp"

#include <SDL2/SDL.h>

#include <unistd.h>

namespace platform {

std::string programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string folder(base);
    SDL_free(base);
    return folder;
}

bool enterProgramFolder() {
    const std::string folder = programFolder();
    return !folder.empty() && ::chdir(folder.c_str()) == 0;
}

} // namespace platform
