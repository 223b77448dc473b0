#pragma once
// Memory the program has freed but the allocator still holds (the free blocks of a thread that read
// a large file, say) is handed back to the system.

namespace qm {

void ReturnFreedMemory();

} // namespace qm
