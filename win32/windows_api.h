#pragma once

// <windows.h> for the Win32 backend, without the A/W macros whose names are also operations
// of the platform interface (they would rename those in this backend only).
#include <windows.h>

#undef AppendMenu
#undef CreateWindow
#undef GetPrivateProfileString
#undef GetWindowText
#undef IsDialogMessage
#undef MessageBox
#undef PostMessage
#undef SendMessage
#undef SetWindowText
#undef WritePrivateProfileString
