#pragma once
// Ids of the controls of the program's dialogs and of child windows. A
// control is found by its object name, its kind and id (ControlName).
// Ids are unique within one dialog or window only.

#include "platform/core/wintypes.h"

#include <QString>

// The object name of control nID of a kind: ControlName("edit", 1018) is
// "edit_1018".
inline QString ControlName(const char* pszKind, UINT nID)
{
    return QString::fromLatin1(pszKind) + QLatin1Char('_') + QString::number(nID);
}

// The splash window.
constexpr UINT IDC_SPLASH_TEXT = 1067;

// The file dialog of the new-catalogue and open-catalogue commands.
constexpr UINT IDC_NEWDB_PATH = 1018;         // the chosen file's full path (read only)
constexpr UINT IDC_NEWDB_LOGICAL_NAME = 1019; // the logical name to register it under

// The dialog that renames a registered catalogue.
constexpr UINT IDC_RENAME_NEW_NAME = 1018;
constexpr UINT IDC_RENAME_CURRENT_NAME = 1019; // read only
constexpr UINT IDC_RENAME_PATH = 1082;

// The progress control inside the main window's status bar.
constexpr UINT IDC_STATUS_PROGRESS = 103;

// The hidden video control of the catalogue window that reads the facts of
// video files.
constexpr UINT IDC_VIDEO = 151;

// The animated link button over the header of the record list's thumbnail
// column.
constexpr UINT IDC_HEADER_BUSY = 145;
