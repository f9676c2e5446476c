// Key chords caught in capture mode: which key events are chords, and a chord pressed in an
// application becoming a key item through the registration dialog.
#include "ui/chord_capture.h"

#include <gtest/gtest.h>

#include "platform/edit_messages.h"
#include "res/string_table.h"
#include "tests/support/dialog_script.h"
#include "tests/support/registration_harness.h"
#include "ui/capture_watchers.h"
#include "ui/control_ids.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;

// Virtual-key codes. A letter needs no constant of its own, since its virtual-key code is that of
// its capital: 'S' is both.
constexpr std::uint16_t kF4 = 0x73;
constexpr std::uint16_t kF5 = 0x74;

constexpr KeyStroke Down(std::uint16_t key) { return {.key = key}; }
constexpr KeyStroke Up(std::uint16_t key) { return {.key = key, .up = true}; }

// A key's press and release with the modifiers pressed before it and let go after it.
std::vector<KeyStroke> Pressed(std::initializer_list<std::uint16_t> modifiers, std::uint16_t key) {
    // Gives two strokes for each modifier and two for the key, the modifiers let go in reverse.
    // Ctrl and Shift with 'T' give Ctrl down, Shift down, T down, T up, Shift up, Ctrl up, and the
    // verdict lists below follow that order.
    std::vector<KeyStroke> strokes;
    for (const std::uint16_t m : modifiers) strokes.push_back(Down(m));
    strokes.push_back(Down(key));
    strokes.push_back(Up(key));
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) strokes.push_back(Up(*m));
    return strokes;
}

// verdicts has one entry for each stroke. chords has one just for a stroke that completed a chord,
// so the two do not line up by index.
struct Outcome {
    std::vector<KeyVerdict> verdicts;
    std::vector<KeyChord> chords;
};

// Each call starts with a new ChordCapture, so no key stays held from one case to the next. All
// strokes of a call meet the same foreground.
Outcome Feed(const std::vector<KeyStroke>& strokes, ChordCapture::Foreground where = {}) {
    ChordCapture capture;
    Outcome outcome;
    for (const KeyStroke& stroke : strokes) {
        const ChordCapture::Verdict verdict = capture.Take(stroke, where);
        outcome.verdicts.push_back(verdict.action);
        if (verdict.chord) outcome.chords.push_back(*verdict.chord);
    }
    return outcome;
}

constexpr KeyVerdict kPass = KeyVerdict::kPass;
constexpr KeyVerdict kSwallow = KeyVerdict::kSwallow;
// Swallowing the key alone would leave the system with a bare press and release of Alt or Win,
// which opens a menu or Start. This verdict asks for that to be masked as well; in the cases below
// it comes on the key's press, and the release is a plain kSwallow.
constexpr KeyVerdict kMasked = KeyVerdict::kSwallowMasked;

