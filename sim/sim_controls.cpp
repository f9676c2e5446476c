#include "sim/sim_controls.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/control_messages.h"
#include "platform/edit_messages.h"

namespace qm::sim {

namespace {

using Kind = ControlTemplate::Kind;

Point ClientPoint(std::intptr_t lParam) { return UnpackPoint(static_cast<std::uint32_t>(lParam)); }

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The combobox's own order: ASCII letters without regard to case, everything else (both bytes
// of a double-byte character) by its byte value.
bool SortsBefore(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size()) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        const bool pair =
            IsLeadByte(ca) && IsLeadByte(cb) && ca == cb && i + 1 < a.size() && i + 1 < b.size();
        if (pair) {
            ca = static_cast<unsigned char>(a[i + 1]);
            cb = static_cast<unsigned char>(b[i + 1]);
            if (ca != cb) return ca < cb;
            i += 2;
            continue;
        }
        if (!IsLeadByte(ca)) ca = static_cast<unsigned char>(std::tolower(ca));
        if (!IsLeadByte(cb)) cb = static_cast<unsigned char>(std::tolower(cb));
        if (ca != cb) return ca < cb;
        ++i;
    }
    return a.size() < b.size();
}

bool ValidIndex(std::uintptr_t wParam, std::size_t size) {
    const auto index = static_cast<std::intptr_t>(wParam);
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// The answers that list boxes and comboboxes share, -1 (LB_ERR, CB_ERR) for no such row:
// a row's length, a row copied into the caller's buffer, a row taken out with the selection
// kept on the row it was on (the remaining count).
std::intptr_t RowLength(const std::vector<std::string>& rows, std::uintptr_t index) {
    return ValidIndex(index, rows.size()) ? static_cast<std::intptr_t>(rows[index].size()) : -1;
}

std::intptr_t CopyRow(const std::vector<std::string>& rows, std::uintptr_t index,
                      std::intptr_t buffer) {
    if (!ValidIndex(index, rows.size())) return -1;
    std::memcpy(reinterpret_cast<char*>(buffer), rows[index].c_str(), rows[index].size() + 1);
    return static_cast<std::intptr_t>(rows[index].size());
}

std::intptr_t DeleteRow(std::vector<std::string>& rows, std::uintptr_t index, int& selection) {
    if (!ValidIndex(index, rows.size())) return -1;
    const auto row = static_cast<int>(index);
    rows.erase(rows.begin() + row);
    if (selection == row) {
        selection = -1;
    } else if (selection > row) {
        --selection;
    }
    return static_cast<std::intptr_t>(rows.size());
}

}  // namespace

Point DialogUnitsToPixels(int x, int y) {
    return {static_cast<std::int16_t>(x * 3 / 2), static_cast<std::int16_t>(y * 13 / 8)};
}

std::intptr_t SimControl::Proc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == kWmKeyDown) DialogKey(wParam);
    if (message == kWmSetText) {
        system_.SetCaption(self_, reinterpret_cast<const char*>(lParam));
        return 1;
    }
    return 0;
}

void SimControl::Notify(std::uint16_t code) {
    system_.SendMessage(dialog_, kWmCommand, CommandWParam(id_, code),
                        static_cast<std::intptr_t>(self_));
}

void SimControl::DialogKey(std::uintptr_t key) {
    if (key == kVkReturn) system_.SendMessage(dialog_, kWmCommand, CommandWParam(kIdOk, 0), 0);
    if (key == kVkEscape) {
        system_.SendMessage(dialog_, kWmCommand, CommandWParam(kIdCancel, 0), 0);
    }
}

std::intptr_t SimButton::Proc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case kWmLButtonDown:
            pressed_ = true;
            system_.SetCapture(self_);
            return 0;
        case kWmLButtonUp: {
            if (!pressed_) return 0;
            pressed_ = false;
            if (system_.GetCapture() == self_) system_.ReleaseCapture();
            const Point at = system_.ClientToScreen(self_, ClientPoint(lParam));
            if (PtInRect(system_.GetWindowRect(self_), at)) Clicked();
            return 0;
        }
        case kWmCaptureChanged: pressed_ = false; return 0;
        case kWmKeyDown:
            if (wParam == kVkReturn && !checkBox_) {
                Clicked();
                return 0;
            }
            if (wParam == kVkSpace && checkBox_) {
                Clicked();
                return 0;
            }
            return SimControl::Proc(message, wParam, lParam);
        case kBmGetCheck: return checked_ ? kBstChecked : kBstUnchecked;
        case kBmSetCheck: checked_ = wParam == kBstChecked; return 0;
        default: return SimControl::Proc(message, wParam, lParam);
    }
}

