/*
 * Runs the store's writer and reader against memory: WriteStore collects in a sink what
 * WriteRegList emits, and ReadStore feeds bytes back to ReadRegList. Both streams also log the
 * size of each call.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/byte_stream.h"
#include "store/reg_list_io.h"

namespace qm::test {

using Bytes = std::vector<std::uint8_t>;

class MemorySink : public ByteSink {
public:
    void Write(const std::uint8_t* data, std::size_t size) override {
        writes.push_back(size);
        bytes.insert(bytes.end(), data, data + size);
    }
    Bytes bytes;
    std::vector<std::size_t> writes;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Read(std::uint8_t* out, std::size_t size) override {
        // A read past the end is cut short, then gives 0: with 10 bytes and offset 8, a request
        // for 4 returns 2.
        const std::size_t chunk = std::min(size, size_ - offset_);
        std::memcpy(out, data_ + offset_, chunk);
        offset_ += chunk;
        // Logs the size asked for, which can exceed the size returned.
        reads.push_back(size);
        return chunk;
    }
    std::vector<std::size_t> reads;

private:
    // Borrowed, not copied: the bytes must outlive the source.
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

inline Bytes WriteStore(CRegList& store) {
    MemorySink sink;
    WriteRegList(store, sink);
    return sink.bytes;
}

inline std::unique_ptr<CRegList> ReadStore(const std::uint8_t* data, std::size_t size) {
    MemorySource source(data, size);
    return ReadRegList(source);
}

inline std::unique_ptr<CRegList> ReadStore(const Bytes& bytes) {
    return ReadStore(bytes.data(), bytes.size());
}

}  // namespace qm::test