TEST(ChordCapture, CatchesChordsAndLeavesTyping) {
    // On a layout with AltGr the system reports that key as a left Ctrl followed by the right Alt.
    // The flag marks that Ctrl: without it, AltGr+E would look like Ctrl+Alt+E and the character
    // could not be typed.
    const KeyStroke altGrControl{.key = kVkLeftControl, .altGrControl = true};
    const KeyStroke altGrControlUp{.key = kVkLeftControl, .up = true, .altGrControl = true};
    // Ctrl+S, traced: Ctrl down passes, as a modifier alone is no chord yet; S down is swallowed
    // and gives the chord; S up is swallowed because its press was; Ctrl up passes like its press.
    // In the repeat case the second and third S down are swallowed too, but chords still holds one
    // entry.
    struct Case {
        const char* what;
        std::vector<KeyStroke> strokes;
        std::vector<KeyVerdict> verdicts;
        std::vector<KeyChord> chords;
    } cases[] = {
        {"Ctrl+S",
         Pressed({kVkLeftControl}, 'S'),
         {kPass, kSwallow, kSwallow, kPass},
         {{kChordCtrl, 'S'}}},
        {"Ctrl+Shift+T with the right Shift",
         Pressed({kVkRightControl, kVkRightShift}, 'T'),
         {kPass, kPass, kSwallow, kSwallow, kPass, kPass},
         {{kChordCtrl | kChordShift, 'T'}}},
        {"Alt+F4, masked so that Alt alone opens no menu",
         Pressed({kVkLeftMenu}, kF4),
         {kPass, kMasked, kSwallow, kPass},
         {{kChordAlt, kF4}}},
        {"F5 alone", Pressed({}, kF5), {kSwallow, kSwallow}, {{0, kF5}}},
        {"Win+E, masked so that Start stays shut",
         Pressed({kVkLeftWin}, 'E'),
         {kPass, kMasked, kSwallow, kPass},
         {{kChordWin, 'E'}}},
        {"a plain letter", Pressed({}, 'T'), {kPass, kPass}, {}},
        {"Alt+Space, which opens the window's own menu",
         Pressed({kVkLeftMenu}, kVkSpaceKey),
         {kPass, kPass, kPass, kPass},
         {}},
        {"a letter with Shift", Pressed({kVkLeftShift}, 'T'), {kPass, kPass, kPass, kPass}, {}},
        {"a character with AltGr",
         {altGrControl, Down(kVkRightMenu), Down('E'), Up('E'), altGrControlUp, Up(kVkRightMenu)},
         {kPass, kPass, kPass, kPass, kPass, kPass},
         {}},
        {"the right Alt of a layout without AltGr is Alt",
         Pressed({kVkRightMenu}, kF4),
         {kPass, kMasked, kSwallow, kPass},
         {{kChordAlt, kF4}}},
        {"a held chord repeats without a second catch",
         {Down(kVkLeftControl), Down('S'), Down('S'), Down('S'), Up('S'), Up(kVkLeftControl)},
         {kPass, kSwallow, kSwallow, kSwallow, kSwallow, kPass},
         {{kChordCtrl, 'S'}}},
        {"what the program sends itself",
         {{.key = kVkLeftControl, .injected = true}, {.key = 'S', .injected = true}},
         {kPass, kPass},
         {}},
        {"the key's release, after Ctrl went first, is caught with it",
         {Down(kVkLeftControl), Down('S'), Up(kVkLeftControl), Up('S')},
         {kPass, kSwallow, kPass, kSwallow},
         {{kChordCtrl, 'S'}}},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Feed(c.strokes);
        EXPECT_EQ(outcome.verdicts, c.verdicts) << c.what;
        EXPECT_EQ(outcome.chords, c.chords) << c.what;
    }
}

TEST(ChordCapture, AltWithALetterOpensAMenuBarsMenuAndIsAChordWithoutOne) {
    const Outcome withBar = Feed(Pressed({kVkLeftMenu}, 'E'), {.menuBar = true});
    EXPECT_EQ(withBar.verdicts, (std::vector<KeyVerdict>{kPass, kPass, kPass, kPass}));
    EXPECT_TRUE(withBar.chords.empty());
    const Outcome without = Feed(Pressed({kVkLeftMenu}, 'E'));
    EXPECT_EQ(without.chords, (std::vector<KeyChord>{{kChordAlt, 'E'}}));
    const Outcome altF4 = Feed(Pressed({kVkLeftMenu}, kF4), {.menuBar = true});
    EXPECT_EQ(altF4.chords, (std::vector<KeyChord>{{kChordAlt, kF4}})) << "no mnemonic";
    // Alt together with Ctrl does not count as a mnemonic, so Ctrl+Alt+E stays a chord in spite of
    // the menu bar.
    const Outcome ctrlAltE = Feed(Pressed({kVkLeftControl, kVkLeftMenu}, 'E'), {.menuBar = true});
    EXPECT_EQ(ctrlAltE.chords, (std::vector<KeyChord>{{kChordCtrl | kChordAlt, 'E'}}));
}

TEST(ChordCapture, TheProgramsOwnWindowsKeepTheirKeys) {
    const Outcome outcome = Feed(Pressed({kVkLeftControl}, 'C'), {.inProgram = true});
    EXPECT_EQ(outcome.verdicts, (std::vector<KeyVerdict>{kPass, kPass, kPass, kPass}));
    EXPECT_TRUE(outcome.chords.empty());
}