void SimButton::Clicked() {
    if (checkBox_) checked_ = !checked_;
    Notify(kBnClicked);
}

int SimListBox::RowAt(Point client) const {
    const Rect r = system_.GetWindowRect(self_);
    if (client.x < 0 || client.x >= r.Width() || client.y < 0 || client.y >= r.Height()) {
        return -1;
    }
    const int row = client.y / kListRowHeight;
    return row < static_cast<int>(rows_.size()) ? row : -1;
}

std::intptr_t SimListBox::Proc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    const auto index = static_cast<std::intptr_t>(wParam);
    switch (message) {
        case kLbAddString:
            if (Full(rows_.size())) return kLbErrSpace;
            rows_.emplace_back(reinterpret_cast<const char*>(lParam));
            return static_cast<std::intptr_t>(rows_.size() - 1);
        case kLbInsertString: {
            if (index < -1 || index > static_cast<std::intptr_t>(rows_.size())) return kLbErr;
            if (Full(rows_.size())) return kLbErrSpace;
            const std::size_t at = index == -1 ? rows_.size() : static_cast<std::size_t>(index);
            rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at),
                         reinterpret_cast<const char*>(lParam));
            if (curSel_ >= static_cast<int>(at)) ++curSel_;
            return static_cast<std::intptr_t>(at);
        }
        case kLbDeleteString: return DeleteRow(rows_, wParam, curSel_);
        case kLbResetContent:
            rows_.clear();
            curSel_ = -1;
            return 0;
        case kLbSetCurSel:
            if (index == -1) {
                curSel_ = -1;
                return kLbErr;
            }
            if (!ValidIndex(wParam, rows_.size())) return kLbErr;
            curSel_ = static_cast<int>(index);
            return index;
        case kLbGetCurSel: return curSel_;
        case kLbGetCount: return static_cast<std::intptr_t>(rows_.size());
        case kLbGetTextLen: return RowLength(rows_, wParam);
        case kLbGetText: return CopyRow(rows_, wParam, lParam);
        case kWmLButtonDown: {
            const int row = RowAt(ClientPoint(lParam));
            if (row >= 0) curSel_ = row;
            tracking_ = true;
            system_.SetCapture(self_);
            return 0;
        }
        case kWmMouseMove: {
            const int row = tracking_ ? RowAt(ClientPoint(lParam)) : -1;
            if (row >= 0) curSel_ = row;
            return 0;
        }
        case kWmLButtonUp:
            if (!tracking_) return 0;
            tracking_ = false;
            if (system_.GetCapture() == self_) system_.ReleaseCapture();
            if (!rows_.empty()) Notify(kLbnSelChange);
            return 0;
        case kWmLButtonDblClk: {
            const int row = RowAt(ClientPoint(lParam));
            if (row < 0) return 0;
            curSel_ = row;
            Notify(kLbnDblClk);
            return 0;
        }
        default: return SimControl::Proc(message, wParam, lParam);
    }
}

void SimComboBox::Select(int index) {
    curSel_ = index;
    system_.SetCaption(self_,
                       index < 0 ? std::string() : entries_[static_cast<std::size_t>(index)]);
}

