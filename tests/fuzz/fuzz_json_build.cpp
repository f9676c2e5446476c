// Any JSON that `quikmn-dat build` accepts gives a data file that reads, and whose dump builds
// back to the same bytes; anything else is refused with the tool's own errors.
#include <cstddef>
#include <cstdint>

#include "tests/support/memory_stream.h"
#include "tools/quikmn-dat/byte_vector.h"
#include "tools/quikmn-dat/store_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    std::unique_ptr<qm::CRegList> store;
    try {
        store = qm::tool::StoreFromJson(document);
    } catch (const qm::tool::JsonStoreError&) {
        return 0;
    }
    if (store->CountIndexes() > qm::kMaxFileIndexes) return 0;
    const qm::tool::Bytes bytes = qm::tool::DataFileBytes(*store);
    std::unique_ptr<qm::CRegList> read = qm::test::ReadStore(bytes);
    const nlohmann::json dump = nlohmann::json::parse(qm::tool::StoreToJson(*read).dump());
    if (qm::tool::DataFileBytes(*qm::tool::StoreFromJson(dump)) != bytes) __builtin_trap();
    return 0;
}
