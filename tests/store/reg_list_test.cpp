/*
 * Checks a CRegList through its public calls, together with the free functions that recognise and
 * compare program file names. Stores mostly come from StoreWithNames, or from ReadStore where
 * loading itself matters, and results are read back through Names, GetAt and the index each lookup
 * writes. The lookup tests lean on the byte order that the sorting test pins down. The later tests
 * follow the registrations themselves: through a rename, through the modified flag, through
 * reading a file with repeated names, and down to the deletion of their items.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/store/sample_stores.h"
#include "text/program_names.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// A space (0x20) sorts before 'C' (0x43), so "AB X" comes ahead of "ABC", and capitals come ahead
// of small letters. The bytes must compare as unsigned: as signed chars, 0x82 would be negative
// and the Japanese name would come first.
TEST(RegList, SortsByUnsignedBytesWithShorterNamesFirst) {
    auto store = StoreWithNames({"\x82\xA0", "abc", "ABD", "AB X", "ABC", "AB"});
    EXPECT_EQ(Names(*store),
              (std::vector<std::string>{"AB", "AB X", "ABC", "ABD", "abc", "\x82\xA0"}));
}

TEST(RegList, EmptyStoreFindsNothing) {
    CRegList store;
    int index = -1;
    int length = -1;
    // A failed FindApp still writes its index: in an empty store the insertion point is 0.
    // Starting from -1 shows that the call wrote it.
    EXPECT_FALSE(store.FindApp("x", index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(store.FindAppForCaption("x", length, index));
    EXPECT_FALSE(store.FindAppStartingWith("x", index));
    EXPECT_FALSE(store.IsModified());
}

// On a miss the index tells where the name would go to keep the order: "C" belongs at 1, between
// "B" and "D". For "G" and "\xFF" it is 3, the size of the store, so a caller must look at the
// result before passing the index to GetAt.
TEST(RegList, FindAppGivesMatchOrInsertionPoint) {
    auto store = StoreWithNames({"B", "D", "F"});
    struct Case {
        const char* name;
        bool found;
        int index;
    } cases[] = {{"A", false, 0}, {"B", true, 0},  {"C", false, 1},
                 {"F", true, 2},  {"G", false, 3}, {"\xFF", false, 3}};
    for (const Case& c : cases) {
        int index = -1;
        EXPECT_EQ(store->FindApp(c.name, index), c.found) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

// A caption matches when it begins with the registered name that sorts closest before it or equals
// it. For "ABD" among "AB" and "ABC X" that name is "ABC X", which is no prefix, so nothing is
// found although "AB" would fit. With "AB" alone the same caption matches with length 2. Going on
// to earlier names would change this result.
TEST(RegList, FindAppForCaptionTestsOnlyTheNearestSmallerName) {
    struct Case {
        std::initializer_list<std::string> names;
        const char* caption;
        bool found;
        int length;
    } cases[] = {
        {{"Editor"}, "Editor - MEMO.TXT", true, 6},
        {{"Editor"}, "Editor", true, 6},
        {{"Editor"}, "Edit", false, 0},
        {{"AB", "ABC X"}, "ABD", false, 0},
        {{"AB"}, "ABD", true, 2},
        {{"\x83\x81\x83\x82"}, "\x83\x81\x83\x82\x92\xA0 - x", true, 4},
    };
    for (const Case& c : cases) {
        auto store = StoreWithNames(c.names);
        int length = 0;
        int index = -1;
        ASSERT_EQ(store->FindAppForCaption(c.caption, length, index), c.found) << c.caption;
        // Length and index are checked on a match alone, so the zero lengths in the rows without a
        // match are not compared with anything.
        if (c.found) {
            EXPECT_EQ(length, c.length) << c.caption;
            EXPECT_TRUE(std::string(c.caption).starts_with(store->GetAt(index)->GetName()));
        }
    }
}

// This is the reverse of the caption lookup: here the registered name begins with the given text.
// "Ee" would sort in at 2, where "Paint" does not begin with it, and "Q" would sort in at 3, past
// the last name. A full name such as "Paint" counts as its own beginning.
TEST(RegList, FindAppStartingWith) {
    auto store = StoreWithNames({"Calc", "Editor", "Paint"});
    int index = -1;
    EXPECT_TRUE(store->FindAppStartingWith("Ed", index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(store->FindAppStartingWith("Paint", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(store->FindAppStartingWith("Ee", index));
    EXPECT_FALSE(store->FindAppStartingWith("Q", index));
}

// A program file name is a bare name ending in .exe in either case, without drive or folder. The
// CP932 rows show that the text has to be walked from its start by characters: a 0x5C or a dot may
// be the second half of a character, which looking back from the end cannot tell.
TEST(RegList, ProgramFileNames) {
    const struct {
        const char* name;
        bool program;
    } cases[] = {
        {"notepad.exe", true},
        {"NOTEPAD.EXE", true},
        {"Notepad.Exe", true},
        {"a.exe", true},
        {".exe", false},  // nothing before the extension
        {"notepad.ex", false},
        {"notepad.exe - x", false},
        {"notepad.com", false},
        {"C:notepad.exe", false},
        {"bin\\notepad.exe", false},
        {"bin/notepad.exe", false},
        {"\x83\x5C.exe", true},     // "ソ": 0x5C as a trail byte is no folder separator
        {"\x83\x5C\\.exe", false},  // the 0x5C after it is
        {"\x83.exe", false},        // the dot is the trail byte of 0x83 2E
        {"\x83\x83.exe", true},     // 83 83 is one character, the dot after it begins one
        {"\x83\x81\x83\x82.EXE", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsProgramFileName(c.name), c.program) << c.name;
}

// Folding applies to single-byte letters. 0x61 and 0x41 would fold together as 'a' and 'A', but
// after the lead byte 0x82 they belong to two different characters and must stay apart.
TEST(RegList, SameProgramFileFoldsOnlyTheCaseOfLetters) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"notepad.exe", "NOTEPAD.EXE", true},
        {"notepad.exe", "notepad.exe", true},
        {"notepad.exe", "notepad.ex", false},
        {"a[.exe", "a{.exe", false},  // 0x5B and 0x7B are 32 apart but no letters
        {"\x82\x60.exe", "\x82\x60.EXE", true},
        {"\x82\x61.exe", "\x82\x41.exe", false},  // trail bytes as they are: other characters
    };
    for (const auto& c : cases) EXPECT_EQ(SameProgramFile(c.a, c.b), c.same) << c.a << " " << c.b;
}

// Entries are separated by ';', with spaces and tabs around them disregarded, and are compared
// whole, so "me.exe" does not match the end of "game.exe". Empty entries count for nothing, which
// is why an empty name is not found even in ";;".
TEST(RegList, ProgramListHas) {
    const struct {
        const char* list;
        const char* programFile;
        bool has;
    } cases[] = {
        {"game.exe", "game.exe", true},
        {"game.exe;viewer.exe", "VIEWER.EXE", true},
        {" game.exe ; viewer.exe ", "game.exe", true},
        {"game.exe;;\tviewer.exe\t;", "viewer.exe", true},
        {"game.exe;viewer.exe", "game", false},
        {"game.exe;viewer.exe", "me.exe", false},
        {"agame.exe", "game.exe", false},
        {"", "game.exe", false},
        {";;", "", false},
        {"game.exe", "", false},
        {"\x83\x5C.exe;b.exe", "\x83\x5C.EXE", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgramListHas(c.list, c.programFile), c.has) << c.list << " / " << c.programFile;
    }
}

// The limit counts bytes, and a name that does not fit is dropped whole together with the ';'
// before it. With 13 bytes the third list would be cut after "a.exe;b.exe;c", so the 11 bytes of
// the first two names remain.
TEST(RegList, WholeNamesWithinALimit) {
    const struct {
        const char* list;
        std::size_t maxBytes;
        const char* kept;
    } cases[] = {
        {"a.exe;b.exe", 11, "a.exe;b.exe"},
        {"a.exe;b.exe", 10, "a.exe"},
        {"a.exe;b.exe", 5, "a.exe"},  // the ';' after the cut ends a whole name
        {"a.exe;b.exe", 4, ""},
        {"a.exe;b.exe;c.exe", 13, "a.exe;b.exe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WholeNamesWithin(c.list, c.maxBytes), c.kept) << c.list << " " << c.maxBytes;
    }
}

// The store sorts by exact bytes, so spellings that differ in case need not be neighbours:
// "calc.exe" and the "notepad" names lie between "WORD.EXE" and "word.exe". One search at the
// place of the given spelling would therefore miss some registrations. The longer names around
// "notepad.exe" make sure that a mere common beginning is not taken for a match.
TEST(RegList, FindAppForProgramDisregardsCase) {
    const std::initializer_list<std::string> names = {
        "Editor",          "NOTEPAD.EXE - x", "Notepad.exe", "notepad.ex", "notepad.exe2",
        "notepad.exe - y", "paint",           "WORD.EXE",    "word.exe",   "\x82\x61.exe",
        "calc.exe",        "notepad.exe x",   "notepad"};
    auto store = StoreWithNames(names);
    const struct {
        const char* programFile;
        const char* found;  // nullptr: none
    } cases[] = {
        {"notepad.exe", "Notepad.exe"},
        {"NOTEPAD.EXE", "Notepad.exe"},
        {"nOTEPAD.eXE", "Notepad.exe"},
        {"word.exe", "WORD.EXE"},  // of two spellings the first in order
        {"Word.Exe", "WORD.EXE"},
        {"CALC.EXE", "calc.exe"},
        {"\x82\x61.EXE", "\x82\x61.exe"},
        {"\x82\x41.exe", nullptr},  // the trail byte's case is not folded
        {"paint.exe", nullptr},
        {"notepad", nullptr},  // no program file name: a caption registration is not found
        {"editor", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        int index = -1;
        const bool found = store->FindAppForProgram(c.programFile, index);
        ASSERT_EQ(found, c.found != nullptr) << c.programFile;
        if (found) {
            EXPECT_EQ(store->GetAt(index)->GetName(), c.found) << c.programFile;
        }
    }
    CRegList empty;
    int index = -1;
    EXPECT_FALSE(empty.FindAppForProgram("notepad.exe", index));
}

// The registration changes its index from 0 to 1 but stays the same object, so a pointer from
// before the rename still leads to it and its lists, while an index does not.
TEST(RegList, RenameMovesTheRegistrationWithItsLists) {
    auto store = StoreWithNames({"AB", "CD"});
    CRegData* moved = store->GetAt(0);
    moved->GetItemList(kRightButton).AppendItem(std::make_unique<CMenuData>(1, "r"));
    moved->GetItemList(kMiddleButton).AppendItem(std::make_unique<CMenuData>(2, "m"));
    store->RenameApp(0, "ZZ");
    EXPECT_EQ(Names(*store), (std::vector<std::string>{"CD", "ZZ"}));
    EXPECT_EQ(store->GetAt(1), moved);
    EXPECT_EQ(moved->GetItemList(kRightButton).GetAt(0)->GetID(), 1);
    EXPECT_EQ(moved->GetItemList(kMiddleButton).GetAt(0)->GetID(), 2);
}

// The steps build on one another: each starts with the flag the one before left behind. That is
// why the store is written again before a change whose effect on the flag is tested.
TEST(RegList, ModifiedFlags) {
    auto store = ReadStore(EditorBytes());
    EXPECT_FALSE(store->IsModified()) << "a loaded store";

    EXPECT_FALSE(store->RemoveApp("Nobody"));
    EXPECT_FALSE(store->IsModified()) << "removing an unknown name";

    // The change is made in an item list, yet the store's own flag must show it, so the list's
    // modification has to reach the store.
    store->GetAt(0)->GetItemList(kMiddleButton).MoveItem(0, 0);
    EXPECT_TRUE(store->IsModified()) << "a move onto the same place";

    WriteStore(*store);
    EXPECT_FALSE(store->IsModified()) << "after a save";

    store->InsertApp(std::make_unique<CRegData>("New"));
    EXPECT_TRUE(store->IsModified());
    WriteStore(*store);
    EXPECT_TRUE(store->RemoveApp("New"));
    EXPECT_TRUE(store->IsModified());
}

TEST(RegList, ReadingPutsAHandEditedFileInOrderAndMergesRepeatedNames) {
    // Written by hand, as this program never would: 'B', 'A', 'B', 'B', out of order.
    auto edited = StoreWithNames({"1", "2", "3", "4"});
    // The ids tell where each item came from: registration i gets i + 1 on the right and i + 11 in
    // the middle. The three that become 'B' are 0, 2 and 3, hence 1, 3, 4 and 11, 13, 14 after the
    // merge, in file order.
    for (int i = 0; i < 4; ++i) {
        CRegData& reg = *edited->GetAt(i);
        reg.GetItemList(kRightButton).AppendItem(std::make_unique<CMenuData>(i + 1, "r"));
        reg.GetItemList(kMiddleButton).AppendItem(std::make_unique<CMenuData>(i + 11, "m"));
    }
    const std::optional<Bytes> bytes = WithNamesRewritten(WriteStore(*edited), "1234", "BABB");
    ASSERT_TRUE(bytes.has_value());
    auto store = ReadStore(*bytes);
    ASSERT_EQ(Names(*store), (std::vector<std::string>{"A", "B"}));
    const auto ids = [](const CItemArray& list) {
        std::vector<int> out;
        for (int i = 0; i < list.GetSize(); ++i) out.push_back(list.GetAt(i)->GetID());
        return out;
    };
    EXPECT_THAT(ids(store->GetAt(1)->GetItemList(kRightButton)), ElementsAre(1, 3, 4));
    EXPECT_THAT(ids(store->GetAt(1)->GetItemList(kMiddleButton)), ElementsAre(11, 13, 14));
    // Sorting and merging while reading do not count as a change by the user.
    EXPECT_FALSE(store->IsModified());
    int index = -1;
    EXPECT_TRUE(store->FindApp("B", index));
    EXPECT_TRUE(store->RemoveApp("B"));
    EXPECT_FALSE(store->FindApp("B", index)) << "no second 'B' left behind";
}

TEST(RegList, DeletingTheStoreDeletesEveryObjectOnceInOrder) {
    // A local class cannot use its function's automatic variables, so the record is static. It
    // outlives the test and has to be cleared for a repeated run in the same process.
    static std::vector<int> deleted;
    struct Tracked : CMenuData {
        explicit Tracked(std::uint16_t id) : CMenuData(id, "") {}
        // GetID still works here because the CMenuData part is destroyed after this body has run.
        ~Tracked() override { deleted.push_back(GetID()); }
    };
    deleted.clear();
    {
        // The inner block ends the store's life before the record is compared. The ids expect the
        // registrations in store order, and within each the right list before the middle one.
        auto store = StoreWithNames({"A", "B"});
        for (int r = 0; r < 2; ++r) {
            const auto base = static_cast<std::uint16_t>(r * 10);
            store->GetAt(r)
                ->GetItemList(kRightButton)
                .AppendItem(std::make_unique<Tracked>(base + 1));
            store->GetAt(r)
                ->GetItemList(kRightButton)
                .AppendItem(std::make_unique<Tracked>(base + 2));
            store->GetAt(r)
                ->GetItemList(kMiddleButton)
                .AppendItem(std::make_unique<Tracked>(base + 3));
        }
    }
    EXPECT_THAT(deleted, ElementsAre(1, 2, 3, 11, 12, 13));
}

}  // namespace
}  // namespace qm::test
