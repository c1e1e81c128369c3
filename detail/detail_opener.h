#pragma once
// The detail window's side of the catalogue's main record view: opening a
// record of the current result in the detail window (or moving the open
// window there), and closing the window. CMainView::OpenDetail and
// CMainView::CloseDetail are these, for the main window and the view's
// document.
//
// The order of a move, which the window relies on: the data pane's question
// about unsaved edits first (a refusal, or a save that failed, leaves
// everything as it was), then the join set is moved to the row (no row:
// nothing happens), the operation panel's toggles are released but for the
// sticky fit, its buttons follow the record's kind, the record is loaded,
// its row stored, the pages, the comment and the file facts show it, and
// the media view shows its file. A minimised window is restored.

#include "platform/core/wintypes.h"

class CLumarionDoc;
class CMainFrame;

// Opens row nRow of pDoc's current result in the detail window, creating
// the window on first use (placed as the settings say), or moves the open
// window there. FALSE when the user cancelled the question about unsaved
// edits, a save failed, or the row lies outside the result.
BOOL OpenDetailWindow(CMainFrame* pMainFrame, CLumarionDoc* pDoc, int nRow);

// Closes the detail window, when one is open (with its question about
// unsaved edits).
void CloseDetailWindow(CMainFrame* pMainFrame);

// What the detail window's delete request tells the catalogue of the row
// its record stands in, and what the catalogue shows after the delete.
enum DeletedRowKind : WPARAM { DELETED_ONLY_ROW = 0, DELETED_LAST_ROW = 1, DELETED_OTHER_ROW = 2 };
// The kind of row nRow in a result of nCount rows.
DeletedRowKind DeletedRowKindOf(int nRow, int nCount);

// The [ID] of the record the open detail window asked the catalogue to
// delete, -1 when no window is open or it asked for none.
long DetailDeletingRecordID(CMainFrame* pMainFrame);
// The catalogue deleted nothing for the detail window: the window keeps its
// record while it is in the result, and closes as for a gone record when
// it is not.
void EndDetailDelete(CMainFrame* pMainFrame);
