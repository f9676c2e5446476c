/*
 * Checks how a typed application name is matched with the registrations already stored, and what
 * applying the answer does to the store. ResolveAppName gives a kind and, for a match, an index;
 * ApplyResolution takes that answer with the same name and returns the registration to go on with.
 * Addresses are compared as well as names, because a rename or a repeated name must keep the
 * existing object with its items.
 */
#include "ui/register_resolution.h"

#include <gtest/gtest.h>

#include "tests/store/sample_stores.h"

namespace qm::test {
namespace {

using Kind = AppResolution::Kind;

// Two captions belong together when either begins with the other: "Edit" against "Editor" is a
// rename, while "Editos" differs in its last letter and is new. Program file names match only as a
// whole, without regard to case.
TEST(RegisterResolution, NameAgainstTheStore) {
    struct Case {
        std::initializer_list<std::string> names;
        std::string name;
        Kind kind;
        std::string oldName;
    } cases[] = {
        {{}, "Editor ", Kind::kNew, ""},
        {{"Calc", "Paint"}, "Editor", Kind::kNew, ""},
        {{"Editor"}, "Editor", Kind::kSame, "Editor"},
        {{"Editor"}, "Editor - A", Kind::kRename, "Editor"},
        {{"Editor - A"}, "Editor", Kind::kRename, "Editor - A"},
        {{"Ed", "Editor X"}, "Editor", Kind::kRename, "Ed"},  // the shorter name is asked first
        {{"Editor"}, "Edit", Kind::kRename, "Editor"},
        {{"Editor"}, "Editos", Kind::kNew, ""},
        {{"\x83\x81\x83\x82"}, "\x83\x81\x83\x82\x92\xA0", Kind::kRename, "\x83\x81\x83\x82"},
        {{"notepad.exe"}, "notepad.exe", Kind::kSame, "notepad.exe"},
        {{"Notepad", "notepad.exe"}, "NOTEPAD.EXE", Kind::kSame, "notepad.exe"},
        {{"Notepad"}, "Notepad.exe", Kind::kNew, ""},          // no rename of the caption
        {{"notepad.exe"}, "notepad.exe - a", Kind::kNew, ""},  // a caption renames no program
        {{"notepad.exe"}, "notepad.ex", Kind::kNew, ""},
        {{"notepad.exe", "notepad x"}, "notepad", Kind::kRename, "notepad x"},
    };
    for (const Case& c : cases) {
        auto store = StoreWithNames(c.names);
        const AppResolution r = ResolveAppName(*store, c.name);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        if (c.kind == Kind::kRename) {
            EXPECT_EQ(r.oldName, c.oldName) << c.name;
        }
        // A new name has no stored registration to look up, so the index is followed for the other
        // kinds only.
        if (c.kind != Kind::kNew) {
            EXPECT_EQ(store->GetAt(r.index)->GetName(), c.oldName) << c.name;
        }
    }
}

TEST(RegisterResolution, NewRegistrationIsInsertedInOrder) {
    auto store = StoreWithNames({"Calc", "Paint"});
    CRegData& reg = ApplyResolution(*store, ResolveAppName(*store, "Editor "), "Editor ");
    EXPECT_EQ(Names(*store), (std::vector<std::string>{"Calc", "Editor ", "Paint"}));
    EXPECT_EQ(&reg, store->GetAt(1));
    EXPECT_EQ(reg.GetItemList(kRightButton).GetSize(), 0);
    EXPECT_EQ(reg.GetItemList(kMiddleButton).GetSize(), 0);
    EXPECT_TRUE(store->IsModified());
}

TEST(RegisterResolution, RenameKeepsTheItemsAndTheOrder) {
    auto store = EditorStore();
    // A neighbour that sorts directly after the renamed one shows whether the order survives.
    store->InsertApp(std::make_unique<CRegData>("Editos"));
    CRegData* editor = store->GetAt(0);
    CRegData& reg = ApplyResolution(*store, ResolveAppName(*store, "Editor - A"), "Editor - A");
    EXPECT_EQ(&reg, editor);
    EXPECT_EQ(Names(*store), (std::vector<std::string>{"Editor - A", "Editos"}));
    EXPECT_EQ(reg.GetItemList(kRightButton).GetSize(), 1);
    EXPECT_EQ(reg.GetItemList(kMiddleButton).GetSize(), 1);

    // "Edi" begins both stored names; the first in order, "Editor - A", is the one renamed.
    ApplyResolution(*store, ResolveAppName(*store, "Edi"), "Edi");
    EXPECT_EQ(Names(*store), (std::vector<std::string>{"Edi", "Editos"}));
    EXPECT_EQ(store->GetAt(0), editor);
}

TEST(RegisterResolution, SameNameChangesNothing) {
    auto store = EditorStore();
    CRegData* editor = store->GetAt(0);
    CRegData& reg = ApplyResolution(*store, ResolveAppName(*store, "Editor"), "Editor");
    EXPECT_EQ(&reg, editor);
    EXPECT_EQ(Names(*store), (std::vector<std::string>{"Editor"}));
    EXPECT_EQ(reg.GetItemList(kRightButton).GetSize(), 1);
}

}  // namespace
}  // namespace qm::test
