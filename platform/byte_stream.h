#pragma once

#include <cstddef>
#include <cstdint>

namespace qm {

// Where an archive's bytes go and come from. Failures are thrown as FileError.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(const std::uint8_t* data, std::size_t size) = 0;
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Returns the number of bytes read; 0 only at the end.
    virtual std::size_t Read(std::uint8_t* data, std::size_t size) = 0;
};

}  // namespace qm