TEST(ChordCapture, AChordCaughtBeforeTheDialogCameForwardIsLetGoThere) {
    // Feed does not serve here: it gives every stroke the same foreground, and this case changes
    // it between the press and the release of S.
    ChordCapture capture;
    EXPECT_EQ(capture.Take(Down(kVkLeftControl), {}).action, kPass);
    EXPECT_TRUE(capture.Take(Down('S'), {}).chord);
    // The dialog has the keyboard now: the release of the caught key goes nowhere.
    EXPECT_EQ(capture.Take(Up('S'), {.inProgram = true}).action, kSwallow);
    EXPECT_EQ(capture.Take(Up(kVkLeftControl), {.inProgram = true}).action, kPass);
}

// The registration dialog in capture mode, a chord posted to the main window as the watch
// posts it.
class ChordRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { h.Open(); }
    // Skips the keyboard and ChordCapture: the main window gets the finished chord with the window
    // it was pressed in. The loop then runs until idle, so the dialog's fields are up to date on
    // return.
    void Catch(KeyChord chord) {
        h.system.PostMessage(h.main, kUmChordCaptured, h.editor.TopLevel(), PackChord(chord));
        h.system.RunUntilIdle();
    }
    // Looks the registration up anew on each call, so editor.exe must be registered by then. An
    // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
    const CItemArray& Middle() {
        int index = 0;
        EXPECT_TRUE(h.app.Store().FindApp("editor.exe", index));
        return h.app.Store().GetAt(index)->GetItemList(kMiddleButton);
    }

    std::unique_ptr<CRegList> store = std::make_unique<CRegList>();
    RegistrationHarness h{*store};
};

TEST_F(ChordRegistrationTest, ACaughtChordIsProposedWithItsNameAsTitleAndBecomesAKeyItem) {
    // The application is named by its executable, the title by the chord. The proposed title is
    // selected whole, so that typing replaces it.
    Catch({kChordCtrl | kChordShift, 'T'});
    EXPECT_EQ(h.Text(QM_REG_APP_EDIT), "editor.exe");
    EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "Ctrl+Shift+T");
    EXPECT_EQ(h.Selected(QM_REG_TITLE_EDIT), "Ctrl+Shift+T");
    // The user gives it a title of its own.
    h.Type(QM_REG_TITLE_EDIT, "New tab", 0, 0);
    h.ClickItem(QM_REG_REGISTER_MIDDLE);
    ASSERT_EQ(Middle().GetSize(), 1);
    ASSERT_TRUE(Middle().GetAt(0)->IsKindOf(CKeyData::kClass));
    const auto& key = static_cast<const CKeyData&>(*Middle().GetAt(0));
    // The new title changes only the text: the chord is kept as it was caught, not read back from
    // the title.
    EXPECT_EQ(key.m_chord, (KeyChord{kChordCtrl | kChordShift, 'T'}));
    EXPECT_EQ(key.m_strTitle, "New tab");
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), std::vector<std::string>{"New tab"});

    // A command caught next is a command again.
    h.Choose(h.editor, FakeTargetApp::kTimeDate);
    h.ClickItem(QM_REG_REGISTER_MIDDLE);
    ASSERT_EQ(Middle().GetSize(), 2);
    EXPECT_TRUE(Middle().GetAt(1)->IsKindOf(CMenuData::kClass));
    EXPECT_EQ(Middle().GetAt(1)->GetID(), FakeTargetApp::kTimeDate);
}

TEST_F(ChordRegistrationTest, AForgedChordIsNotTaken) {
    // Shift with a letter is typing to ChordCapture, so it reports no such chord. Both posted
    // values have to be turned away on arrival, which leaves the title empty.
    Catch({kChordShift, 'T'});
    Catch({kChordCtrl, 0xFF});
    EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "") << "no chord the program could send";
}

TEST_F(ChordRegistrationTest, TheSameChordAgainReplacesItsItemWhenTheUserSaysSo) {
    Catch({kChordCtrl, 'S'});
    h.ClickItem(QM_REG_REGISTER_MIDDLE);
    Catch({kChordCtrl, 'S'});
    h.Type(QM_REG_TITLE_EDIT, "Save", 0, 0);
    // The answer is set before the click, because the question comes up while the click is being
    // handled and nothing here runs in between.
    h.system.AnswerNextMessageBox(kIdOk);
    h.ClickItem(QM_REG_REGISTER_MIDDLE);
    ASSERT_EQ(Middle().GetSize(), 1);
    EXPECT_EQ(*Middle().GetAt(0)->GetTitle(), "Save");
    Catch({kChordCtrl | kChordAlt, 'S'});
    h.ClickItem(QM_REG_REGISTER_MIDDLE);
    EXPECT_EQ(Middle().GetSize(), 2) << "another chord is another item";
}

