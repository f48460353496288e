#pragma once
// How the allocator holds memory for a program that runs for hours: large blocks cut from the
// heap while a level loads, mapped apart while it runs, freed memory given back to the system.

namespace platform {

/// While a level (or the start-up) loads: blocks of up to 32 MB come from the heap, so that the
/// many large buffers a load decodes into and frees again reuse the same resident pages instead
/// of each mapping, faulting and zeroing fresh ones (30 to 45 ms of the start-up).
void heapForLoading();

/// Once a load has ended and its freed memory is given back: every block of 256 KB or more is
/// mapped apart and given back when freed. glibc's own rule raises that size each time such a
/// block is freed; from then on the GL driver's large passing blocks (vertex buffers, textures)
/// are cut from the heap, and the free space they leave between blocks in use stays resident:
/// on the idle title scene resident memory grew by 8 MB over the first minute and a half.
/// Both modes keep up to 2 MB free at the heap's top, so that the software renderer's blocks,
/// taken and freed every frame, are not given back and taken again each frame.
void heapForRunning();

/// Gives the pages of freed heap memory back to the system, wherever they lie in the heap. A
/// level load frees and allocates a great deal; without this, what the last level freed stays
/// resident between the blocks still in use, and resident memory grows from load to load.
void releaseFreeHeapMemory();

} // namespace platform
