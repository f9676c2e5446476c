// Any byte string either reads as a store or fails with an archive error; nothing else.
#include <cstddef>
#include <cstdint>

#include "store/errors.h"
#include "store/object_pool.h"
#include "tests/support/memory_stream.h"

static_assert(QUIKMN_OBJECT_POOL == 0, "the sanitizer sees each object of the store on its own");

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        std::unique_ptr<qm::CRegList> store = qm::test::ReadStore(data, size);
        // What was read must write back and read again to the same bytes.
        const qm::test::Bytes once = qm::test::WriteStore(*store);
        if (qm::test::WriteStore(*qm::test::ReadStore(once)) != once) __builtin_trap();
    } catch (const qm::ArchiveError&) {
    }
    return 0;
}
