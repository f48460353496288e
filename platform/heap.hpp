#pragma once
// The allocator's free memory given back to the system.

namespace platform {

/// Gives the pages of freed heap memory back to the system, wherever they lie in the heap. A
/// level load frees and allocates a great deal; without this, what the last level freed stays
/// resident between the blocks still in use, and resident memory grows from load to load.
void releaseFreeHeapMemory();

} // namespace platform
