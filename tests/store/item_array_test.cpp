#include <gtest/gtest.h>

#include "tests/store/sample_stores.h"

namespace qm::test {
namespace {

// A separator can't be shown by its id, since that is 0 and a command may have id 0 too; -1 lies
// outside the range of command ids.
std::vector<int> Ids(const CItemArray& items) {
    std::vector<int> ids;
    for (int i = 0; i < items.GetSize(); ++i) {
        ids.push_back(items.GetAt(i)->IsKindOf(CSeparateBar::kClass) ? -1
                                                                     : items.GetAt(i)->GetID());
    }
    return ids;
}

// The reverse of Ids: a negative number adds a separator at the end, any other a command with that
// id and the title "t".
std::unique_ptr<CItemArray> ListOf(std::initializer_list<int> ids) {
    auto items = std::make_unique<CItemArray>();
    for (int id : ids) {
        if (id < 0) {
            items->InsertSeparator(items->GetSize());
        } else {
            items->AppendItem(std::make_unique<CMenuData>(static_cast<std::uint16_t>(id), "t"));
        }
    }
    return items;
}

TEST(ItemArray, FindCommandSkipsSeparatorsAndTakesTheFirstMatch) {
    // The separator's id is 0 as well, but the search passes over it and finds the command at
    // index 1.
    EXPECT_EQ(ListOf({-1, 0})->FindCommand(0), 1);
    EXPECT_EQ(ListOf({-1})->FindCommand(0), -1);
    EXPECT_EQ(ListOf({3, 5, 5})->FindCommand(5), 1);
    EXPECT_EQ(ListOf({})->FindCommand(5), -1);
}

TEST(ItemArray, EditingOperations) {
    // The target of MoveItem is the index the item has afterwards. Moving 0 to 2 takes out 1,
    // leaving 2, 3, 4, and puts it back at index 2, which gives 2, 3, 1, 4.
    struct Case {
        const char* what;
        void (*edit)(CItemArray&);
        std::vector<int> expected;
    } cases[] = {
        {"move down", [](CItemArray& l) { l.MoveItem(0, 2); }, {2, 3, 1, 4}},
        {"move up", [](CItemArray& l) { l.MoveItem(3, 0); }, {4, 1, 2, 3}},
        {"move in place", [](CItemArray& l) { l.MoveItem(2, 2); }, {1, 2, 3, 4}},
        {"separator ahead", [](CItemArray& l) { l.InsertSeparator(1); }, {1, -1, 2, 3, 4}},
        {"delete", [](CItemArray& l) { l.DeleteItem(1); }, {1, 3, 4}},
        {"replace",
         [](CItemArray& l) { l.ReplaceItem(2, std::make_unique<CMenuData>(9, "n")); },
         {1, 2, 9, 4}},
        {"append",
         [](CItemArray& l) { l.AppendItem(std::make_unique<CSeparateBar>()); },
         {1, 2, 3, 4, -1}},
        {"remove all", [](CItemArray& l) { l.RemoveAllItems(); }, {}},
    };
    for (const Case& c : cases) {
        auto list = ListOf({1, 2, 3, 4});
        c.edit(*list);
        EXPECT_EQ(Ids(*list), c.expected) << c.what;
        EXPECT_TRUE(list->IsModified()) << c.what;
    }
    // A new list is unmodified, and clearing it marks it as changed even though there was nothing
    // to remove.
    CItemArray empty;
    EXPECT_FALSE(empty.IsModified());
    empty.RemoveAllItems();
    EXPECT_TRUE(empty.IsModified()) << "clearing an empty list";
}

TEST(ItemArray, SeparatorsShareOneTitleAndHaveNoId) {
    CSeparateBar a;
    CSeparateBar b;
    EXPECT_EQ(*a.GetTitle(), std::string(29, '-'));
    // Compares the pointers, not the text: both separators refer to the same string object.
    EXPECT_EQ(a.GetTitle(), b.GetTitle());
    EXPECT_EQ(a.GetID(), 0);
    EXPECT_TRUE(a.IsKindOf(CItemData::kClass));
    EXPECT_FALSE(a.IsKindOf(CMenuData::kClass));
    EXPECT_EQ(CItemData().GetTitle(), nullptr);
}

TEST(RegData, GetItemListPicksRightOnlyForCode12) {
    CRegData reg("x");
    EXPECT_EQ(&reg.GetItemList(12), &reg.GetItemList(kRightButton));
    EXPECT_EQ(&reg.GetItemList(11), &reg.GetItemList(kMiddleButton));
    EXPECT_EQ(&reg.GetItemList(13), &reg.GetItemList(kMiddleButton));
}

}  // namespace
}  // namespace qm::test
