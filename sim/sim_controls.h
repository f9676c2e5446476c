#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "res/dialog_templates.h"
#include "sim/sim_system.h"

namespace qm::sim {

// The simulated dialog's pixel geometry.
inline constexpr int kListRowHeight = 16;
inline constexpr int kComboFieldHeight = 20;
Point DialogUnitsToPixels(int x, int y);

// A control of a simulated dialog: its window procedure and the state behind it.
class SimControl {
public:
    SimControl(SimSystem& system, Hwnd window, Hwnd dialog, int id)
        : system_(system), self_(window), dialog_(dialog), id_(id) {}
    virtual ~SimControl() = default;
    virtual std::intptr_t Proc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Insertions beyond this many rows answer that the control is out of space.
    void SetCapacity(std::size_t rows) { capacity_ = rows; }

protected:
    void Notify(std::uint16_t code);
    // Enter and Escape as the dialog manager turns them into the dialog's commands.
    void DialogKey(std::uintptr_t key);
    bool Full(std::size_t rows) const { return rows >= capacity_; }

    SimSystem& system_;
    Hwnd self_;
    Hwnd dialog_;
    int id_;

private:
    std::size_t capacity_ = static_cast<std::size_t>(-1);
};

// A push button, or a check box that turns its check over when clicked (BS_AUTOCHECKBOX).
class SimButton final : public SimControl {
public:
    SimButton(SimSystem& system, Hwnd window, Hwnd dialog, int id, bool checkBox)
        : SimControl(system, window, dialog, id), checkBox_(checkBox) {}
    std::intptr_t Proc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void Clicked();

    bool pressed_ = false;
    bool checkBox_;
    bool checked_ = false;
};

// A single-selection, unsorted list box with LBS_NOTIFY. While the left button is held it
// holds the mouse and moves its selection to the row under the pointer; the release tells
// the dialog LBN_SELCHANGE.
class SimListBox final : public SimControl {
public:
    using SimControl::SimControl;
    std::intptr_t Proc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    const std::vector<std::string>& Rows() const { return rows_; }
    int CurSel() const { return curSel_; }

private:
    int RowAt(Point client) const;

    std::vector<std::string> rows_;
    int curSel_ = -1;
    bool tracking_ = false;
};

// A drop-down list combobox that keeps its entries in the order they are added, or sorts them
// (ASCII letters without regard to case, double-byte characters by their bytes). Its text is
// the selected entry. A click opens the
// drop-down list, which holds the mouse; a click on an entry selects it, closes the list and
// tells the dialog CBN_SELCHANGE; a press elsewhere or the loss of the mouse closes it.
class SimComboBox final : public SimControl {
public:
    SimComboBox(SimSystem& system, Hwnd window, Hwnd dialog, int id, bool sorted)
        : SimControl(system, window, dialog, id), sorted_(sorted) {}
    ~SimComboBox() override { CloseDropDown(); }
    std::intptr_t Proc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    const std::vector<std::string>& Entries() const { return entries_; }
    Hwnd DropDown() const { return dropDown_; }

private:
    void Select(int index);
    void OpenDropDown();
    void CloseDropDown();
    std::intptr_t DropDownProc(std::uint32_t message, std::intptr_t lParam);

    bool sorted_;
    std::vector<std::string> entries_;
    int curSel_ = -1;
    int droppedWidth_ = 0;  // CB_SETDROPPEDWIDTH's; the field's width when that is wider
    Hwnd dropDown_ = kNoWindow;
    bool pressedInDropDown_ = false;
};

// An edit control: its text is its window's caption, its selection counts in bytes (as the core
// does on every backend). A click gives it the focus; getting and losing the focus is told to
// the dialog as EN_SETFOCUS and EN_KILLFOCUS.
class SimEdit final : public SimControl {
public:
    using SimControl::SimControl;
    std::intptr_t Proc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    std::int16_t SelStart() const { return start_; }
    std::int16_t SelEnd() const { return end_; }

private:
    void SetSel(std::intptr_t start, std::intptr_t end);

    std::int16_t start_ = 0;
    std::int16_t end_ = 0;
};

// A horizontal scroll bar only as wide as its two arrows: a press on the left half is a step
// left (SB_LINELEFT), on the right half a step right (SB_LINERIGHT); the release ends the
// scroll (SB_ENDSCROLL). It never takes the focus.
class SimScrollBar final : public SimControl {
public:
    using SimControl::SimControl;
    std::intptr_t Proc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void Scroll(std::uint16_t code);

    bool pressed_ = false;
};

// The controls of the simulated dialogs, made from their templates.
class SimDialogControls {
public:
    explicit SimDialogControls(SimSystem& system) : system_(system) {}
    // The controls as children of `dialog`, whose client area starts at `origin`.
    void Create(TaskId task, Hwnd dialog, Point origin, const DialogTemplate& dialogTemplate);
    SimControl* Find(Hwnd window);
    SimListBox* ListBox(Hwnd window) { return dynamic_cast<SimListBox*>(Find(window)); }
    SimComboBox* ComboBox(Hwnd window) { return dynamic_cast<SimComboBox*>(Find(window)); }
    SimEdit* Edit(Hwnd window) { return dynamic_cast<SimEdit*>(Find(window)); }
    // Controls made from now on hold at most this many rows or entries.
    void LimitRows(std::size_t rows) { rowLimit_ = rows; }

private:
    SimSystem& system_;
    std::size_t rowLimit_ = static_cast<std::size_t>(-1);
    std::map<Hwnd, std::unique_ptr<SimControl>> controls_;
};

// Where to click, in screen coordinates: the middle of a control, of a list row, and of a
// combobox entry in its drop-down list (open or not).
Point ControlCentre(const SimSystem& system, Hwnd dialog, int id);
Point ListRowPoint(const SimSystem& system, Hwnd list, int row);
Point DropDownEntryPoint(const SimSystem& system, Hwnd combo, int index);

}  // namespace qm::sim
