/*
 * Slow path of the slot pool: takes whole blocks from the heap and gives them all back together.
 * Allocate comes here only when a size class has no freed slot and no uncut room left, so no slot
 * is lost when `next` and `end` move to the new block.
 */
#include "store/object_pool.h"

#include <algorithm>
#include <new>

namespace qm::object_pool::detail {

namespace {

constexpr std::size_t kFirstBlockSlots = 32;
constexpr std::size_t kLargestBlock = std::size_t{64} << 10;

}  // namespace

// Blocks are chained through a header at their start, kept a multiple of the alignment.
struct alignas(std::max_align_t) Block {
    Block* previous;
};

constinit Pool pool{};

void* AllocateFromNewBlock(SizeClass& sizeClass, std::size_t slotSize) {
    if (sizeClass.blockSlots == 0) sizeClass.blockSlots = kFirstBlockSlots;
    const std::size_t bytes = sizeof(Block) + sizeClass.blockSlots * slotSize;
    // If this throws, the block chain and the live count are still unchanged.
    auto* block = static_cast<Block*>(::operator new(bytes));
    block->previous = pool.blocks;
    pool.blocks = block;
    std::byte* slot = reinterpret_cast<std::byte*>(block + 1);
    sizeClass.next = slot + slotSize;
    sizeClass.end = slot + sizeClass.blockSlots * slotSize;
    // Blocks double up to 64 KiB of slots: for 64-byte slots 32, 64, and so on to 1024.
    sizeClass.blockSlots = std::min(sizeClass.blockSlots * 2, kLargestBlock / slotSize);
    ++pool.live;
    return slot;
}

void ReleaseBlocks() noexcept {
    while (pool.blocks != nullptr) {
        Block* block = pool.blocks;
        pool.blocks = block->previous;
        ::operator delete(block);
    }
    // The free lists and cut positions point into the blocks just released, so they must go too.
    pool = Pool{};
}

}  // namespace qm::object_pool::detail
