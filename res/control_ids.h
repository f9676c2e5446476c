#pragma once

// The dialogs' control identifiers, named here once for the templates (dialogs.inc), the code
// and the help source. Plain #defines: the resource compiler reads nothing else. The prefix
// keeps them clear of <windows.h>'s names (its IDC_HELP is a cursor).

// MausexDlg, the main window. The two lists carry the button codes (text/button_codes.h).
#define QM_MAIN_APP_COMBO 10
#define QM_MAIN_MIDDLE_LIST 11
#define QM_MAIN_RIGHT_LIST 12
#define QM_MAIN_MENU_REGISTER 13
#define QM_MAIN_DELETE_ITEM 14
#define QM_MAIN_DELETE_ALL 15
#define QM_MAIN_EDIT_ITEM 16
#define QM_MAIN_SAVE_DATA 17
#define QM_MAIN_SEPARATOR 18
#define QM_MAIN_OPTIONS 19
#define QM_MAIN_HELP 20

// MenuRegDlg, the registration dialog.
#define QM_REG_APP_EDIT 10
#define QM_REG_TITLE_EDIT 11
#define QM_REG_REGISTER_MIDDLE 12
#define QM_REG_REGISTER_RIGHT 13
#define QM_REG_APP_SPIN 14
#define QM_REG_TITLE_SPIN 15
// The names proposed for a caught command's window: its caption, its program file.
#define QM_REG_NAME_CHOICE 16
// What the dialog does now: catch a command, edit an item, or why it catches nothing.
#define QM_REG_HINT 17

// OptionDlg, the options.
#define QM_OPTION_EMULATION_COMBO 11
#define QM_OPTION_START_AT_LOGON 12
#define QM_OPTION_EXCLUDE_EDIT 13

// AboutDlg.
#define QM_ABOUT_HELP 11

// HelpDlg, the help viewer.
#define QM_HELP_TITLE 10
#define QM_HELP_TEXT 11
#define QM_HELP_LINKS 12
#define QM_HELP_INDEX 13
#define QM_HELP_BACK 14
