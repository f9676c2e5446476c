/*
 * Writes and reads objects as a stream of bytes through one buffer, which is flushed to the sink
 * or refilled from the source as it runs out. A class is written by name before its first object
 * and by number afterwards. Classes and objects draw their numbers from one running count, so the
 * reader has to count in the writer's order or later tags would name the wrong class. Bytes still
 * in the buffer reach the sink only through Flush.
 */
#include "store/archive.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

constexpr std::uint16_t kNullTag = 0x0000;
constexpr unsigned kMaxIndex = 32766;
constexpr std::size_t kMaxClassNameLength = 63;

}  // namespace

void CArchive::Fail(ArchiveError::Cause cause) const { throw ArchiveError(cause, Position()); }

void CArchive::WriteBytes(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const std::size_t chunk = std::min(size, kBufferSize - buffered_);
        std::memcpy(buffer_.data() + buffered_, data, chunk);
        buffered_ += chunk;
        data += chunk;
        size -= chunk;
        // Flushing as soon as the buffer is full leaves room for the next round, so the loop
        // always advances.
        if (buffered_ == kBufferSize) Flush();
    }
}

void CArchive::Flush() {
    if (buffered_ == 0) return;
    const std::size_t size = buffered_;
    before_buffer_ += size;
    // Emptied before the write: if the sink throws, a later Flush does not send the same bytes
    // again.
    buffered_ = 0;
    sink_->Write(buffer_.data(), size);
}

void CArchive::WriteWordAcrossBuffers(std::uint16_t value) {
    // Low byte first, as ReadWordAcrossBuffers expects: 0x1234 is stored as 34 12.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value & 0xFF),
                                   static_cast<std::uint8_t>(value >> 8)};
    WriteBytes(bytes, sizeof bytes);
}

void CArchive::WriteString(std::string_view text) {
    if (text.size() > 0xFFFF) Fail(ArchiveError::Cause::kStringTooLong);
    // A length equal to the escape must take the long form too, as the reader would take that
    // single byte for the escape.
    if (text.size() < kLongStringEscape) {
        const auto length = static_cast<std::uint8_t>(text.size());
        WriteBytes(&length, 1);
    } else {
        WriteBytes(&kLongStringEscape, 1);
        WriteWord(static_cast<std::uint16_t>(text.size()));
    }
    WriteBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void CArchive::TakeIndex() {
    ++next_index_;
    // Checked after the increment, so the highest number that can be taken is 32765; taking 32766
    // throws.
    if (next_index_ > kMaxIndex) Fail(ArchiveError::Cause::kBadIndex);
}

void CArchive::WriteObject(CObject& object) {
    const ClassInfo& info = object.GetRuntimeClass();
    // Classes are told apart by the address of their ClassInfo, so a class needs a single one for
    // the whole run.
    const auto known = std::find_if(class_index_.begin(), class_index_.end(),
                                    [&info](const auto& named) { return named.first == &info; });
    if (known != class_index_.end()) {
        WriteWord(static_cast<std::uint16_t>(kClassTag | known->second));
    } else {
        WriteWord(kNewClassTag);
        WriteWord(info.schema);
        WriteWord(static_cast<std::uint16_t>(info.name.size()));
        WriteBytes(reinterpret_cast<const std::uint8_t*>(info.name.data()), info.name.size());
        // The class takes its number before the object does. With next_index_ at 1, the class gets
        // 1 and its first object 2; if that object holds no others, a second one is tagged with
        // class 1 and takes 3.
        class_index_.emplace_back(&info, next_index_);
        TakeIndex();
    }
    // Taken before the body is written, so objects nested inside get higher numbers; ReadObject
    // counts the same way.
    TakeIndex();
    object.Serialize(*this);
}

void CArchive::ReadBytes(std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        if (cursor_ == buffered_) {
            before_buffer_ += buffered_;
            // Both are cleared before the read, so a source that throws leaves no old bytes to be
            // read again.
            cursor_ = 0;
            buffered_ = 0;
            buffered_ = source_->Read(buffer_.data(), kBufferSize);
            if (buffered_ == 0) Fail(ArchiveError::Cause::kEndOfFile);
        }
        const std::size_t chunk = std::min(size, buffered_ - cursor_);
        std::memcpy(data, buffer_.data() + cursor_, chunk);
        cursor_ += chunk;
        data += chunk;
        size -= chunk;
    }
}

