#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"
#include "platform/window_handler.h"
#include "store/reg_data.h"
#include "ui/list_drag.h"

namespace qm {

class CMausexApp;

inline constexpr std::uint16_t IDM_POPUP_FIRST = 10;

// The main window: the receiving end of the hook's private messages and of popup commands.
class CMausexDlg final : public WindowHandler {
public:
    CMausexDlg(Platform& platform, CMausexApp& app) : platform_(platform), app_(app) {}
    CMausexDlg(const CMausexDlg&) = delete;
    CMausexDlg& operator=(const CMausexDlg&) = delete;

    void SetWindow(Hwnd window) override { m_hWnd = window; }
    // The message map.
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                             bool& handled) override;

    bool OnInitDialog();
    void OnClose();
    void SaveData();

    // The combobox of registrations and the two item lists.
    void FillAppCombo();
    void OnSelChangeApp();
    void SelectApp(int index);
    void DeleteAppEntry(int index);
    void FillItemLists(CRegData* reg);
    void FillItemList(CItemArray* items, int listId);
    void OnSelChangeMiddleList();
    void OnSelChangeRightList();
    // The help button: the About dialog.
    void OnHelp();

    // Drag-to-reorder: the lists subclassed at initialisation, given back at close.
    void SubclassLists();
    void RestoreListProcs();
    std::intptr_t OnMoveItem(std::uintptr_t wParam, std::intptr_t lParam);

    // The icon, loaded at initialisation and destroyed at close, drawn while minimised.
    void LoadMainIcon();
    void DestroyMainIcon();
    // False leaves the message to the default processing.
    bool OnPaint();
    bool OnEraseBkgnd();
    Hicon OnQueryDragIcon() const { return m_hIcon; }

    std::intptr_t OnQueryButton(std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t OnShowPopup(std::uintptr_t wParam, std::intptr_t lParam);
    void BuildPopupMenu(CRegData& reg, std::uint16_t button, Hwnd target, Hmenu popup,
                        std::uint16_t firstId);
    void CollectMenuStates(Hwnd target, MenuStateTable& table);
    // Nonzero when the command was a popup choice and has been posted to the target.
    bool OnCommand(std::uintptr_t wParam, std::intptr_t lParam);

    Hwnd m_hWnd = kNoWindow;
    bool m_bHookInstalled = false;
    CRegData* m_pTargetReg = nullptr;
    Hwnd m_hwndTarget = kNoWindow;
    std::uint16_t m_nTargetButton = 0;
    CRegData* m_pCurReg = nullptr;
    Hicon m_hIcon = 0;
    std::unique_ptr<ListDragProc> m_lpfnListProc;

private:
    void ClearTarget();
    // WM_COMMAND from a control or a button; false leaves it to the default processing.
    bool OnControlCommand(int id, std::uint16_t code);

    Platform& platform_;
    CMausexApp& app_;
};

}  // namespace qm