// 項目編集 on a key item: a new title, the same chord.
TEST(ChordItemEdit, AKeyItemsTitleIsEditedAndItStaysItsChord) {
    CRegList store;
    auto reg = std::make_unique<CRegData>("editor.exe");
    reg->GetItemList(kMiddleButton)
        .AppendItem(std::make_unique<CKeyData>(KeyChord{kChordCtrl, 'S'}, "Ctrl+S"));
    store.InsertApp(std::move(reg));
    MainWindowHarness h{store};
    ASSERT_TRUE(h.ChooseApp("editor.exe"));
    h.Click(h.RowPoint(QM_MAIN_MIDDLE_LIST, 0));
    // The steps are only queued here. ClickMainButton opens the dialog, which runs them in order
    // and is closed by the last one, kIdOk, so the result can be read only after that call.
    DialogScriptOn<MainWindowHarness> user{h};
    user.Do([&](Hwnd dialog) {
        const Hwnd title = h.system.FindChild(dialog, QM_REG_TITLE_EDIT);
        h.system.SetCaption(title, "Save");
        h.system.SendMessage(title, kEmSetSel, 0, 0);
        h.system.AnswerNextMessageBox(kIdOk);  // to replace the item
    });
    user.Click(QM_REG_REGISTER_MIDDLE);
    user.Click(kIdOk);
    user.ClickMainButton(QM_MAIN_EDIT_ITEM);
    const CItemArray& middle = h.app.Store().GetAt(0)->GetItemList(kMiddleButton);
    ASSERT_EQ(middle.GetSize(), 1);
    ASSERT_TRUE(middle.GetAt(0)->IsKindOf(CKeyData::kClass));
    EXPECT_EQ(static_cast<const CKeyData*>(middle.GetAt(0))->m_chord, (KeyChord{kChordCtrl, 'S'}));
    EXPECT_EQ(*middle.GetAt(0)->GetTitle(), "Save");
}

// The menu registration button: the keyboard is watched exactly while the dialog runs.
class ChordCaptureRunTest : public ::testing::Test {
protected:
    // Goes through the platform's keyboard, so the watch, when it is on, gets each stroke before
    // the editor does.
    void Press(std::initializer_list<std::uint16_t> modifiers, std::uint16_t key) {
        for (const KeyStroke& stroke : Pressed(modifiers, key)) {
            h.platform.Type(stroke, editor.TopLevel());
        }
    }
    std::vector<std::uintptr_t> KeysDown() const {
        std::vector<std::uintptr_t> keys;
        for (const Msg& msg : editor.Input()) {
            if (msg.message == kWmKeyDown) keys.push_back(msg.wParam);
        }
        return keys;
    }

    std::unique_ptr<CRegList> store = std::make_unique<CRegList>();
    MainWindowHarness h{*store};
    FakeTargetApp editor{h.system, "Untitled - Editor"};
};

TEST_F(ChordCaptureRunTest, AChordPressedInTheApplicationNeverReachesItAndIsRegistered) {
    DialogScriptOn<MainWindowHarness> user{h};
    bool watched = false;
    std::string title;
    user.Do([&](Hwnd) {
        watched = h.platform.KeysWatched();
        Press({kVkLeftControl}, 'S');
    });
    // A step of its own: the chord reaches the dialog as a posted message, which the loop handles
    // after the step that pressed the keys has ended.
    user.Do([&](Hwnd dialog) {
        title = h.system.GetCaption(h.system.FindChild(dialog, QM_REG_TITLE_EDIT));
    });
    user.Click(QM_REG_REGISTER_MIDDLE);
    user.Click(kIdOk);
    user.ClickMainButton(QM_MAIN_MENU_REGISTER);

    EXPECT_TRUE(watched);
    EXPECT_FALSE(h.platform.KeysWatched()) << "not after the dialog";
    EXPECT_EQ(title, "Ctrl+S");
    // Ctrl passes because nothing tells yet that a chord will follow, so its press is the one
    // key-down message the editor gets.
    EXPECT_EQ(KeysDown(), std::vector<std::uintptr_t>{kVkLeftControl}) << "S never reached it";
    const CRegList& registered = h.app.Store();
    ASSERT_EQ(registered.GetSize(), 1);
    ASSERT_EQ(registered.GetAt(0)->GetItemList(kMiddleButton).GetSize(), 1);
    EXPECT_TRUE(
        registered.GetAt(0)->GetItemList(kMiddleButton).GetAt(0)->IsKindOf(CKeyData::kClass));

    Press({kVkLeftControl}, 'S');
    EXPECT_EQ(KeysDown().back(), std::uintptr_t{'S'}) << "after it, the editor has its keys";
}

