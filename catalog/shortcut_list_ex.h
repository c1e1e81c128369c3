#pragma once
// The "Application" and "Tool" lists of the catalogue window's shortcut
// bar.
//
// Application mode: the items are the user's programs (g_lstAppPaths and
// g_lstAppNames; an item's data is its entry's index there). A click starts
// the program alone; records or files dropped on an item start it with
// them, each path one argument; the right button offers menu 274.
// Tool mode: the three batch tools (relink, convert, move or copy). A click
// or a drop runs the tool when there is a selection to work on. A tool
// whose item data is 1 (relinking, in file-viewer mode) does not react: its
// button presses are dropped and the mouse over it lights nothing.
//
// Everything the lists need from elsewhere they ask of their frame (the
// catalogue window) with messages; programs start through the frame's
// launcher (UM_LAUNCH_REQUEST). Points of the drop operations are in screen
// coordinates.
//
// Interface thread only.

#include "catalog/shortcut_list_ctrl.h"

class SECShortcutListCtrlEx : public SECShortcutListCtrl {
public:
    enum { MODE_APPLICATIONS = 1, MODE_TOOLS = 2 };
    // Item data of a tool that does not react.
    static constexpr LPARAM kInactiveTool = 1;

    explicit SECShortcutListCtrlEx(QWidget* parent = nullptr);

    // Hot-tracks the item under the point, as a mouse move there would (not
    // an inactive tool).
    void DragOver(const QPoint& ptScreen);
    // Records (DropRecords) or the file viewer's files (DropFiles) dropped at
    // the point: TRUE when a program was started or a tool run.
    BOOL DropRecords(const QPoint& ptScreen);
    BOOL DropFiles(const QPoint& ptScreen);
    // Starts the program with the argument text (shell words, see
    // fileview/launch/launch_arguments.h) and kind, after checking that it
    // exists (a name without a folder is looked up through PATH); a missing
    // program is reported with its name and path.
    void LaunchApplication(const QString& strName, const QString& strProgram, const QString& strArguments,
                           int nKind);
    // Tool 0, 1, 2: UM_TOOL_RELINK, UM_TOOL_CONVERT, UM_TOOL_MOVE_COPY to the
    // frame; other values nothing.
    void RunTool(int nItem);

    // The item under the cursor at the last right click, -1 for none.
    int m_nContextItem = -1;
    int m_nMode = MODE_APPLICATIONS;

protected:
    void OnItemClicked(int nItem) override;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    CWnd* GetParentFrameWnd() const;
    // TRUE when the point (client) lies on an inactive tool.
    bool IsInactiveToolAt(const QPoint& ptClient) const;
    // Drops of both kinds: bRecords tells which the frame is asked for.
    BOOL Drop(const QPoint& ptScreen, bool bRecords);
    // Whether the tool has something to work on; reports when it has not.
    bool HasToolTargets(bool bRecords);
    void ClearHotItem() { SetHotItem(-1); }
};
