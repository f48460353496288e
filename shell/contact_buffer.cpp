/*
 * Fills slots in order; a full buffer yields null.
 */
#include "shell/contact_buffer.hpp"

ContactPoint* ContactBuffer::append() {
    if (contactCount >= CAPACITY) return nullptr;
    return &contactPoints[contactCount++];
}
