// The register buttons of the registration dialog: the name resolved against the store, the
// item entered into the pressed button's list, the main window kept in step.
#include <gtest/gtest.h>

#include "res/string_table.h"
#include "tests/support/registration_harness.h"

namespace qm::test {
namespace {

// Two double-byte characters, four bytes, which is why the tests select 0 to 4 to take the whole
// title.
const std::string kOpen = "\x8A\x4A\x82\xAD";  // 開く
// The row a separator shows, and also the title its item holds: Now() compares the two.
const std::string kSeparatorRow(29, '-');

// A snapshot of the store's names and the main window's controls, so that one comparison can show
// that a click changed nothing.
struct Shown {
    std::vector<std::string> names;  // the store's, in its order
    std::vector<std::string> entries;
    std::string selected;
    std::vector<std::string> middle;
    std::vector<std::string> right;
    bool operator==(const Shown&) const = default;
};

// Lets the test library print both snapshots when a comparison fails. It has to be in the
// namespace of Shown to be found.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    auto list = [&out](const std::vector<std::string>& v) {
        out << "[";
        for (const std::string& e : v) out << "'" << e << "' ";
        out << "]";
    };
    list(s.names);
    list(s.entries);
    out << " '" << s.selected << "' ";
    list(s.middle);
    list(s.right);
    return out;
}

class MenuRegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<CRegList>();
        store->InsertApp(
            MakeReg("Editor", {{101, "Open"}, {0, ""}, {102, "Save"}}, {{201, "Cut"}}));
        store->InsertApp(MakeReg("Paint", {}, {{301, "Fill"}}));
        h = std::make_unique<RegistrationHarness>(*store);
        h->Open();
    }

    // What the user has in the dialog: the application edit's text with its split point, the
    // title edit's text with its selection, and the caught command.
    void Fill(const std::string& app, std::int16_t split, const std::string& title,
              std::int16_t from, std::int16_t to, std::uint16_t id) {
        h->Type(QM_REG_APP_EDIT, app, 0, split);
        h->Type(QM_REG_TITLE_EDIT, title, from, to);
        h->reg.SetCommandID(id);
    }
    Shown Now() {
        Shown s;
        const CRegList& regs = h->app.Store();
        for (int i = 0; i < regs.GetSize(); ++i) s.names.push_back(regs.GetAt(i)->GetName());
        s.entries = h->Combo().Entries();
        s.selected = h->system.GetCaption(h->Control(QM_MAIN_APP_COMBO));
        s.middle = h->Rows(QM_MAIN_MIDDLE_LIST);
        s.right = h->Rows(QM_MAIN_RIGHT_LIST);
        // The lists show the registration the main window points at, item for item.
        if (const CRegData* reg = h->Dlg().Lists().CurrentReg()) {
            EXPECT_EQ(reg->GetName(), s.selected);
            for (const auto& [list, rows] : {std::pair{&reg->GetItemList(kMiddleButton), s.middle},
                                             std::pair{&reg->GetItemList(kRightButton), s.right}}) {
                EXPECT_EQ(list->GetSize(), static_cast<int>(rows.size()));
                for (int i = 0; i < list->GetSize() && i < static_cast<int>(rows.size()); ++i) {
                    EXPECT_EQ(*list->GetAt(i)->GetTitle(), rows[static_cast<std::size_t>(i)]);
                }
            }
        } else {
            EXPECT_TRUE(s.middle.empty() && s.right.empty());
        }
        return s;
    }
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const sim::ShownMessageBox& box : h->system.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
    static std::string Text(StringId id) { return std::string(LoadStringCp932(id)); }
    const CRegData* Reg(const std::string& name) {
        int index = 0;
        return h->app.Store().FindApp(name, index) ? h->app.Store().GetAt(index) : nullptr;
    }

    std::unique_ptr<CRegList> store = std::make_unique<CRegList>();
    std::unique_ptr<RegistrationHarness> h;
};

TEST_F(MenuRegisterTest, NothingToRegisterIsRefusedWithABeep) {
    struct Case {
        const char* what;
        std::int16_t split;
        const char* title;
        std::int16_t from, to;
        StringId message;
    } cases[] = {
        {"no application name", 0, "Open", 0, 4, kIdsNoAppSelected},
        {"an empty title", 6, "", 0, 0, kIdsNoDataSelected},
    };
    const Shown before = Now();
    for (const Case& c : cases) {
        Fill("Editor - x", c.split, c.title, c.from, c.to, 101);
        const std::size_t boxes = h->system.MessageBoxes().size();
        const std::size_t beeps = h->system.Beeps().size();
        h->ClickItem(QM_REG_REGISTER_MIDDLE);
        ASSERT_EQ(h->system.MessageBoxes().size(), boxes + 1) << c.what;
        EXPECT_EQ(h->system.MessageBoxes().back().text, Text(c.message)) << c.what;
        EXPECT_EQ(h->system.MessageBoxes().back().style, kMbOk | kMbIconExclamation);
        EXPECT_EQ(h->system.MessageBoxes().back().owner, h->dialog);
        EXPECT_EQ(h->system.Beeps().size(), beeps + 1) << c.what;
        EXPECT_EQ(Now(), before) << c.what;
    }
}

