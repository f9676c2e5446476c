// The index counter of the data file limits what a store can hold; a store is refused growth
// beyond it when the growth is asked for, not when it is saved.
#include <gtest/gtest.h>

#include <cstdio>

#include "store/data_file.h"
#include "store/errors.h"
#include "tests/store/memory_file_system.h"
#include "tests/store/sample_stores.h"

namespace qm::test {
namespace {

// `registrations` empty registrations, the first of which (if any) holds `commands` commands
// and then `separators` separators in its right list.
std::unique_ptr<CRegList> Shaped(int registrations, int commands, int separators) {
    auto store = std::make_unique<CRegList>();
    for (int i = 0; i < registrations; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "R%05d", i);
        store->InsertApp(std::make_unique<CRegData>(name));
    }
    if (registrations == 0) return store;
    CItemArray& list = store->GetAt(0)->GetItemList(kRightButton);
    for (int i = 0; i < commands; ++i) list.AppendItem(std::make_unique<CMenuData>(1, "c"));
    for (int i = 0; i < separators; ++i) list.InsertSeparator(list.GetSize());
    return store;
}

bool Writes(CRegList& store) {
    try {
        WriteStore(store);
        return true;
    } catch (const ArchiveError& error) {
        EXPECT_EQ(error.cause(), ArchiveError::Cause::kBadIndex);
        return false;
    }
}

TEST(StoreLimit, TheCountIsWhatTheWriterGives) {
    struct Case {
        const char* what;
        int registrations, commands, separators;
        int indexes;
    } cases[] = {
        {"empty", 0, 0, 0, 2},
        {"one registration", 1, 0, 0, 7},
        {"one of each item", 1, 1, 1, 11},
        {"full of separators", 1, 0, 32757, 32765},
        {"one separator too many", 1, 0, 32758, 32766},
        {"full of commands and a separator", 1, 32755, 1, 32765},
        {"one command too many", 1, 32756, 1, 32766},
        {"full of registrations", 10920, 0, 0, 32764},
        {"one registration too many", 10921, 0, 0, 32767},
    };
    for (const Case& c : cases) {
        auto store = Shaped(c.registrations, c.commands, c.separators);
        EXPECT_EQ(store->CountIndexes(), c.indexes) << c.what;
        EXPECT_EQ(Writes(*store), c.indexes <= kMaxFileIndexes) << c.what;
    }
    EXPECT_EQ(EditorStore()->CountIndexes(), 10);
    EXPECT_EQ(EditorStoreWithSeparators()->CountIndexes(), 12);
    EXPECT_EQ(EditorStoreWithKey()->CountIndexes(), 11);
    // A key item's class takes an index of its own, as the writer gives it.
    for (const int separators : {32755, 32756}) {
        auto store = Shaped(1, 0, separators);
        store->GetAt(0)
            ->GetItemList(kMiddleButton)
            .AppendItem(std::make_unique<CKeyData>(KeyChord{kChordCtrl, 'S'}, "s"));
        EXPECT_EQ(store->CountIndexes(), separators + 10);
        EXPECT_EQ(Writes(*store), separators + 10 <= kMaxFileIndexes) << separators;
    }
}

TEST(StoreLimit, GrowthBeyondTheLimitIsRefusedBeforeItIsMade) {
    auto store = Shaped(1, 0, 32755);  // 32763 indexes
    struct Case {
        const char* what;
        StoreGrowth growth;
        bool refused;
    } cases[] = {
        {"a separator", {.separators = 1}, false},
        {"two separators", {.separators = 2}, false},
        {"three separators", {.separators = 3}, true},
        {"the first command, with its class", {.commands = 1}, false},
        {"two commands", {.commands = 2}, true},
        {"the first key item, with its class", {.keys = 1}, false},
        {"two key items", {.keys = 2}, true},
        {"a registration with its lists", {.registrations = 1}, true},
    };
    for (const Case& c : cases) {
        bool refused = false;
        try {
            store->CheckRoomFor(c.growth);
        } catch (const std::bad_alloc&) {  // as the handlers catch it
            refused = true;
        }
        EXPECT_EQ(refused, c.refused) << c.what;
    }
    EXPECT_THROW(store->CheckRoomFor({.separators = 3}), StoreFullError);
    EXPECT_EQ(store->CountIndexes(), 32763) << "a check changes nothing";
}

// 40,000 separators in the right list of 'Editor': the reader accepts objects beyond the
// writer's limit as long as no new class comes after it.
Bytes FortyThousandSeparators() {
    Bytes bytes = Prefix(EditorBytes(), 0x37);
    const int separators = 40000;
    bytes.push_back(static_cast<std::uint8_t>(separators & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(separators >> 8));
    bytes = Concat({bytes, {0xFF, 0xFF, 0x64, 0x00, 0x0C, 0x00}, Text("CSeparateBar")});
    for (int i = 1; i < separators; ++i) bytes.insert(bytes.end(), {0x07, 0x80});
    return Concat({bytes, {0x05, 0x80, 0x00, 0x00}});
}

TEST(StoreLimit, AFileBeyondTheLimitIsKeptAsReadAndCannotGrow) {
    const Bytes bytes = FortyThousandSeparators();
    MemoryFileSystem files;
    const DataFilePaths paths{"QUIKMN.DAT", "QUIKMN.BAK"};
    files.Put(paths.data, bytes);
    LoadedStore loaded = LoadData(paths.data, files);
    ASSERT_EQ(loaded.outcome, StoreOutcome::kOk);
    EXPECT_EQ(loaded.store->GetAt(0)->GetItemList(kRightButton).GetSize(), 40000);
    EXPECT_EQ(loaded.store->CountIndexes(), 40008);
    EXPECT_THROW(loaded.store->CheckRoomFor({.separators = 1}), StoreFullError);
    EXPECT_NO_THROW(loaded.store->CheckRoomFor({})) << "nothing added, nothing refused";

    // It cannot be saved as it is; the data file it came from stays.
    loaded.store->GetAt(0)->GetItemList(kMiddleButton).InsertSeparator(0);
    EXPECT_EQ(SaveData(*loaded.store, paths, files), StoreOutcome::kWriteFailed);
    EXPECT_EQ(files.Get(paths.data), bytes);
    EXPECT_EQ(files.Paths(), std::vector<std::string>{paths.data});
    EXPECT_TRUE(loaded.store->IsModified());
}

}  // namespace
}  // namespace qm::test
