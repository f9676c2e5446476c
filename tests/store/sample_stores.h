#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/memory_stream.h"

namespace qm::test {

Bytes Concat(std::initializer_list<Bytes> parts);
Bytes Text(const std::string& s);
Bytes Prefix(const Bytes& bytes, std::size_t size);

// 'Editor': right list 101 '開く', middle list 102 '保存' (CP932).
std::unique_ptr<CRegList> EditorStore();
// The same with two separators as the middle list.
std::unique_ptr<CRegList> EditorStoreWithSeparators();
// The same with the middle list a key item, Ctrl+Shift+T titled 'Tab'.
std::unique_ptr<CRegList> EditorStoreWithKey();
Bytes EditorBytes();                // 92 bytes
Bytes EditorWithSeparatorsBytes();  // 103 bytes
Bytes EditorWithKeyBytes();         // 105 bytes
Bytes EmptyStoreBytes();            // 18 bytes

// A store holding one empty registration for each name, inserted in the given order.
std::unique_ptr<CRegList> StoreWithNames(std::initializer_list<std::string> names);
std::vector<std::string> Names(const CRegList& store);
// The bytes of a store of one-byte names with each name from[i] rewritten as to[i], as a hand
// edit would leave them (the store itself keeps its names sorted and apart); none when a name
// is not in the bytes exactly once.
std::optional<Bytes> WithNamesRewritten(Bytes bytes, std::string_view from, std::string_view to);

}  // namespace qm::test