TEST_F(MenuRegisterTest, ANewApplicationIsAddedSelectedAndGetsTheItem) {
    Fill("Notes - x", 6, kOpen, 0, 4, 0x123);
    h->ClickItem(QM_REG_REGISTER_RIGHT);
    EXPECT_TRUE(h->system.MessageBoxes().empty());
    EXPECT_EQ(
        Now(),
        (Shown{
            {"Editor", "Notes ", "Paint"}, {"Editor", "Notes ", "Paint"}, "Notes ", {}, {kOpen}}));
    EXPECT_EQ(Reg("Notes ")->GetItemList(kRightButton).GetAt(0)->GetID(), 0x123);
    EXPECT_TRUE(h->app.Store().IsModified());
    // The dialog stays as it was, ready for the other button.
    EXPECT_EQ(h->Text(QM_REG_APP_EDIT), "Notes - x");
    EXPECT_EQ(h->Selected(QM_REG_TITLE_EDIT), kOpen);
    h->ClickItem(QM_REG_REGISTER_MIDDLE);
    EXPECT_EQ(Now().middle, std::vector<std::string>{kOpen});
    EXPECT_EQ(Now().right, std::vector<std::string>{kOpen});
}

TEST_F(MenuRegisterTest, ANameThatExtendsOrShortensARegisteredOneRenamesItAfterAsking) {
    struct Case {
        std::string name;
        int answer;
        std::vector<std::string> names;
    } cases[] = {
        {"Editor - A", kIdCancel, {"Editor", "Paint"}},
        {"Editor - A", kIdOk, {"Editor - A", "Paint"}},
        {"Edit", kIdOk, {"Edit", "Paint"}},
    };
    for (const Case& c : cases) {
        SetUp();
        const CRegData* editor = Reg("Editor");
        Fill(c.name + ".TXT", static_cast<std::int16_t>(c.name.size()), "Find", 0, 4, 401);
        h->system.AnswerNextMessageBox(c.answer);
        h->ClickItem(QM_REG_REGISTER_MIDDLE);
        ASSERT_EQ(Boxes(), std::vector<std::string>{Text(kIdsReplaceApp)}) << c.name;
        EXPECT_EQ(h->system.MessageBoxes()[0].style, kMbOkCancel | kMbIconQuestion);
        EXPECT_EQ(h->system.Beeps().size(), 1u);
        const Shown now = Now();
        EXPECT_EQ(now.names, c.names) << c.name;
        EXPECT_EQ(now.entries, c.names) << c.name;
        if (c.answer != kIdOk) {
            EXPECT_EQ(now.selected, "Editor") << c.name << ": the first, as at the start";
            continue;
        }
        // The same registration under its new name, with its lists and the new item.
        EXPECT_EQ(Reg(c.name), editor) << c.name;
        EXPECT_EQ(now.selected, c.name);
        EXPECT_EQ(now.middle, (std::vector<std::string>{"Open", kSeparatorRow, "Save", "Find"}));
        EXPECT_EQ(now.right, std::vector<std::string>{"Cut"});
    }
}

TEST_F(MenuRegisterTest, ARegisteredNameIsTakenWithoutAQuestion) {
    Fill("Editor - x", 6, "Find", 0, 4, 401);
    h->ClickItem(QM_REG_REGISTER_RIGHT);
    EXPECT_TRUE(h->system.MessageBoxes().empty());
    // No application was chosen beforehand, so registering is also what selects "Editor" and fills
    // both lists.
    EXPECT_EQ(Now(), (Shown{{"Editor", "Paint"},
                            {"Editor", "Paint"},
                            "Editor",
                            {"Open", kSeparatorRow, "Save"},
                            {"Cut", "Find"}}));
}

