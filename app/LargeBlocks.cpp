// The program's own operator new and delete. Blocks of 2 MB and more (the editing component's
// buffers for a large program) get a mapping of their own, marked for huge pages: filling a
// large buffer one 4 KB page fault at a time is most of what loading a large file costs. Every
// other block comes from malloc, as it would without this file. Where the system does not give
// huge pages, the mapping is an ordinary one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// The block starts this far into its mapping, behind the header and aligned for any type.
constexpr std::size_t kHeaderSize = 64;
constexpr std::uint64_t kMark = 0x31454752414c4d51;  // "QMLARGE1"

struct Header {
    std::uint64_t check;  // kMark mixed with the header's own address
    std::size_t mapped;
};

std::uint64_t CheckFor(std::uintptr_t start)
{
    return kMark ^ start;
}

void* MapLarge(std::size_t size) noexcept
{
    if (size > SIZE_MAX - kHeaderSize - 2 * kHugePage)
        return nullptr;
    const std::size_t mapped = (size + kHeaderSize + kHugePage - 1) & ~(kHugePage - 1);
    // A huge page must start on a huge page: map one more and trim both ends to an aligned start.
    void* raw = mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto rawStart = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (rawStart + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    if (start > rawStart)
        munmap(raw, start - rawStart);
    const std::uintptr_t end = start + mapped;
    if (rawStart + mapped + kHugePage > end)
        munmap(reinterpret_cast<void*>(end), rawStart + mapped + kHugePage - end);
    madvise(reinterpret_cast<void*>(start), mapped, MADV_HUGEPAGE);
    *reinterpret_cast<Header*>(start) = {CheckFor(start), mapped};
    return reinterpret_cast<void*>(start + kHeaderSize);
}

// The header of a block MapLarge made, or null. Only such blocks start kHeaderSize bytes into a
// huge page; a malloc block that happens to start there has heap memory in front of it, which
// holds no matching check.
const Header* LargeHeader(void* block) noexcept
{
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    if ((address & (kHugePage - 1)) != kHeaderSize)
        return nullptr;
    const auto* header = reinterpret_cast<const Header*>(address - kHeaderSize);
    return header->check == CheckFor(address - kHeaderSize) ? header : nullptr;
}

void* Allocate(std::size_t size) noexcept
{
    return size >= kHugePage ? MapLarge(size) : std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size)
{
    for (;;) {
        if (void* block = Allocate(size))
            return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* AllocateOrNull(std::size_t size) noexcept
{
    try {
        return AllocateOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}

void Release(void* block) noexcept
{
    if (!block)
        return;
    if (const Header* header = LargeHeader(block))
        munmap(const_cast<Header*>(header), header->mapped);
    else
        std::free(block);
}

} // namespace

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}
void operator delete(void* block) noexcept
{
    Release(block);
}
void operator delete[](void* block) noexcept
{
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    Release(block);
}