std::intptr_t SimComboBox::Proc(std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    const auto index = static_cast<std::intptr_t>(wParam);
    switch (message) {
        case kCbAddString: {
            if (Full(entries_.size())) return kCbErrSpace;
            std::string text(reinterpret_cast<const char*>(lParam));
            const auto at =
                sorted_ ? std::upper_bound(entries_.begin(), entries_.end(), text, SortsBefore)
                        : entries_.end();
            const auto position = static_cast<int>(at - entries_.begin());
            entries_.insert(at, std::move(text));
            if (curSel_ >= position) ++curSel_;
            return position;
        }
        case kCbDeleteString: {
            const int before = curSel_;
            const std::intptr_t left = DeleteRow(entries_, wParam, curSel_);
            if (before != -1 && curSel_ == -1) Select(-1);  // the selected entry went
            return left;
        }
        case kCbResetContent:
            entries_.clear();
            Select(-1);
            return 0;
        case kCbSetCurSel:
            // Out of range or -1: the selection is cleared and the answer is CB_ERR.
            if (!ValidIndex(wParam, entries_.size())) {
                Select(-1);
                return kCbErr;
            }
            Select(static_cast<int>(index));
            return index;
        case kCbGetCurSel: return curSel_;
        case kCbGetCount: return static_cast<std::intptr_t>(entries_.size());
        case kCbGetLbTextLen: return RowLength(entries_, wParam);
        case kCbGetLbText: return CopyRow(entries_, wParam, lParam);
        case kCbGetDroppedState: return dropDown_ != kNoWindow;
        case kCbSetDroppedWidth: droppedWidth_ = static_cast<int>(wParam); return droppedWidth_;
        case kCbGetDroppedWidth:
            return std::max(droppedWidth_, system_.GetWindowRect(self_).Width());
        case kWmLButtonDown:
            if (dropDown_ == kNoWindow) OpenDropDown();
            return 0;
        default: return SimControl::Proc(message, wParam, lParam);
    }
}

void SimComboBox::OpenDropDown() {
    const Rect field = system_.GetWindowRect(self_);
    WindowDesc desc;
    desc.parent = self_;
    desc.origin = {static_cast<std::int16_t>(field.left), static_cast<std::int16_t>(field.bottom)};
    desc.width = std::max(field.Width(), droppedWidth_);
    desc.height = std::max<int>(1, static_cast<int>(entries_.size())) * kListRowHeight;
    desc.proc = [this](Hwnd, std::uint32_t message, std::uintptr_t, std::intptr_t lParam) {
        return DropDownProc(message, lParam);
    };
    dropDown_ = system_.CreateWindow(system_.TaskOf(self_), std::move(desc));
    pressedInDropDown_ = false;
    system_.SetCapture(dropDown_);
}

void SimComboBox::CloseDropDown() {
    const Hwnd dropDown = dropDown_;
    if (dropDown == kNoWindow) return;
    dropDown_ = kNoWindow;
    if (system_.GetCapture() == dropDown) system_.ReleaseCapture();
    system_.DestroyWindow(dropDown);
}

std::intptr_t SimComboBox::DropDownProc(std::uint32_t message, std::intptr_t lParam) {
    const Point at = system_.ClientToScreen(dropDown_, ClientPoint(lParam));
    const Rect list = system_.GetWindowRect(dropDown_);
    const bool inside = PtInRect(list, at);
    switch (message) {
        case kWmLButtonDown:
            pressedInDropDown_ = inside;
            // A press on the field itself leaves the list as it is; anywhere else closes it.
            if (!inside && !PtInRect(system_.GetWindowRect(self_), at)) CloseDropDown();
            return 0;
        case kWmLButtonUp: {
            const int entry = (at.y - list.top) / kListRowHeight;
            if (!inside || !pressedInDropDown_ || entry >= static_cast<int>(entries_.size())) {
                return 0;
            }
            Select(entry);
            CloseDropDown();
            Notify(kCbnSelChange);
            return 0;
        }
        case kWmCaptureChanged: CloseDropDown(); return 0;
        default: return 0;
    }
}

void SimEdit::SetSel(std::intptr_t start, std::intptr_t end) {
    const auto length = static_cast<std::intptr_t>(system_.GetCaption(self_).size());
    if (end < 0 || end > length) end = length;
    if (start < 0) start = end;  // -1 leaves no selection
    if (start > length) start = length;
    if (start > end) std::swap(start, end);
    start_ = static_cast<std::int16_t>(start);
    end_ = static_cast<std::int16_t>(end);
}

std::intptr_t SimEdit::Proc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case kEmGetSel:
            return static_cast<std::uint16_t>(start_) |
                   (static_cast<std::intptr_t>(static_cast<std::uint16_t>(end_)) << 16);
        case kEmSetSel: SetSel(static_cast<std::intptr_t>(wParam), lParam); return 0;
        case kWmSetFocus: Notify(kEnSetFocus); return 0;
        case kWmKillFocus: Notify(kEnKillFocus); return 0;
        case kWmLButtonDown: system_.SetFocus(self_); return 0;
        default: return SimControl::Proc(message, wParam, lParam);
    }
}

void SimScrollBar::Scroll(std::uint16_t code) {
    system_.SendMessage(dialog_, kWmHScroll, code, static_cast<std::intptr_t>(self_));
}

