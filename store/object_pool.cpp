#include "store/object_pool.h"

#include <algorithm>
#include <new>

namespace qm::object_pool {

namespace {

constexpr std::size_t kGrain = 8;
constexpr std::size_t kLargestSlot = 64;
constexpr std::size_t kFirstBlockSlots = 32;
constexpr std::size_t kLargestBlock = std::size_t{64} << 10;

struct FreeSlot {
    FreeSlot* next;
};

// Blocks are chained through a header at their start, kept a multiple of the alignment.
struct alignas(std::max_align_t) Block {
    Block* previous;
};

struct SizeClass {
    FreeSlot* free;
    std::byte* next;
    std::byte* end;
    std::size_t blockSlots;
};

struct Pool {
    SizeClass classes[kLargestSlot / kGrain];
    Block* blocks;
    std::size_t live;
};

constinit Pool pool{};

void TakeBlock(SizeClass& sizeClass, std::size_t slotSize) {
    if (sizeClass.blockSlots == 0) sizeClass.blockSlots = kFirstBlockSlots;
    const std::size_t bytes = sizeof(Block) + sizeClass.blockSlots * slotSize;
    auto* block = static_cast<Block*>(::operator new(bytes));
    block->previous = pool.blocks;
    pool.blocks = block;
    sizeClass.next = reinterpret_cast<std::byte*>(block + 1);
    sizeClass.end = sizeClass.next + sizeClass.blockSlots * slotSize;
    sizeClass.blockSlots = std::min(sizeClass.blockSlots * 2, kLargestBlock / slotSize);
}

void ReleaseBlocks() {
    while (pool.blocks != nullptr) {
        Block* block = pool.blocks;
        pool.blocks = block->previous;
        ::operator delete(block);
    }
    pool = Pool{};
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size > kLargestSlot) return ::operator new(size);
    const std::size_t index = (size + kGrain - 1) / kGrain - 1;
    SizeClass& sizeClass = pool.classes[index];
    void* slot = nullptr;
    if (sizeClass.free != nullptr) {
        slot = sizeClass.free;
        sizeClass.free = sizeClass.free->next;
    } else {
        const std::size_t slotSize = (index + 1) * kGrain;
        if (sizeClass.next == sizeClass.end) TakeBlock(sizeClass, slotSize);
        slot = sizeClass.next;
        sizeClass.next += slotSize;
    }
    ++pool.live;
    return slot;
}

void Free(void* slot, std::size_t size) noexcept {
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
