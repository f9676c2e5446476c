#pragma once

#include <cstddef>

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

// Slots for the store's small objects, cut from blocks: a store of 32,000 items takes a few
// dozen allocations instead of 32,000. Used by one thread at a time, as the store is. Every
// block goes back to the heap when the last object is freed.
void* Allocate(std::size_t size);
void Free(void* slot, std::size_t size) noexcept;

}  // namespace qm::object_pool
