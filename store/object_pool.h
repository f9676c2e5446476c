#pragma once

#include <cstddef>
#include <new>

// A sanitizer must see every object of the store allocated and freed on its own.
#if defined(__SANITIZE_ADDRESS__)
#define QUIKMN_OBJECT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIKMN_OBJECT_POOL 0
#endif
#endif
#ifndef QUIKMN_OBJECT_POOL
#define QUIKMN_OBJECT_POOL 1
#endif

namespace qm::object_pool {

namespace detail {

inline constexpr std::size_t kGrain = 8;
inline constexpr std::size_t kLargestSlot = 64;

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free;
    std::byte* next;
    std::byte* end;
    std::size_t blockSlots;
};

struct Block;

struct Pool {
    SizeClass classes[kLargestSlot / kGrain];
    Block* blocks;
    std::size_t live;
};

extern constinit Pool pool;

void* AllocateFromNewBlock(SizeClass& sizeClass, std::size_t slotSize);
void ReleaseBlocks() noexcept;

}  // namespace detail

// Slots for the store's small objects, cut from blocks: a store of 32,000 items takes a few
// dozen allocations instead of 32,000. Used by one thread at a time, as the store is. Every
// block goes back to the heap when the last object is freed. Inline, as the reader makes one
// object per record, of a size known where it is made.
inline void* Allocate(std::size_t size) {
    using namespace detail;
    if (size > kLargestSlot) return ::operator new(size);
    const std::size_t index = (size + kGrain - 1) / kGrain - 1;
    SizeClass& sizeClass = pool.classes[index];
    if (sizeClass.free != nullptr) {
        void* slot = sizeClass.free;
        sizeClass.free = sizeClass.free->next;
        ++pool.live;
        return slot;
    }
    const std::size_t slotSize = (index + 1) * kGrain;
    if (sizeClass.next == sizeClass.end) return AllocateFromNewBlock(sizeClass, slotSize);
    void* slot = sizeClass.next;
    sizeClass.next += slotSize;
    ++pool.live;
    return slot;
}

inline void Free(void* slot, std::size_t size) noexcept {
    using namespace detail;
    if (slot == nullptr) return;
    if (size > kLargestSlot) {
        ::operator delete(slot);
        return;
    }
    SizeClass& sizeClass = pool.classes[(size + kGrain - 1) / kGrain - 1];
    auto* freed = static_cast<FreeSlot*>(slot);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
    if (--pool.live == 0) ReleaseBlocks();
}

}  // namespace qm::object_pool
