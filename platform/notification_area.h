#pragma once

#include <cstdint>
#include <string_view>

#include "platform/messages.h"
#include "platform/painting.h"
#include "platform/types.h"

namespace qm {

// Posted to the owner of the notification-area icon for a mouse action on it; lParam the mouse
// message (kWmRButtonUp, kWmLButtonDblClk, ...).
inline constexpr std::uint32_t kUmNotifyIcon = kWmUser + 7;

// The program's one icon in the notification area (the task bar's), with its tip text.
class NotificationArea {
public:
    virtual ~NotificationArea() = default;
    // False when the system has no notification area to put it in.
    virtual bool AddNotifyIcon(Hwnd owner, Hicon icon, std::string_view tip) = 0;
    // The icon and the tip of the one already there changed.
    virtual void ModifyNotifyIcon(Hwnd owner, Hicon icon, std::string_view tip) = 0;
    virtual void RemoveNotifyIcon(Hwnd owner) = 0;
    // The message the shell sends every top-level window once its task bar is made anew
    // (Explorer started again, or started after the program): the icon is gone then, or was
    // never added. Let through to `owner` also while the program runs elevated, where the
    // system keeps messages of less trusted processes from its windows.
    virtual std::uint32_t TaskbarCreatedMessage(Hwnd owner) = 0;
};

}  // namespace qm