std::uint8_t CArchive::ReadByteAcrossBuffers() {
    std::uint8_t byte = 0;
    ReadBytes(&byte, 1);
    return byte;
}

std::uint16_t CArchive::ReadWordAcrossBuffers() {
    std::uint8_t bytes[2];
    ReadBytes(bytes, sizeof bytes);
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

void CArchive::ReadString(std::string& text) {
    std::size_t length = ReadByte();
    if (length == kLongStringEscape) length = ReadWord();
    // A string held whole in the buffer is copied in one step; otherwise ReadBytes gathers it
    // across refills. The length is at most 65535, which bounds the allocation made before the
    // bytes are known to exist.
    if (length <= buffered_ - cursor_) {
        text.assign(reinterpret_cast<const char*>(buffer_.data() + cursor_), length);
        cursor_ += length;
        return;
    }
    text.resize(length);
    ReadBytes(reinterpret_cast<std::uint8_t*>(text.data()), length);
}

// Gives a view into the buffer without copying, valid only until the buffer is refilled. On false
// nothing has been consumed, so the string can still be read with ReadString.
bool CArchive::TakeHeldString(std::string_view& text) {
    const std::size_t held = buffered_ - cursor_;
    if (held == 0) return false;
    const std::size_t length = buffer_[cursor_];
    // The length byte is itself among the held bytes: with 6 held, a length of 5 fits and 6 does
    // not.
    if (length == kLongStringEscape || length >= held) return false;
    text = {reinterpret_cast<const char*>(buffer_.data() + cursor_ + 1), length};
    cursor_ += 1 + length;
    return true;
}

std::uint16_t CArchive::FindTagOfClass(const ClassInfo& info) {
    const auto known = std::find(class_at_index_.begin(), class_at_index_.end(), &info);
    // Zero cannot be mistaken for a tag, as a real one has kClassTag set.
    if (known == class_at_index_.end()) return 0;
    tagged_class_ = &info;
    tag_of_tagged_class_ =
        static_cast<std::uint16_t>(kClassTag | (known - class_at_index_.begin()));
    return tag_of_tagged_class_;
}

std::unique_ptr<CObject> CArchive::ReadObject(std::initializer_list<const ClassInfo*> accepted) {
    const std::uint16_t tag = ReadWord();
    if (tag == kNullTag) Fail(ArchiveError::Cause::kBadClass);
    // WriteObject sets the class bit in every tag it writes, so a word without it is refused.
    if ((tag & kClassTag) == 0) Fail(ArchiveError::Cause::kBadIndex);

    const ClassInfo* info = nullptr;
    if (tag == kNewClassTag) {
        if (next_index_ > kMaxIndex) Fail(ArchiveError::Cause::kBadIndex);
        const std::uint16_t schema = ReadWord();
        const std::uint16_t length = ReadWord();
        // Has to come before the read, which fills a fixed array of that size.
        if (length > kMaxClassNameLength) Fail(ArchiveError::Cause::kBadClass);
        char name[kMaxClassNameLength];
        ReadBytes(reinterpret_cast<std::uint8_t*>(name), length);
        info = FindSerializableClass(std::string_view(name, length));
        if (info == nullptr) Fail(ArchiveError::Cause::kBadClass);
        if (schema != info->schema) Fail(ArchiveError::Cause::kBadSchema);
        // Numbers taken by objects leave null slots in between, which is how a tag naming an
        // object's number is caught below.
        if (class_at_index_.size() <= next_index_) class_at_index_.resize(next_index_ + 1);
        class_at_index_[next_index_++] = info;
    } else {
        const unsigned index = tag & ~kClassTag;
        if (index >= class_at_index_.size() || class_at_index_[index] == nullptr) {
            Fail(ArchiveError::Cause::kBadIndex);
        }
        info = class_at_index_[index];
    }

    // The kind is checked before the body is read: a body of the wrong class could nest
    // the whole store inside itself and exhaust the stack on a hostile file.
    const bool wanted = std::any_of(accepted.begin(), accepted.end(),
                                    [info](const ClassInfo* a) { return info->IsDerivedFrom(*a); });
    if (!wanted) Fail(ArchiveError::Cause::kBadClass);

    std::unique_ptr<CObject> object = info->create();
    // Counted before the body, as in WriteObject; counting afterwards would shift the number of
    // every class first met inside it.
    ++next_index_;
    object->Serialize(*this);
    return object;
}

}  // namespace qm