TEST_F(MenuRegisterTest, TheSameCommandInTheSameListIsReplacedInPlaceAfterAsking) {
    ASSERT_TRUE(h->ChooseApp("Editor"));
    // Both rounds work on the same store, so the refusal has to come first: it must leave "Save"
    // in place for the second round to replace.
    for (const int answer : {kIdCancel, kIdOk}) {
        // 102 is the command of "Save", the third row, and "Keep" has to end up in that same row.
        Fill("Editor", 6, "Keep", 0, 4, 102);
        h->system.AnswerNextMessageBox(answer);
        h->ClickItem(QM_REG_REGISTER_MIDDLE);
        EXPECT_EQ(Boxes().back(), Text(kIdsReplaceItem));
        const std::vector<std::string> middle =
            answer == kIdOk ? std::vector<std::string>{"Open", kSeparatorRow, "Keep"}
                            : std::vector<std::string>{"Open", kSeparatorRow, "Save"};
        EXPECT_EQ(Now().middle, middle);
    }
    EXPECT_EQ(h->system.Beeps().size(), 2u);
    // Only the pressed button's list counts: the right list takes a copy without a question.
    h->ClickItem(QM_REG_REGISTER_RIGHT);
    // Still the two questions from the loop. The right list holds command 201, so 102 is new
    // there.
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Now().right, (std::vector<std::string>{"Cut", "Keep"}));
}

TEST_F(MenuRegisterTest, ACommandIdentifierNeverMatchesASeparator) {
    ASSERT_TRUE(h->ChooseApp("Editor"));
    // The separator in this list was made from a command of 0 as well. The new item must be
    // appended after "Save", with the separator left alone and no question asked.
    Fill("Editor", 6, "Zero", 0, 4, 0);
    h->ClickItem(QM_REG_REGISTER_MIDDLE);
    EXPECT_TRUE(h->system.MessageBoxes().empty());
    EXPECT_EQ(Now().middle, (std::vector<std::string>{"Open", kSeparatorRow, "Save", "Zero"}));
}

TEST_F(MenuRegisterTest, AControlOutOfRoomLeavesStoreAndWindowInStep) {
    struct Case {
        const char* what;
        std::string app;
        std::int16_t split;
    } cases[] = {
        {"a new application, the combobox full", "Zoo", 3},
        {"a new item, its list full", "Paint", 5},
    };
    for (const Case& c : cases) {
        store = std::make_unique<CRegList>();
        store->InsertApp(MakeReg("Editor", {}, {}));
        store->InsertApp(MakeReg("Paint", {{1, "One"}, {3, "Three"}}, {}));
        h = std::make_unique<RegistrationHarness>(*store, 2);
        h->Open();
        ASSERT_TRUE(h->ChooseApp("Paint"));
        const Shown before = Now();
        Fill(c.app, c.split, "Two", 0, 3, 2);
        h->ClickItem(QM_REG_REGISTER_MIDDLE);
        h->ClickItem(QM_REG_REGISTER_MIDDLE);  // still full
        ASSERT_EQ(Boxes(), (std::vector<std::string>(2, Text(kIdsMemoryError)))) << c.what;
        EXPECT_TRUE(h->system.Beeps().empty()) << c.what;
        const Shown now = Now();
        EXPECT_EQ(now.names, before.names) << c.what;
        EXPECT_EQ(now.entries, before.entries) << c.what;
        EXPECT_EQ(Reg("Paint")->GetItemList(kMiddleButton).GetSize(), 2) << c.what;
    }
}

TEST_F(MenuRegisterTest, AStoreTheDataFileCouldNotHoldTakesNothingMore) {
    CItemArray& bars = store->GetAt(1)->GetItemList(kMiddleButton);
    bars.InsertSeparator(0);
    const int room = kMaxFileIndexes - store->CountIndexes();
    for (int i = 0; i < room; ++i) bars.InsertSeparator(bars.GetSize());
    ASSERT_EQ(store->CountIndexes(), kMaxFileIndexes);
    h = std::make_unique<RegistrationHarness>(*store);
    h->Open();
    ASSERT_TRUE(h->ChooseApp("Editor"));
    const Shown before = Now();
    struct Case {
        std::string app;
        std::int16_t split;
        std::uint16_t id;
        bool taken;
    } cases[] = {
        {"Zoo", 3, 7, false},          // a new registration
        {"Editor", 6, 7, false},       // a new item
        {"Editor - A", 10, 7, false},  // a new item for a renamed one: no question asked
        {"Editor", 6, 101, true},      // a replacement adds nothing
    };
    for (const Case& c : cases) {
        const std::size_t boxes = Boxes().size();
        Fill(c.app, c.split, "New", 0, 3, c.id);
        h->system.AnswerNextMessageBox(kIdOk);
        h->ClickItem(QM_REG_REGISTER_MIDDLE);
        ASSERT_EQ(Boxes().size(), boxes + 1) << c.app << c.id;
        EXPECT_EQ(Boxes().back(), Text(c.taken ? kIdsReplaceItem : kIdsMemoryError)) << c.app;
        EXPECT_EQ(Now().names, before.names);
    }
    EXPECT_EQ(Now().middle, (std::vector<std::string>{"New", kSeparatorRow, "Save"}));
    EXPECT_EQ(h->app.Store().CountIndexes(), kMaxFileIndexes);
}

}  // namespace
}  // namespace qm::test
