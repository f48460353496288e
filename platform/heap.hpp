#pragma once
// The allocator's free memory given back to the system, and large blocks kept out of the heap.

namespace platform {

/// Gives the pages of freed heap memory back to the system, wherever they lie in the heap. A
/// level load frees and allocates a great deal; without this, what the last level freed stays
/// resident between the blocks still in use, and resident memory grows from load to load.
void releaseFreeHeapMemory();

/// From now on every block of `kOwnMappingBytes` or more gets a mapping of its own, given back
/// to the system when freed. The allocator would otherwise raise that size each time such a
/// block is freed (up to 32 MB); loading's large short-lived buffers (decoded pictures, rows,
/// texture bands, file bytes) then come from the heap and leave it fragmented between the
/// blocks that stay. Called once, first thing in the program.
void mapLargeBlocksApart();
inline constexpr int kOwnMappingBytes = 64 * 1024;

} // namespace platform
