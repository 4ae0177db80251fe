// Settings of the allocator the programs link (mimalloc), made before
// main() runs.

#include <mimalloc.h>

namespace {

// Memory freed goes back to the system at once rather than after a while,
// as the C library hands back its large blocks: a run's peak memory stays
// what it would be with the C library's allocator.
const bool kFreedMemoryReturnedAtOnce = [] {
    mi_option_set(mi_option_decommit_delay, 0);
    return true;
}();

} // namespace
