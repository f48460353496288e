/*
 * Keeps listeners in registration order and gives each polled SDL event to all of them before
 * polling the next.
 */
#include "platform/events.hpp"

#include <SDL2/SDL.h>

#include <utility>
#include <vector>

namespace platform {
namespace {
struct Entry {
    int id;
    EventListener listener;
};
std::vector<Entry>& listeners() {
    static std::vector<Entry> list;
    return list;
}
int nextId = 1;
} // namespace

int addEventListener(EventListener listener) {
    listeners().push_back({nextId, std::move(listener)});
    // Ids count up and are not reused after a removal.
    return nextId++;
}

void removeEventListener(int id) {
    auto& list = listeners();
    std::erase_if(list, [id](const Entry& e) { return e.id == id; });
}

void pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Copy: a listener may register or remove listeners while handling the event.
        auto list = listeners();
        // A listener removed during this event may still receive it; one added waits for the next.
        for (auto& entry : list) entry.listener(event);
    }
}

} // namespace platform
