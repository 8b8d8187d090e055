// The large blocks of the drawings' pools: whole mappings aligned to the huge-page size and
// advised to be backed by huge pages, and a list of blocks given back, kept for reuse.
#include "cadhost/poolalloc.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Under AddressSanitizer every block comes from operator new, so that the sanitizer sees
// reads and writes past a pool's end.
#if defined(__SANITIZE_ADDRESS__)
#define CADHOST_POOL_MAPPED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CADHOST_POOL_MAPPED 0
#endif
#endif
#if !defined(CADHOST_POOL_MAPPED)
#if defined(__linux__)
#define CADHOST_POOL_MAPPED 1
#else
#define CADHOST_POOL_MAPPED 0
#endif
#endif

namespace cadhost::poolblocks {

namespace {

bool IsMapped(std::size_t bytes) {
    return CADHOST_POOL_MAPPED != 0 && bytes >= kLarge;
}

std::size_t Rounded(std::size_t bytes) {
    return (bytes + kGranule - 1) / kGranule * kGranule;
}

struct Block {
    void* at;
    std::size_t bytes;
};

// The blocks given back, newest last, and their bytes.
struct Kept {
    std::mutex lock;
    std::vector<Block> blocks;
    std::size_t bytes = 0;
};

Kept& TheKept() {
    static Kept* const kept = new Kept(); // never destroyed: pools may be freed at exit
    return *kept;
}

#if CADHOST_POOL_MAPPED
// A fresh mapping of `bytes` (a multiple of kGranule) aligned to kGranule: a larger one is
// mapped and its ends beyond the aligned part unmapped.
void* Map(std::size_t bytes) {
    const std::size_t span = bytes + kGranule;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kGranule - 1) / kGranule * kGranule;
    if (aligned > start)
        munmap(raw, aligned - start);
    if (const std::uintptr_t tail = start + span - (aligned + bytes); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* block = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    madvise(block, bytes, MADV_HUGEPAGE); // advice only: without huge pages it still works
#endif
    return block;
}

void Unmap(void* block, std::size_t bytes) noexcept {
    munmap(block, bytes);
}
#else
void* Map(std::size_t bytes) {
    return ::operator new(bytes);
}

void Unmap(void* block, std::size_t /*bytes*/) noexcept {
    ::operator delete(block);
}
#endif

} // namespace

void* Take(std::size_t bytes) {
    if (!IsMapped(bytes))
        return ::operator new(bytes);
    const std::size_t size = Rounded(bytes);
    Kept& kept = TheKept();
    {
        const std::lock_guard<std::mutex> hold(kept.lock);
        const auto it = std::find_if(kept.blocks.rbegin(), kept.blocks.rend(),
                                     [size](const Block& b) { return b.bytes == size; });
        if (it != kept.blocks.rend()) {
            void* block = it->at;
            kept.blocks.erase(std::next(it).base());
            kept.bytes -= size;
            return block;
        }
    }
    return Map(size);
}

void Give(void* block, std::size_t bytes) noexcept {
    if (block == nullptr)
        return;
    if (!IsMapped(bytes)) {
        ::operator delete(block);
        return;
    }
    const std::size_t size = Rounded(bytes);
    Kept& kept = TheKept();
    {
        const std::lock_guard<std::mutex> hold(kept.lock);
        if (kept.bytes + size <= kKept) {
            try {
                kept.blocks.push_back({block, size});
                kept.bytes += size;
                return;
            } catch (const std::bad_alloc&) {
                // No room to note it: it is unmapped below.
            }
        }
    }
    Unmap(block, size);
}

std::size_t KeptBytes() {
    Kept& kept = TheKept();
    const std::lock_guard<std::mutex> hold(kept.lock);
    return kept.bytes;
}

} // namespace cadhost::poolblocks
