#pragma once
// How the allocator holds memory for a program that runs for hours: large blocks mapped apart,
// freed memory given back to the system.

namespace platform {

/// Fixes the allocator's thresholds for the whole run; called first thing at start. By default
/// glibc raises the size above which it maps a block apart each time such a block is freed;
/// from then on the GL driver's large passing blocks (vertex buffers, textures) are cut from
/// the heap, and the free space they leave between blocks in use stays resident: on the idle
/// title scene resident memory grew by 8 MB over the first minute and a half. With the
/// thresholds fixed, every block of 256 KB or more is mapped apart and given back when freed,
/// and up to 2 MB free at the heap's top is kept, so that the software renderer's blocks,
/// taken and freed every frame, are not given back and taken again each frame.
void configureHeap();

/// Gives the pages of freed heap memory back to the system, wherever they lie in the heap. A
/// level load frees and allocates a great deal; without this, what the last level freed stays
/// resident between the blocks still in use, and resident memory grows from load to load.
void releaseFreeHeapMemory();

} // namespace platform
