#pragma once

namespace hexstars::desktop {

// How the player uses the C library's allocator (glibc's; elsewhere these do nothing).
// Pictures being decoded, render targets and the GL driver's compile scratch come and go in
// blocks of a megabyte or more, mostly when one scene gives way to the next.

// Keeps every large block in a mapping of its own, returned to the system when freed. glibc
// would otherwise raise its threshold after the first such block is freed and serve the next ones
// from the heap, whose holes it keeps. Freed blocks at the heap's top are kept (up to a few
// megabytes) for the next ones rather than handed back after each free. Call first thing in main.
void keepLargeBlocksMapped();

// Gives the heap's whole free pages back to the system; for moments after much was freed, such
// as a change of running scene.
void returnFreePages();

}  // namespace hexstars::desktop
