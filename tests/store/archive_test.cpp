#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "store/chord_names.h"
#include "store/errors.h"
#include "tests/store/sample_stores.h"

namespace qm::test {
namespace {

using Cause = ArchiveError::Cause;

// Works on its own copy, so the sample passed in stays as it was. It overwrites and never grows
// the data: `offset` plus the number of new bytes must not go beyond the end.
Bytes Patched(Bytes bytes, std::size_t offset, std::initializer_list<std::uint8_t> with) {
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

// Builds the record that introduces a class on its first use: the tag 0xFFFF, then the schema and
// the name's length, both low byte first, then the name without a terminator. Schema 100 and
// "CFoo" give FF FF 64 00 04 00 43 46 6F 6F.
Bytes ClassRecord(std::uint16_t schema, const std::string& name) {
    Bytes bytes = {0xFF,
                   0xFF,
                   static_cast<std::uint8_t>(schema & 0xFF),
                   static_cast<std::uint8_t>(schema >> 8),
                   static_cast<std::uint8_t>(name.size() & 0xFF),
                   static_cast<std::uint8_t>(name.size() >> 8)};
    for (char c : name) bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

// Editor bytes up to the first item of the right list, which the case supplies.
Bytes EditorWithFirstItem(const Bytes& item) {
    Bytes bytes = EditorBytes();
    // The two bytes at 0x37 hold the list's item count and are kept, so the reader expects an item
    // right where the supplied bytes begin.
    bytes.resize(0x39);
    bytes.insert(bytes.end(), item.begin(), item.end());
    return bytes;
}

Cause ReadCause(const Bytes& bytes) {
    try {
        ReadStore(bytes);
    } catch (const ArchiveError& error) {
        return error.cause();
    }
    // Reached only when the bytes were read without an error. The test has failed by then, and the
    // cause returned below merely satisfies the signature.
    ADD_FAILURE() << "read without error";
    return Cause::kEndOfFile;
}

std::string Describe(const CRegList& store) {
    std::string out = std::to_string(store.m_wVersion);
    for (int i = 0; i < store.GetSize(); ++i) {
        const CRegData& reg = *store.GetAt(i);
        out += "|" + reg.GetName();
        for (const CItemArray* list :
             {&reg.GetItemList(kRightButton), &reg.GetItemList(kMiddleButton)}) {
            out += "[";
            for (int j = 0; j < list->GetSize(); ++j) {
                const CItemData* item = list->GetAt(j);
                out += std::string(item->GetRuntimeClass().name) + ":" +
                       std::to_string(item->GetID()) + ":" + *item->GetTitle() + ",";
                if (item->IsKindOf(CKeyData::kClass)) {
                    out += ChordName(static_cast<const CKeyData*>(item)->m_chord) + ",";
                }
            }
            out += "]";
        }
    }
    return out;
}

TEST(Archive, WritesAndReadsTheKnownFilesByteForByte) {
    struct Case {
        const char* what;
        std::unique_ptr<CRegList> store;
        Bytes bytes;
        std::size_t size;
    } cases[] = {
        {"empty", std::make_unique<CRegList>(), EmptyStoreBytes(), 18},
        {"editor", EditorStore(), EditorBytes(), 92},
        {"separators", EditorStoreWithSeparators(), EditorWithSeparatorsBytes(), 103},
        {"a key item", EditorStoreWithKey(), EditorWithKeyBytes(), 105},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.bytes.size(), c.size) << c.what;
        EXPECT_EQ(WriteStore(*c.store), c.bytes) << c.what;
        auto read = ReadStore(c.bytes);
        EXPECT_EQ(Describe(*read), Describe(*c.store)) << c.what;
        EXPECT_FALSE(read->IsModified()) << c.what;
    }
}

// The chord's two words, which the program never writes other than as a chord it can send.
TEST(Archive, AKeyItemThatHoldsNoChordIsRefused) {
    struct Case {
        const char* what;
        std::uint16_t modifiers, key;
    } cases[] = {
        {"no key", kChordCtrl, 0},
        {"a modifier as the key", kChordCtrl, kVkLeftShift},
        {"a letter with Shift alone", kChordShift, 'T'},
        {"a letter alone", 0, 'T'},
        {"a modifier bit of no key", kChordCtrl | 0x0010, 'T'},
        {"a key beyond the codes", kChordCtrl, 0x00FF},
    };
    const std::size_t chordAt = EditorWithKeyBytes().size() - 8;
    for (const Case& c : cases) {
        const Bytes bytes = Patched(
            EditorWithKeyBytes(), chordAt,
            {static_cast<std::uint8_t>(c.modifiers & 0xFF),
             static_cast<std::uint8_t>(c.modifiers >> 8), static_cast<std::uint8_t>(c.key & 0xFF),
             static_cast<std::uint8_t>(c.key >> 8)});
        EXPECT_EQ(ReadCause(bytes), Cause::kBadSchema) << c.what;
    }
    EXPECT_NO_THROW(ReadStore(Patched(EditorWithKeyBytes(), chordAt, {0, 0, 0x74, 0})))
        << "F5 alone";
}

TEST(Archive, LongAndShortStringFormsRoundTrip) {
    for (std::size_t length : {254u, 255u, 300u}) {
        auto store = std::make_unique<CRegList>();
        auto reg = std::make_unique<CRegData>("A");
        reg->GetItemList(kRightButton)
            .AppendItem(std::make_unique<CMenuData>(1, std::string(length, 'x')));
        store->InsertApp(std::move(reg));
        const Bytes bytes = WriteStore(*store);
        // Where the example file has its first title's length; 'A' is 5 bytes shorter.
        const std::size_t at = 0x4A - 5;
        if (length < 255) {
            EXPECT_EQ(bytes[at], length);
        } else {
            EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + 3),
                      (Bytes{0xFF, static_cast<std::uint8_t>(length & 0xFF),
                             static_cast<std::uint8_t>(length >> 8)}));
        }
        EXPECT_EQ(Describe(*ReadStore(bytes)), Describe(*store)) << length;
    }
}

TEST(Archive, AStringTooLongForTheFormatIsAnArchiveError) {
    auto store = std::make_unique<CRegList>();
    auto reg = std::make_unique<CRegData>("A");
    reg->GetItemList(kRightButton)
        .AppendItem(std::make_unique<CMenuData>(1, std::string(65535, 'x')));
    store->InsertApp(std::move(reg));
    EXPECT_NO_THROW(WriteStore(*store));
    store->GetAt(0)
        ->GetItemList(kRightButton)
        .AppendItem(std::make_unique<CMenuData>(2, std::string(65536, 'x')));
    try {
        WriteStore(*store);
        ADD_FAILURE() << "wrote a string of 65536 bytes";
    } catch (const ArchiveError& error) {
        EXPECT_EQ(error.cause(), Cause::kStringTooLong);
    }
}

TEST(Archive, KeepsAnyVersionAndIgnoresTrailingBytes) {
    // The version is stored at 0x0E, right after the class record of the store.
    Bytes bytes = Patched(EditorBytes(), 0x0E, {0x07, 0x00});
    bytes.push_back(0xAB);
    bytes.push_back(0xCD);
    auto store = ReadStore(bytes);
    EXPECT_EQ(store->m_wVersion, 7);
    // Takes the two trailing bytes off again. What is left must equal the written store, version 7
    // included, which shows that the unusual version is kept and not reset to 100.
    bytes.resize(bytes.size() - 2);
    EXPECT_EQ(WriteStore(*store), bytes);
}

TEST(Archive, MalformedFilesGiveTheirCause) {
    Bytes nameOf64 = ClassRecord(100, std::string(64, 'C'));
    Bytes listInList = EditorWithFirstItem(ClassRecord(100, "CRegList"));
    // A tag with the high bit set names a class by its index. Classes and objects share one count:
    // in the editor file CRegList is 1, the store 2, CRegData 3, the registration 4, CItemArray 5,
    // the right list 6 and CMenuData 7. So 0x8003 and 0x8005 name known classes that don't belong
    // in an item's place, while 0x8006 points at an object and is a bad index.
    struct Case {
        const char* what;
        Bytes bytes;
        Cause cause;
    } cases[] = {
        {"zero length", {}, Cause::kEndOfFile},
        {"count beyond the data", Patched(EditorBytes(), 0x51, {0x02}), Cause::kEndOfFile},
        {"long string cut", Patched(EditorBytes(), 0x57, {0xFF, 0x20, 0x00}), Cause::kEndOfFile},
        {"class name of 64 bytes", nameOf64, Cause::kBadClass},
        {"class CFoo", ClassRecord(100, "CFoo"), Cause::kBadClass},
        {"schema 101", ClassRecord(101, "CRegList"), Cause::kBadSchema},
        {"root of class CRegData", Concat({ClassRecord(100, "CRegData"), {0}}), Cause::kBadClass},
        {"null root", {0x00, 0x00}, Cause::kBadClass},
        {"object reference", {0x01, 0x00}, Cause::kBadIndex},
        {"class never named", {0x01, 0x80}, Cause::kBadIndex},
        {"tag 0x8000", {0x00, 0x80}, Cause::kBadIndex},
        {"object index used as class", Patched(EditorBytes(), 0x4F, {0x06, 0x80}),
         Cause::kBadIndex},
        {"plain CItemData item", EditorWithFirstItem(ClassRecord(100, "CItemData")),
         Cause::kBadClass},
        {"store nested as an item", listInList, Cause::kBadClass},
        {"known registration class as an item", EditorWithFirstItem({0x03, 0x80}),
         Cause::kBadClass},
        {"known list class as an item", EditorWithFirstItem({0x05, 0x80}), Cause::kBadClass},
        {"known command class where a registration belongs",
         Concat({Patched(EditorBytes(), 0x10, {0x02, 0x00}), {0x07, 0x80}}), Cause::kBadClass},
        {"list where a registration belongs",
         Concat({ClassRecord(100, "CRegList"),
                 {0x64, 0x00, 0x01, 0x00},
                 ClassRecord(100, "CItemArray"),
                 {0x00, 0x00}}),
         Cause::kBadClass},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadCause(c.bytes), c.cause) << c.what;
}

TEST(Archive, EveryCutOfTheRootIsEndOfFile) {
    const Bytes full = EditorWithSeparatorsBytes();
    // Starts at zero bytes and stops one short of the full size, so each cut falls inside the
    // data, whether in a tag, a count, a name or a title.
    for (std::size_t size = 0; size < full.size(); ++size) {
        EXPECT_EQ(ReadCause(Prefix(full, size)), Cause::kEndOfFile) << size;
    }
}

// One registration whose right list holds `separators` separators.
std::unique_ptr<CRegList> ManySeparators(int separators) {
    auto store = std::make_unique<CRegList>();
    auto reg = std::make_unique<CRegData>("A");
    for (int i = 0; i < separators; ++i) reg->GetItemList(kRightButton).InsertSeparator(0);
    store->InsertApp(std::move(reg));
    return store;
}

TEST(Archive, IndexCounterIsLimitedTo32765Indexes) {
    // 8 indexes for the store, the registration, the first list and the first separator, one
    // per further separator, one for the middle list.
    EXPECT_NO_THROW(WriteStore(*ManySeparators(32757)));
    // The count goes 8 + 32756 + 1 = 32765 for the store above, which is accepted. One more
    // separator makes it 32766, and the write is refused.
    try {
        WriteStore(*ManySeparators(32758));
        ADD_FAILURE() << "wrote 32766 indexes";
    } catch (const ArchiveError& error) {
        EXPECT_EQ(error.cause(), Cause::kBadIndex);
    }

    // A reader meeting a new class once 32766 indexes are taken.
    Bytes bytes = EditorBytes();
    // Cuts just before the right list's item count, which is then written anew to match the items
    // added below.
    bytes.resize(0x37);
    // Six indexes are taken before the first item; the separator class is the seventh, and 32759
    // separators bring the total to 32766. The count written is one higher because a CMenuData
    // item follows them.
    const int separators = 32759;
    bytes.push_back(static_cast<std::uint8_t>((separators + 1) & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((separators + 1) >> 8));
    bytes = Concat({bytes, ClassRecord(100, "CSeparateBar")});
    // Further separators are just the two-byte tag for class 7, as a separator has no data of its
    // own.
    for (int i = 1; i < separators; ++i) bytes = Concat({bytes, {0x07, 0x80}});
    EXPECT_EQ(ReadCause(Concat({bytes, ClassRecord(100, "CMenuData")})), Cause::kBadIndex);
}

// Returns the whole error, not only its cause, so that the offset can be checked too. After a step
// that didn't throw, the value returned at the end is only a placeholder for a test that has
// already failed.
ArchiveError ErrorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const ArchiveError& error) {
        return error;
    }
    ADD_FAILURE() << "no archive error";
    return ArchiveError(Cause::kEndOfFile, 0);
}

