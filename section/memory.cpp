#include "memory.h"

#include <malloc.h>

namespace zarnek::section {

void KeepFreedMemory() {
    // Blocks up to 64 MB come from the heap rather than from a mapping of their own, and up to
    // 256 MB of freed heap stays with the process.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

} // namespace zarnek::section
