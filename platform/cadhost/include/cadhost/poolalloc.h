// Storage of a drawing's large pools (entities, reals, texts). A large drawing touches megabytes
// of fresh memory, and a page fault for every 4 KiB of it costs more than the drawing itself:
// large blocks are whole mappings the kernel may back with 2 MiB pages, and blocks given back
// are kept for the next pool of that size, so drawing after drawing reuses touched memory.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

namespace cadhost {

namespace poolblocks {

// Blocks from this size on are mapped and kept; smaller ones come from operator new.
inline constexpr std::size_t kLarge = std::size_t{128} << 10;
// Large blocks are whole multiples of this (the size of a huge page).
inline constexpr std::size_t kGranule = std::size_t{2} << 20;
// At most this many bytes of given-back blocks are kept for reuse; beyond it they are unmapped.
inline constexpr std::size_t kKept = std::size_t{64} << 20;

// Room for `bytes`; throws std::bad_alloc when there is none.
void* Take(std::size_t bytes);
// Gives back a block Take answered for the same `bytes`.
void Give(void* block, std::size_t bytes) noexcept;
// The bytes of the blocks kept for reuse now.
std::size_t KeptBytes();

} // namespace poolblocks

// An allocator for standard containers over the blocks above.
template <typename T> class PoolAllocator {
public:
    using value_type = T;
    // Any of them frees what any other took: containers move their blocks, never copy them.
    using propagate_on_container_move_assignment = std::true_type;
    using is_always_equal = std::true_type;

    PoolAllocator() = default;
    // Containers convert it to allocators of their other types.
    template <typename U> PoolAllocator(const PoolAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(poolblocks::Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { poolblocks::Give(p, n * sizeof(T)); }

    template <typename U> bool operator==(const PoolAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

} // namespace cadhost