TEST_F(ChordCaptureRunTest, AnApplicationWithoutAMenuBarIsToldToPointToKeyChords) {
    const sim::TaskId browser = h.system.CreateTask("browser.exe");
    const Hwnd bare = h.system.CreateWindow(
        browser,
        {"Browser",
         kNoWindow,
         0,
         {300, 300},
         [](Hwnd, std::uint32_t, std::uintptr_t, std::intptr_t) { return std::intptr_t{0}; },
         0,
         200,
         100});
    DialogScriptOn<MainWindowHarness> user{h};
    std::vector<std::string> hints;
    // Reads the hint in a step of its own after each change of foreground, giving hints[0] at the
    // start, [1] with the browser in front, [2] with the dialog, [3] with the editor and [4] with
    // the browser again.
    const auto look = [&](Hwnd dialog) {
        hints.push_back(h.system.GetCaption(h.system.FindChild(dialog, QM_REG_HINT)));
    };
    user.Do(look);
    user.Do([&](Hwnd) { h.platform.BringForeground(bare); });
    user.Do(look);
    user.Do([&](Hwnd dialog) { h.platform.BringForeground(dialog); });
    user.Do(look);
    user.Do([&](Hwnd) { h.platform.BringForeground(editor.TopLevel()); });
    user.Do(look);
    // Where the system tells no foreground change, the first key typed there tells.
    user.Do([&](Hwnd) { h.platform.Type(Down('x'), bare); });
    user.Do(look);
    user.Click(kIdOk);
    user.ClickMainButton(QM_MAIN_MENU_REGISTER);

    ASSERT_EQ(hints.size(), 5u);
    EXPECT_EQ(hints[4], hints[1]);
    EXPECT_EQ(hints[1], LoadStringCp932(kIdsNoMenuBar));
    EXPECT_EQ(hints[2], hints[1]) << "a press in the program's own dialog changes nothing";
    EXPECT_EQ(hints[3], hints[0]) << "an application with a menu bar: the hint as it was";
    EXPECT_FALSE(h.platform.ForegroundWatched()) << "not after the dialog";
}

TEST_F(ChordCaptureRunTest, NoKeyIsWatchedWhilePausedOrWhenTheSystemRefuses) {
    bool handled = false;
    for (const bool paused : {true, false}) {
        DialogScriptOn<MainWindowHarness> user{h};
        if (paused) {
            // The command switches the pause on or off, so the same call at the end of the round
            // undoes it; without that the second round would be paused too.
            h.Dlg().WindowProc(kWmCommand, IDM_NOTIFY_PAUSE, 0, handled);
        } else {
            h.platform.RefuseKeyWatch();
        }
        // Starts with the value that fails, so a step that never ran cannot pass for a keyboard
        // left alone.
        bool watched = true;
        bool pressesWatched = !paused;
        user.Do([&](Hwnd) {
            watched = h.platform.KeysWatched();
            pressesWatched = h.platform.ForegroundWatched();
        });
        user.Click(kIdOk);
        user.ClickMainButton(QM_MAIN_MENU_REGISTER);
        EXPECT_FALSE(watched) << paused;
        EXPECT_EQ(pressesWatched, !paused) << "the mouse is watched unless paused";
        if (paused) h.Dlg().WindowProc(kWmCommand, IDM_NOTIFY_PAUSE, 0, handled);
    }
}

}  // namespace
}  // namespace qm::test