std::intptr_t SimScrollBar::Proc(std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam) {
    switch (message) {
        case kWmLButtonDown: {
            const Rect r = system_.GetWindowRect(self_);
            pressed_ = true;
            system_.SetCapture(self_);
            Scroll(ClientPoint(lParam).x < (r.right - r.left) / 2 ? kSbLineLeft : kSbLineRight);
            return 0;
        }
        case kWmLButtonUp:
            if (!pressed_) return 0;
            pressed_ = false;
            if (system_.GetCapture() == self_) system_.ReleaseCapture();
            Scroll(kSbEndScroll);
            return 0;
        case kWmCaptureChanged: pressed_ = false; return 0;
        default: return SimControl::Proc(message, wParam, lParam);
    }
}

void SimDialogControls::Create(TaskId task, Hwnd dialog, Point origin,
                               const DialogTemplate& dialogTemplate) {
    for (const ControlTemplate& control : dialogTemplate.controls) {
        const Point at = DialogUnitsToPixels(control.x, control.y);
        const Point size = DialogUnitsToPixels(control.width, control.height);
        WindowDesc desc;
        desc.caption = std::string(control.text);
        desc.parent = dialog;
        desc.origin = {static_cast<std::int16_t>(origin.x + at.x),
                       static_cast<std::int16_t>(origin.y + at.y)};
        desc.id = control.id;
        desc.width = size.x;
        // A drop-down combobox shows its field; its list opens below it.
        const bool dropDown =
            control.kind == Kind::kSortedDropDown || control.kind == Kind::kDropDown;
        desc.height = dropDown ? kComboFieldHeight : size.y;
        const Hwnd window = system_.CreateWindow(task, desc);
        std::unique_ptr<SimControl> made;
        switch (control.kind) {
            case Kind::kButton:
            case Kind::kCheckBox:
                made = std::make_unique<SimButton>(system_, window, dialog, control.id,
                                                   control.kind == Kind::kCheckBox);
                break;
            case Kind::kList:
                made = std::make_unique<SimListBox>(system_, window, dialog, control.id);
                break;
            case Kind::kSortedDropDown:
            case Kind::kDropDown:
                made = std::make_unique<SimComboBox>(system_, window, dialog, control.id,
                                                     control.kind == Kind::kSortedDropDown);
                break;
            case Kind::kEdit:
                made = std::make_unique<SimEdit>(system_, window, dialog, control.id);
                break;
            case Kind::kHScrollBar:
                made = std::make_unique<SimScrollBar>(system_, window, dialog, control.id);
                break;
            case Kind::kLabel:
            case Kind::kCenteredLabel:
            case Kind::kIcon:
            case Kind::kFrame:
            case Kind::kTextView:
                made = std::make_unique<SimControl>(system_, window, dialog, control.id);
                break;
        }
        made->SetCapacity(rowLimit_);
        controls_[window] = std::move(made);
        // One procedure for every control, as a window class has one: a subclassed control
        // passes its messages on to the same procedure whichever control it is.
        system_.SetWindowProc(window,
                              [this](Hwnd w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
                                  SimControl* target = Find(w);
                                  return target ? target->Proc(m, wp, lp) : 0;
                              });
    }
}

SimControl* SimDialogControls::Find(Hwnd window) {
    auto it = controls_.find(window);
    return it == controls_.end() ? nullptr : it->second.get();
}

Point ControlCentre(const SimSystem& system, Hwnd dialog, int id) {
    const Rect r = system.GetWindowRect(system.FindChild(dialog, id));
    return {static_cast<std::int16_t>((r.left + r.right) / 2),
            static_cast<std::int16_t>((r.top + r.bottom) / 2)};
}

Point ListRowPoint(const SimSystem& system, Hwnd list, int row) {
    const Rect r = system.GetWindowRect(list);
    return {static_cast<std::int16_t>((r.left + r.right) / 2),
            static_cast<std::int16_t>(r.top + row * kListRowHeight + kListRowHeight / 2)};
}

Point DropDownEntryPoint(const SimSystem& system, Hwnd combo, int index) {
    const Rect r = system.GetWindowRect(combo);
    return {static_cast<std::int16_t>((r.left + r.right) / 2),
            static_cast<std::int16_t>(r.bottom + index * kListRowHeight + kListRowHeight / 2)};
}

}  // namespace qm::sim
