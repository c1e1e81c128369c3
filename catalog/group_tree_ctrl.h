#pragma once
// The group tree: one root item ("全ｸﾞﾙｰﾌﾟ", every record) with the
// catalogue's groups below it, and beside it the groups a damaged file
// strands (a missing parent, a cycle). A group is found by its label;
// labels are unique because group names are.
//
// The caret is the current item (QTreeWidget's current item); the drop
// highlight is the one selected item. m_hCurrent is the group whose filter
// is in force. A caret change is a selection notification: it sends the
// item's filter to the frame (UM_GROUP_SELECTED), unless it was made
// quietly (m_bIgnoreSelChange, set only when the caret really moves, so
// that the next notification consumes it).
//
// Every edit (new, delete, rename, move) writes the table first, in one
// transaction, and changes the tree only when that succeeded, so the tree
// always shows what the file holds. Names are compared by the catalogue,
// without regard to case.
//
// Interface thread only.

#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

class CDaoException;
class CLumarionDoc;
class QLabel;

class CGroupTreeCtrl : public QTreeWidget, public CWnd {
public:
    explicit CGroupTreeCtrl(QWidget* parent = nullptr);
    ~CGroupTreeCtrl() override;

    void SetDocument(CLumarionDoc* pDoc) { m_pDoc = pDoc; }

    // The groups of the open catalogue; the root current, no filter sent.
    void FillTree();
    // The catalogue closed: the root current without a notification, then
    // every item gone.
    void ClearTree();

    // The root current, which sends the empty filter. TRUE when the filter
    // went out; FALSE when the root already was the group in force.
    BOOL SelectRootItem();
    // The first item, depth first from the root, labelled exactly so.
    void SelectGroupByName(const QString& strName);
    // Under the current group, a group named in the new-group dialog.
    void NewGroup();
    // The current group goes; its sub-groups move up to its parent.
    void DeleteGroup();

    // Records dragged over the point (screen coordinates): the group under
    // it is highlighted. TRUE when there is one.
    BOOL HighlightDropTarget(const QPoint& ptScreen);
    // Records dropped there: asked, then moved to the group (through the
    // frame). 1 when they were moved, else 0.
    int DropRecords(const QPoint& ptScreen);

    // The end of an in-place rename of pItem to strNew.
    void OnEndLabelEdit(QTreeWidgetItem* pItem, const QString& strNew);

    QTreeWidgetItem* ItemFromIndex(const QModelIndex& index) const { return itemFromIndex(index); }
    QTreeWidgetItem* GetRootItem() const { return m_hRoot; }
    QTreeWidgetItem* GetCurrentGroup() const { return m_hCurrent; }
    QTreeWidgetItem* GetDropHighlight() const;
    // The filter of an item: "" for the root, else its name and those of
    // every group below it.
    QString GroupFilterOf(QTreeWidgetItem* pItem) const;
    BOOL IsDraggingGroup() const { return m_pDragImage != nullptr; }

protected:
    void OnSelChanged(QTreeWidgetItem* pItem);
    void OnRButtonDown(const QPoint& ptViewport);
    void BeginDrag(QTreeWidgetItem* pItem);
    void OnDragMove(const QPoint& ptViewport);
    void EndDrag();
    void MoveGroup();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    // The caret: with bNotify the change applies the item's filter.
    void SetCaret(QTreeWidgetItem* pItem, bool bNotify);
    void SetDropHighlight(QTreeWidgetItem* pItem);
    // The item becomes the current group, and its filter goes out.
    void ChooseItem(QTreeWidgetItem* pItem);
    // The caret and the highlight back on the current group.
    void RestoreCurrent();
    QTreeWidgetItem* NewGroupItem(const QString& strName) const;
    // The item under a point of the viewport, hit on its icon or label.
    QTreeWidgetItem* HitItem(const QPoint& ptViewport) const;
    QTreeWidgetItem* ItemAtScreen(const QPoint& ptScreen) const;
    bool IsInSubtree(const QTreeWidgetItem* pItem, const QTreeWidgetItem* pTop) const;
    // Moves every child of pFrom to the end of pTo's children (pTo null:
    // the top level).
    void MoveChildren(QTreeWidgetItem* pFrom, QTreeWidgetItem* pTo);
    // Takes pItem out of the tree and destroys it.
    void RemoveItem(QTreeWidgetItem* pItem);
    // The group's [GID]: 0 for the root; -1 (after a beep and the engine's
    // text on an error) when none.
    long long GroupIDOf(QTreeWidgetItem* pItem);
    void ShowDatabaseError(const CDaoException& e, bool bBeep) const;

    QTreeWidgetItem* m_hDropItem = nullptr;
    QTreeWidgetItem* m_hCurrent = nullptr;
    QTreeWidgetItem* m_hRoot = nullptr;
    BOOL m_bIgnoreSelChange = FALSE;
    // Counts the filters sent, so a caller learns whether its change sent one.
    unsigned m_nFiltersSent = 0;
    QString m_strEditOld;
    QTreeWidgetItem* m_hDragItem = nullptr;
    QTreeWidgetItem* m_hDragStartHighlight = nullptr;
    std::unique_ptr<QLabel> m_pDragImage;

    CLumarionDoc* m_pDoc = nullptr;
    // A left press on a group, kept until it becomes a click or a drag.
    QTreeWidgetItem* m_pPressItem = nullptr;
    QPoint m_ptPress;
    // A click on the chosen group edits its label once no second click
    // follows.
    QTreeWidgetItem* m_pEditItem = nullptr;
    QTimer m_editTimer;
};
