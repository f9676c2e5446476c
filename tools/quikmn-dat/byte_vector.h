#pragma once

#include <cstdint>
#include <vector>

#include "platform/byte_stream.h"
#include "store/reg_list_io.h"

namespace qm::tool {

using Bytes = std::vector<std::uint8_t>;

// The bytes of the data file that the program would write for this store.
inline Bytes DataFileBytes(CRegList& store) {
    struct Sink final : ByteSink {
        void Write(const std::uint8_t* data, std::size_t size) override {
            bytes.insert(bytes.end(), data, data + size);
        }
        Bytes bytes;
    } sink;
    WriteRegList(store, sink);
    return sink.bytes;
}

}  // namespace qm::tool
