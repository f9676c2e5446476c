#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/byte_stream.h"
#include "store/errors.h"
#include "store/object.h"

namespace qm {

// The object stream of the data file: tagged object records with class records, one index
// counter for classes and objects, through a 512-byte buffer in either direction.
class CArchive {
public:
    static constexpr std::size_t kBufferSize = 512;

    explicit CArchive(ByteSink& sink) : sink_(&sink) {}
    explicit CArchive(ByteSource& source) : source_(&source) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return sink_ != nullptr; }

    // Inline while the buffer has room or holds the bytes: the most frequent calls by far.
    void WriteWord(std::uint16_t value) {
        // Never fills the buffer: a full one is written out at once, by WriteBytes.
        if (buffered_ + 2 >= kBufferSize) return WriteWordAcrossBuffers(value);
        buffer_[buffered_] = static_cast<std::uint8_t>(value & 0xFF);
        buffer_[buffered_ + 1] = static_cast<std::uint8_t>(value >> 8);
        buffered_ += 2;
    }
    void WriteString(std::string_view text);
    void WriteObject(CObject& object);
    // Writes out what the buffer still holds.
    void Flush();

    std::uint16_t ReadWord() {
        if (buffered_ - cursor_ < 2) return ReadWordAcrossBuffers();
        const auto value =
            static_cast<std::uint16_t>(buffer_[cursor_] | (buffer_[cursor_ + 1] << 8));
        cursor_ += 2;
        return value;
    }
    // Into the member itself, straight from the buffer while it holds the whole text.
    void ReadString(std::string& text);
    // A text that the buffer holds whole after a length byte, as a view of the buffer that
    // lasts until the next read; false, with nothing taken, for any other.
    bool TakeHeldString(std::string_view& text);
    // Reads one object record that must be of (or derive from) one of the accepted classes.
    std::unique_ptr<CObject> ReadObject(std::initializer_list<const ClassInfo*> accepted);

    // The tag that names `info` as a class the stream gave before; 0 while it has given none.
    // Asked for at every list, mostly of the same class: the last tag found is kept.
    std::uint16_t TagOfKnownClass(const ClassInfo& info) {
        if (&info == tagged_class_) return tag_of_tagged_class_;
        return FindTagOfClass(info);
    }
    // Takes the next record's tag when it is `tag`, from TagOfKnownClass, and counts the
    // object's index: the caller then reads the object's body. Nothing is taken otherwise. A
    // list mostly of one class is read through this, not the general path.
    bool TakeTag(std::uint16_t tag) {
        if (tag == 0 || buffered_ - cursor_ < 2 || buffer_[cursor_] != (tag & 0xFF) ||
            buffer_[cursor_ + 1] != (tag >> 8)) {
            return false;
        }
        cursor_ += 2;
        ++next_index_;
        return true;
    }

    // For a class whose body holds what its schema does not allow.
    [[noreturn]] void RefuseRecord() const { Fail(ArchiveError::Cause::kBadSchema); }

    template <class T>
    std::unique_ptr<T> ReadObjectOf(std::initializer_list<const ClassInfo*> accepted) {
        return std::unique_ptr<T>(static_cast<T*>(ReadObject(accepted).release()));
    }

private:
    static constexpr std::uint16_t kClassTag = 0x8000;
    static constexpr std::uint16_t kNewClassTag = 0xFFFF;
    static constexpr std::uint8_t kLongStringEscape = 0xFF;

    void WriteBytes(const std::uint8_t* data, std::size_t size);
    void ReadBytes(std::uint8_t* data, std::size_t size);
    std::uint8_t ReadByte() {
        if (cursor_ == buffered_) return ReadByteAcrossBuffers();
        return buffer_[cursor_++];
    }
    void WriteWordAcrossBuffers(std::uint16_t value);
    std::uint16_t ReadWordAcrossBuffers();
    std::uint8_t ReadByteAcrossBuffers();
    // Bytes of the stream read or written so far.
    std::size_t Position() const { return before_buffer_ + (IsStoring() ? buffered_ : cursor_); }
    void TakeIndex();
    std::uint16_t FindTagOfClass(const ClassInfo& info);
    [[noreturn]] void Fail(ArchiveError::Cause cause) const;

    ByteSink* sink_ = nullptr;
    ByteSource* source_ = nullptr;
    std::array<std::uint8_t, kBufferSize> buffer_{};
    std::size_t buffered_ = 0;       // storing: bytes waiting; loading: bytes held
    std::size_t cursor_ = 0;         // loading: next byte in the buffer
    std::size_t before_buffer_ = 0;  // bytes of the stream ahead of what the buffer holds
    unsigned next_index_ = 1;
    // Storing: a handful of classes, looked up once per object.
    std::vector<std::pair<const ClassInfo*, unsigned>> class_index_;
    std::vector<const ClassInfo*> class_at_index_;  // loading
    // Loading: the class TagOfKnownClass last found, and its tag; a class keeps its first index.
    const ClassInfo* tagged_class_ = nullptr;
    std::uint16_t tag_of_tagged_class_ = 0;
};

}  // namespace qm