// The offset counts the bytes of the stream, not of the block in the buffer.
TEST(Archive, ErrorsTellTheOffsetReachedAlsoPastTheFirstBlock) {
    auto store = std::make_unique<CRegList>();
    auto reg = std::make_unique<CRegData>("A");
    for (int i = 0; i < 100; ++i) {
        reg->GetItemList(kMiddleButton)
            .AppendItem(std::make_unique<CMenuData>(static_cast<std::uint16_t>(i), "Item title"));
    }
    reg->GetItemList(kMiddleButton).InsertSeparator(100);
    store->InsertApp(std::move(reg));
    const Bytes bytes = WriteStore(*store);
    const Bytes separator = ClassRecord(100, "CSeparateBar");
    const auto at = static_cast<std::size_t>(
        std::search(bytes.begin(), bytes.end(), separator.begin(), separator.end()) -
        bytes.begin());
    ASSERT_GT(at, 1024u);

    struct Case {
        std::string what;
        Bytes bytes;
        Cause cause;
        std::size_t offset;
    };
    std::vector<Case> cases = {
        {"schema 101 in the third block", Patched(bytes, at + 2, {101}), Cause::kBadSchema,
         at + separator.size()},
    };
    for (std::size_t cut : {1u, 511u, 512u, 513u, 1024u, 1030u}) {
        cases.push_back(
            {"cut at " + std::to_string(cut), Prefix(bytes, cut), Cause::kEndOfFile, cut});
    }
    for (const Case& c : cases) {
        const ArchiveError error = ErrorOf([&] { ReadStore(c.bytes); });
        EXPECT_EQ(error.cause(), c.cause) << c.what;
        EXPECT_EQ(error.offset(), c.offset) << c.what;
    }

    // Writing: where the text would have begun, after the separator's class record.
    store->GetAt(0)
        ->GetItemList(kMiddleButton)
        .AppendItem(std::make_unique<CMenuData>(7, std::string(70000, 'x')));
    const ArchiveError error = ErrorOf([&] { WriteStore(*store); });
    EXPECT_EQ(error.cause(), Cause::kStringTooLong);
    EXPECT_EQ(error.offset(), bytes.size() + 4);
}

TEST(Archive, GoesThroughA512ByteBuffer) {
    auto store = ManySeparators(600);
    MemorySink sink;
    WriteRegList(*store, sink);
    ASSERT_GT(sink.bytes.size(), 1024u);
    for (std::size_t size : sink.writes) EXPECT_LE(size, 512u);

    MemorySource source(sink.bytes.data(), sink.bytes.size());
    EXPECT_EQ(ReadRegList(source)->GetAt(0)->GetItemList(kRightButton).GetSize(), 600);
    EXPECT_THAT(source.reads, ::testing::Each(512u));
}

}  // namespace
}  // namespace qm::test
