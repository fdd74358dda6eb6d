#pragma once
// How the C library's allocator holds memory, set once at start-up, before
// any thread. A window run frees several big buffers early on (pictures
// decoded on workers, file contents, upload copies); with the allocator's
// own growing threshold they end up inside its heaps and stay resident after
// they are freed. A fixed threshold gives every block above it a mapping of
// its own, returned to the system when freed. Nothing where the C library
// has no such setting.
namespace eng {

void tune_heap();

}  // namespace eng
