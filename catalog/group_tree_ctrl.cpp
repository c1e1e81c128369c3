/*
 * Shows the groups as a tree and keeps tree and table in step. Three positions have to be told
 * apart: the caret is Qt's current item, the highlight is Qt's selection, and m_hCurrent is the
 * group that commands act on; menus and drags move the first two for a while and RestoreCurrent
 * brings them back. A caret change that is not marked quiet runs OnSelChanged, which sends the
 * frame a filter for the group and its descendants. Edits go to CGroupStore first, the items
 * change only after it succeeds, and adding, deleting and renaming are then reported to the main
 * window.
 */
#include "catalog/group_tree_ctrl.h"

#include "app/res_images.h"
#include "catalog/format_text.h"
#include "catalog/new_group_dlg.h"
#include "catalog/popup_menu.h"
#include "data/group_store.h"
#include "data/lumarion_doc.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/win_app.h"
#include "platform/core/msgbox.h"
#include "platform/msg/message_params.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

namespace {

constexpr int kRootImage = 0;
constexpr int kGroupImage = 2;

// The in-place editor: at most a group name's length, and the new label
// goes to the tree's own handler instead of straight into the item.
class GroupLabelDelegate : public QStyledItemDelegate {
public:
    explicit GroupLabelDelegate(CGroupTreeCtrl* pTree) : QStyledItemDelegate(pTree), m_pTree(pTree) {}

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* pEditor = QStyledItemDelegate::createEditor(pParent, option, index);
        if (auto* pLine = qobject_cast<QLineEdit*>(pEditor))
            pLine->setMaxLength(255);
        return pEditor;
    }
    // Qt calls this to commit the editor's text. Nothing is written to the model here, so the item
    // shows its old label until OnEndLabelEdit accepts the new one. The persistent index turns
    // invalid if the item is deleted before the queued call runs, and the call then does nothing.
    void setModelData(QWidget* pEditor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* pLine = qobject_cast<QLineEdit*>(pEditor);
        if (!pLine)
            return;
        // After the editor has closed: the handler may ask the user.
        const QPersistentModelIndex item(index);
        const QString strNew = pLine->text();
        CGroupTreeCtrl* pTree = m_pTree;
        // With the tree as context object, Qt drops the queued call if the tree is destroyed
        // first.
        QMetaObject::invokeMethod(
            pTree,
            [pTree, item, strNew] {
                if (item.isValid())
                    pTree->OnEndLabelEdit(pTree->ItemFromIndex(item), strNew);
            },
            Qt::QueuedConnection);
    }

private:
    CGroupTreeCtrl* m_pTree;
};

// An index outside the image list gives an empty icon; a negative one becomes a huge size_t and
// ends there too.
QIcon TreeImage(int nIndex)
{
    const std::vector<QPixmap> images = LoadResImageList(IDB_GROUP_TREE, 16);
    return size_t(nIndex) < images.size() ? QIcon(images[size_t(nIndex)]) : QIcon();
}

// Deletes every item of the tree without recursion. Qt deletes an item's
// children from the item's destructor, one call deeper per level, and a
// long chain of groups would overflow the stack. Each tree is taken out of
// the view and deleted leaf first: an item goes once it holds no children,
// and a first child goes first, so that it finds itself at the front of
// its parent's list.
void DeleteItemsLeafFirst(QTreeWidget& tree)
{
    while (tree.topLevelItemCount() > 0) {
        QTreeWidgetItem* pItem = tree.takeTopLevelItem(tree.topLevelItemCount() - 1);
        while (pItem) {
            if (pItem->childCount() > 0) {
                pItem = pItem->child(0);
                continue;
            }
            // The leaf is deleted at the end of this pass, after its parent has been read. For a
            // top item R with children A (holding B) and C the order is B, A, C, R; R has no
            // parent once taken out, which ends the loop.
            std::unique_ptr<QTreeWidgetItem> pLeaf(pItem);
            pItem = pItem->parent();
        }
    }
}

} // namespace

CGroupTreeCtrl::CGroupTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(ControlName("tree", IDC_GROUP_PANE_TREE));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new GroupLabelDelegate(this));
    setMouseTracking(false);
    // Every caret change arrives here, whether made by user or code; SetCaret's flag tells
    // OnSelChanged which ones to ignore.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* pItem) { OnSelChanged(pItem); });
    m_editTimer.setSingleShot(true);
    connect(&m_editTimer, &QTimer::timeout, this, [this] {
        // The caret may have moved on during the wait, in which case no edit starts.
        if (m_pEditItem && m_pEditItem == currentItem())
            editItem(m_pEditItem);
    });
}

// Signals are blocked so that deleting the current item does not run OnSelChanged and send
// messages from a tree being destroyed. Emptying the tree here leaves Qt's own destructor no deep
// chain to delete.
CGroupTreeCtrl::~CGroupTreeCtrl()
{
    const QSignalBlocker block(this);
    DeleteItemsLeafFirst(*this);
}

// --- filling --------------------------------------------------------------

QTreeWidgetItem* CGroupTreeCtrl::NewGroupItem(const QString& strName) const
{
    // Returned without a parent: the caller owns the item until it is put into the tree.
    auto* pItem = new QTreeWidgetItem(QStringList{strName});
    pItem->setIcon(0, TreeImage(kGroupImage));
    pItem->setFlags(pItem->flags() | Qt::ItemIsEditable);
    return pItem;
}

// Rebuilds the tree from the table and ends with the root as current group, without sending a
// filter. Without an open database the tree stays empty and m_hRoot null.
void CGroupTreeCtrl::FillTree()
{
    ClearTree();
    if (!m_pDoc || !m_pDoc->m_bDatabaseOpen)
        return;
    {
        const QSignalBlocker block(this);
        m_hRoot = new QTreeWidgetItem(this, QStringList{LoadResString(IDS_ALL_GROUPS)});
        m_hRoot->setIcon(0, TreeImage(kRootImage));
        try {
            const GroupForest forest = ArrangeGroups(CGroupStore(*m_pDoc).ReadGroups());
            // Depth first without recursion: a chain of groups may be long.
            std::vector<std::pair<size_t, QTreeWidgetItem*>> pending;
            // Pushed in reverse, so that the stack gives the rows back in order: rows 1 and 2 go
            // in as 2, 1; then 1 comes out, followed by its descendants, and 2 after them.
            auto queue = [&](const std::vector<size_t>& rows, QTreeWidgetItem* pParent) {
                for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                    pending.emplace_back(*it, pParent);
            };
            // Queued first and therefore taken last, after everything under the root. These rows
            // have no parent item and go to the top level.
            queue(forest.besideRoot, nullptr);
            queue(forest.underRoot, m_hRoot);
            while (!pending.empty()) {
                // Copied out of the vector, since pop_back and queue both change it.
                const auto [nRow, pParent] = pending.back();
                pending.pop_back();
                QTreeWidgetItem* pItem = NewGroupItem(forest.rows[nRow].strName);
                if (pParent)
                    pParent->addChild(pItem);
                else
                    addTopLevelItem(pItem);
                queue(forest.children[nRow], pItem);
            }
        } catch (const CDaoException& e) {
            // If reading the groups fails, the root remains as the only item.
            ShowDatabaseError(e, false);
        }
        m_hRoot->setExpanded(true);
    }
    // This has to follow the block above: the quiet SetCaret needs the tree's signal to consume
    // its flag. With signals still blocked, the flag would stay set and swallow the next real
    // selection.
    m_hCurrent = m_hRoot;
    SetDropHighlight(m_hRoot);
    SetCaret(m_hRoot, false);
}

void CGroupTreeCtrl::ClearTree()
{
    if (m_hRoot) {
        m_hCurrent = m_hRoot;
        SetCaret(m_hRoot, false);
    }
    const QSignalBlocker block(this);
    // Runs before clear(), which would delete nested items recursively.
    DeleteItemsLeafFirst(*this);
    clear();
    // These are plain pointers to items that have just been deleted, so none may survive.
    m_hRoot = m_hCurrent = m_hDropItem = m_hDragItem = m_hDragStartHighlight = nullptr;
    m_pPressItem = m_pEditItem = nullptr;
    m_editTimer.stop();
    m_bIgnoreSelChange = FALSE;
}

// --- caret, highlight and the filter ---------------------------------------

void CGroupTreeCtrl::SetCaret(QTreeWidgetItem* pItem, bool bNotify)
{
    // Without a change Qt sends no notification, so setting the flag here would suppress a later,
    // unrelated one.
    if (pItem == currentItem())
        return;
    // The flag is consumed by the notification this change makes.
    if (!bNotify)
        m_bIgnoreSelChange = TRUE;
    // NoUpdate moves the caret but leaves the selection alone, because the selection serves as the
    // highlight.
    setCurrentItem(pItem, 0, QItemSelectionModel::NoUpdate);
}

void CGroupTreeCtrl::SetDropHighlight(QTreeWidgetItem* pItem)
{
    // The view does not hear of the change while these signals are blocked, hence the explicit
    // repaint below. Null just clears the highlight.
    const QSignalBlocker block(selectionModel());
    clearSelection();
    if (pItem)
        pItem->setSelected(true);
    viewport()->update();
}

QTreeWidgetItem* CGroupTreeCtrl::GetDropHighlight() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

// Quiet, because m_hCurrent has not changed and its filter need not be sent again.
void CGroupTreeCtrl::RestoreCurrent()
{
    SetCaret(m_hCurrent, false);
    SetDropHighlight(m_hCurrent);
}

// Collects the names of the group and all its descendants in tree order: A with children B
// (holding C) and D gives A, B, C, D. The root and null give an empty text. The explicit stack
// copes with long chains of groups.
QString CGroupTreeCtrl::GroupFilterOf(QTreeWidgetItem* pItem) const
{
    if (!pItem || pItem == m_hRoot)
        return {};
    QStringList names;
    std::vector<QTreeWidgetItem*> pending{pItem};
    while (!pending.empty()) {
        QTreeWidgetItem* pNext = pending.back();
        pending.pop_back();
        names << pNext->text(0);
        for (int i = pNext->childCount() - 1; i >= 0; --i)
            pending.push_back(pNext->child(i));
    }
    return BuildGroupFilter(names);
}

void CGroupTreeCtrl::OnSelChanged(QTreeWidgetItem* pItem)
{
    if (m_bIgnoreSelChange) {
        // The flag covers one notification only, so it is reset as soon as it is used.
        m_bIgnoreSelChange = FALSE;
        return;
    }
    if (!pItem)
        return;
    m_hCurrent = pItem;
    SetDropHighlight(pItem);
    const QString strFilter = GroupFilterOf(pItem);
    const QString strLabel = pItem->text(0);
    // Lets SelectRootItem find out whether its call led to a filter being sent.
    ++m_nFiltersSent;
    SendMessageTo(CFrameWnd::FromWidget(this), UM_GROUP_SELECTED, WPARAM(TextParam(strFilter)),
                  TextParam(strLabel));
}

void CGroupTreeCtrl::ChooseItem(QTreeWidgetItem* pItem)
{
    m_hCurrent = pItem;
    SetDropHighlight(pItem);
    // The caret may already be there (after a quiet change): the filter
    // still has to go out.
    if (currentItem() == pItem)
        OnSelChanged(pItem);
    else
        SetCaret(pItem, true);
}

// Returns TRUE only if a filter went out during the call; when the root is already the current
// group nothing is sent and the result is FALSE.
BOOL CGroupTreeCtrl::SelectRootItem()
{
    const unsigned nSent = m_nFiltersSent;
    if (m_hRoot && m_hCurrent != m_hRoot)
        ChooseItem(m_hRoot);
    return m_nFiltersSent != nSent;
}

void CGroupTreeCtrl::SelectGroupByName(const QString& strName)
{
    if (strName.isEmpty() || !m_hRoot)
        return;
    std::vector<QTreeWidgetItem*> pending;
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        pending.push_back(topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* pItem = pending.back();
        pending.pop_back();
        // An exact comparison, case included; the first match in tree order wins. The root is
        // searched as well, so its own label chooses all groups.
        if (pItem->text(0) == strName) {
            ChooseItem(pItem);
            scrollToItem(pItem);
            return;
        }
        for (int i = pItem->childCount() - 1; i >= 0; --i)
            pending.push_back(pItem->child(i));
    }
}

// --- edits -------------------------------------------------------------------

void CGroupTreeCtrl::ShowDatabaseError(const CDaoException& e, bool bBeep) const
{
    if (bBeep)
        MessageBeep(MB_SIMPLEBEEP);
    AfxMessageBox(e.m_pErrorInfo->m_strDescription);
}

// 0 stands for the root, which has no row of its own, and -1 for an error already shown to the
// user. Callers therefore test for a value below 0.
long long CGroupTreeCtrl::GroupIDOf(QTreeWidgetItem* pItem)
{
    if (pItem == m_hRoot)
        return 0;
    try {
        return CGroupStore(*m_pDoc).FindGroupID(pItem->text(0));
    } catch (const CDaoException& e) {
        ShowDatabaseError(e, true);
        return -1;
    }
}

void CGroupTreeCtrl::MoveChildren(QTreeWidgetItem* pFrom, QTreeWidgetItem* pTo)
{
    // takeChildren detaches the items without deleting them; with pTo null they become top-level
    // items.
    const QList<QTreeWidgetItem*> children = pFrom->takeChildren();
    if (pTo)
        pTo->addChildren(children);
    else
        addTopLevelItems(children);
}

// The item is deleted on return together with any children it still has, so DeleteGroup moves
// those out first. The timer stops because m_pEditItem may be this very item.
void CGroupTreeCtrl::RemoveItem(QTreeWidgetItem* pItem)
{
    m_editTimer.stop();
    m_pEditItem = nullptr;
    QTreeWidgetItem* pParent = pItem->parent();
    const std::unique_ptr<QTreeWidgetItem> pTaken(pParent ? pParent->takeChild(pParent->indexOfChild(pItem))
                                                          : takeTopLevelItem(indexOfTopLevelItem(pItem)));
}

void CGroupTreeCtrl::NewGroup()
{
    if (!m_pDoc || !m_hCurrent)
        return;
    const QString strParent = m_hCurrent->text(0);
    // Looked up before the dialog opens, so that a database error ends the command before the user
    // types a name.
    const long long nParentID = GroupIDOf(m_hCurrent);
    if (nParentID < 0)
        return;
    CNewGroupDlg dlg(m_pDoc, this);
    dlg.m_strPrompt = FormatText(LoadResString(IDS_NEW_GROUP_PROMPT), {strParent});
    if (dlg.DoModal() != IDOK)
        return;
    try {
        CGroupStore(*m_pDoc).AddGroup(dlg.m_strName, nParentID);
    } catch (const CDaoException& e) {
        ShowDatabaseError(e, true);
        return;
    }
    QTreeWidgetItem* pItem = NewGroupItem(dlg.m_strName);
    // The new group is shown but not chosen: m_hCurrent and the filter stay as they are.
    m_hCurrent->addChild(pItem);
    m_hCurrent->setExpanded(true);
    scrollToItem(pItem);
    SendMessageTo(AfxGetMainWnd(), UM_GROUP_ADDED, WPARAM(TextParam(dlg.m_strName)), TextParam(strParent));
}

void CGroupTreeCtrl::DeleteGroup()
{
    QTreeWidgetItem* pItem = m_hCurrent;
    if (!m_pDoc || !pItem || pItem == m_hRoot)
        return;
    const QString strName = pItem->text(0);
    if (AfxMessageBox(FormatText(LoadResString(IDS_DELETE_GROUP), {strName}), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    BOOL bDeleted = FALSE;
    try {
        bDeleted = CGroupStore(*m_pDoc).DeleteGroup(strName);
    } catch (const CDaoException& e) {
        ShowDatabaseError(e, true);
        return;
    }
    // A stranded group's parent is the top level; the root takes over.
    QTreeWidgetItem* pParent = pItem->parent();
    // Caret and highlight leave the item before it goes, otherwise Qt would move the caret to a
    // neighbour itself and set off a filter for that one.
    SetCaret(nullptr, false);
    SetDropHighlight(nullptr);
    // The children move up one level: deleting B between A and C leaves C directly under A.
    MoveChildren(pItem, pParent);
    RemoveItem(pItem);
    if (!bDeleted) {
        // The table had no such group: the item was stale.
        m_hCurrent = nullptr;
        return;
    }
    m_hCurrent = pParent ? pParent : m_hRoot;
    // The caret was set to null above, so this is a real change and the filter of the parent, or
    // of the root, goes out.
    SetCaret(m_hCurrent, true);
    SetDropHighlight(m_hCurrent);
    const QString strParent = m_hCurrent->text(0);
    SendMessageTo(AfxGetMainWnd(), UM_GROUP_DELETED, WPARAM(TextParam(strName)), TextParam(strParent));
}

bool CGroupTreeCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The root is no group: its label stays.
    QTreeWidgetItem* pItem = itemFromIndex(index);
    if (!pItem || pItem == m_hRoot)
        return false;
    if (!QTreeWidget::edit(index, trigger, event))
        return false;
    // Noted only once an editor has really opened, since Qt also calls edit() for triggers that
    // start none. OnEndLabelEdit uses this name to find the row to rename.
    m_strEditOld = pItem->text(0);
    return true;
}

void CGroupTreeCtrl::OnEndLabelEdit(QTreeWidgetItem* pItem, const QString& strNew)
{
    if (!pItem || pItem == m_hRoot) {
        MessageBeep(MB_SIMPLEBEEP);
        return;
    }
    // An empty or unchanged name ends the edit silently, and the old label stays.
    if (strNew.isEmpty() || strNew == m_strEditOld || !m_pDoc)
        return;
    const QString strOld = m_strEditOld;
    try {
        CGroupStore store(*m_pDoc);
        // The catalogue compares names without regard to case, so a new
        // name that differs only in case is the group's own, and refused.
        if (store.GroupExists(strNew)) {
            AfxMessageBox(FormatText(LoadResString(IDS_GROUP_NAME_USED), {strNew}), MB_ICONEXCLAMATION);
            return;
        }
        if (!store.RenameGroup(strOld, strNew))
            return;
    } catch (const CDaoException& e) {
        ShowDatabaseError(e, true);
        return;
    }
    // The label follows the table: after a refusal or an error it is left as it was.
    pItem->setText(0, strNew);
    SendMessageTo(AfxGetMainWnd(), UM_GROUP_RENAMED, WPARAM(TextParam(strNew)), TextParam(strOld));
}

// --- records dropped ----------------------------------------------------------

QTreeWidgetItem* CGroupTreeCtrl::HitItem(const QPoint& ptViewport) const
{
    // Items scrolled out of view, or beside a tree squeezed to nothing by
    // its closed column, lie outside the viewport and are never hit.
    if (!viewport()->rect().contains(ptViewport))
        return nullptr;
    QTreeWidgetItem* pItem = itemAt(ptViewport);
    if (!pItem)
        return nullptr;
    // On the item's icon or label, not on the empty row beside them. The
    // icon is drawn at the style's small size unless the tree sets one.
    const QRect rcItem = visualItemRect(pItem);
    // The 12 extra pixels widen the area a little beyond icon and text. With a 16 pixel icon, a 50
    // pixel label and the item starting at 40, the width is 78 and x from 40 to 117 hits.
    const int cxIcon =
        iconSize().isValid() ? iconSize().width() : style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int cxText = fontMetrics().horizontalAdvance(pItem->text(0)) + cxIcon + 12;
    return ptViewport.x() >= rcItem.left() && ptViewport.x() < rcItem.left() + cxText ? pItem : nullptr;
}

QTreeWidgetItem* CGroupTreeCtrl::ItemAtScreen(const QPoint& ptScreen) const
{
    return HitItem(viewport()->mapFromGlobal(ptScreen));
}

// Call this while records are dragged over the tree: it remembers the item under the pointer for
// DropRecords. Away from any item the highlight falls back to the current group and the result is
// FALSE.
BOOL CGroupTreeCtrl::HighlightDropTarget(const QPoint& ptScreen)
{
    m_hDropItem = ItemAtScreen(ptScreen);
    SetDropHighlight(m_hDropItem ? m_hDropItem : m_hCurrent);
    return m_hDropItem ? TRUE : FALSE;
}

int CGroupTreeCtrl::DropRecords(const QPoint& ptScreen)
{
    // The target is the item remembered by the last HighlightDropTarget; the drop point itself
    // only has to lie on some item. The memory is cleared next, so each drop needs a new highlight
    // first.
    QTreeWidgetItem* pTarget = m_hDropItem && ItemAtScreen(ptScreen) ? m_hDropItem : nullptr;
    m_hDropItem = nullptr;
    int nResult = 0;
    if (pTarget && m_pDoc) {
        const QString strQuestion = FormatText(LoadResString(IDS_MOVE_RECORDS_TO_GROUP), {pTarget->text(0)});
        CFrameWnd* pFrame = CFrameWnd::FromWidget(this);
        if (SendMessageTo(pFrame, UM_CONFIRM, WPARAM(TextParam(strQuestion))) != 0) {
            CWaitCursor wait;
            // 0 is sent for the root; an error while looking up a group turns it into -1, which
            // stops the move below.
            long long nGID = 0;
            if (pTarget != m_hRoot) {
                try {
                    nGID = CGroupStore(*m_pDoc).FindGroupIDExact(pTarget->text(0));
                } catch (const CDaoException& e) {
                    ShowDatabaseError(e, false);
                    nGID = -1;
                }
            }
            if (nGID >= 0 && SendMessageTo(pFrame, UM_MOVE_RECORDS_TO_GROUP, WPARAM(nGID)) != 0)
                nResult = 1;
        }
    }
    // Reached on each outcome, refusal and error included: the drop does not change the current
    // group.
    SetDropHighlight(m_hCurrent);
    return nResult;
}

// --- the mouse: right click, click, drag ----------------------------------------

void CGroupTreeCtrl::OnRButtonDown(const QPoint& ptViewport)
{
    // Uses itemAt, not HitItem, so a right click on the empty part of a row counts as well.
    QTreeWidgetItem* pItem = itemAt(ptViewport);
    if (!pItem)
        return;
    const bool bOther = pItem != GetDropHighlight();
    m_hCurrent = pItem;
    if (bOther) {
        // Chosen for the menu's commands; its filter applies after the menu.
        SetCaret(pItem, false);
        SetDropHighlight(pItem);
    }
    TrackPanePopup(IDR_POPUP_GROUP_TREE, this, viewport()->mapToGlobal(ptViewport));
    if (bOther) {
        // The caret already sits on the item, so SetCaret would return early; going through null
        // makes the second call a real change that sends the filter.
        SetCaret(nullptr, false);
        SetCaret(pItem, true);
    }
}

void CGroupTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        OnRButtonDown(pt);
        return;
    }
    // Only a left press on a group's icon or label is held back from Qt. Presses on the root, on
    // empty space or on an expand arrow go to the base class.
    QTreeWidgetItem* pItem = HitItem(pt);
    if (event->button() == Qt::LeftButton && pItem && pItem != m_hRoot) {
        // A press on a group waits: a move makes it a drag, a release a click.
        m_pPressItem = pItem;
        m_ptPress = pt;
        return;
    }
    m_pPressItem = nullptr;
    QTreeWidget::mousePressEvent(event);
}

void CGroupTreeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (IsDraggingGroup()) {
        OnDragMove(pt);
        return;
    }
    // The distance is the sum of both axes: 6 pixels across and 4 down count as 10. Until it is
    // reached, moves are kept from the base class.
    if (m_pPressItem && (event->buttons() & Qt::LeftButton) &&
        (pt - m_ptPress).manhattanLength() >= QApplication::startDragDistance()) {
        BeginDrag(m_pPressItem);
        m_pPressItem = nullptr;
        OnDragMove(pt);
        return;
    }
    if (!m_pPressItem)
        QTreeWidget::mouseMoveEvent(event);
}

void CGroupTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (IsDraggingGroup() && event->button() == Qt::LeftButton) {
        // MoveGroup comes first because it reads m_hDragItem and m_hDragStartHighlight, which
        // EndDrag clears.
        MoveGroup();
        EndDrag();
        return;
    }
    if (QTreeWidgetItem* pItem = m_pPressItem) {
        m_pPressItem = nullptr;
        // A click: on the group already chosen it starts the label edit,
        // unless it turns out to be the first half of a double-click.
        if (pItem == currentItem() && pItem == GetDropHighlight()) {
            m_pEditItem = pItem;
            // Waits a full double-click interval; a second click in that time reaches
            // mouseDoubleClickEvent, which stops the timer.
            m_editTimer.start(QApplication::doubleClickInterval());
        } else {
            setCurrentItem(pItem);
        }
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void CGroupTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_editTimer.stop();
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CGroupTreeCtrl::BeginDrag(QTreeWidgetItem* pItem)
{
    // Read before the highlight moves to the dragged item; MoveGroup uses it to tell whether a
    // drop in place has anything to restore.
    m_hDragStartHighlight = GetDropHighlight();
    m_pDragImage = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_pDragImage->setPixmap(viewport()->grab(visualItemRect(pItem)));
    m_pDragImage->adjustSize();
    // With the mouse grabbed, moves and the release still arrive when the pointer is outside the
    // tree.
    grabMouse(LoadResCursor(AFX_IDC_MOVE4WAY));
    m_hDragItem = pItem;
    // Quiet, so m_hCurrent keeps the group chosen before the drag and RestoreCurrent can return to
    // it.
    SetCaret(pItem, false);
    SetDropHighlight(pItem);
}

void CGroupTreeCtrl::OnDragMove(const QPoint& ptViewport)
{
    const bool bInside = viewport()->rect().contains(ptViewport);
    if (QWidget* pGrabber = QWidget::mouseGrabber())
        pGrabber->setCursor(LoadResCursor(bInside ? AFX_IDC_MOVE4WAY : AFX_IDC_NODROPCRSR));
    m_pDragImage->move(viewport()->mapToGlobal(ptViewport) + QPoint(8, 8));
    m_pDragImage->show();
    QTreeWidgetItem* pItem = bInside ? itemAt(ptViewport) : nullptr;
    // Outside the tree or below the last item the dragged group becomes its own target, so a
    // release there moves nothing.
    if (!pItem)
        pItem = m_hDragItem;
    SetCaret(pItem, false);
    SetDropHighlight(pItem);
}

void CGroupTreeCtrl::EndDrag()
{
    m_pDragImage.reset();
    releaseMouse();
    unsetCursor();
    m_hDragItem = m_hDragStartHighlight = nullptr;
}

// Climbs from pItem to the top level; an item counts as part of its own subtree.
bool CGroupTreeCtrl::IsInSubtree(const QTreeWidgetItem* pItem, const QTreeWidgetItem* pTop) const
{
    for (const QTreeWidgetItem* p = pItem; p; p = p->parent()) {
        if (p == pTop)
            return true;
    }
    return false;
}

// The target is whatever OnDragMove highlighted last. Every path that ends without a move leaves
// caret and highlight on the current group, and the items change places only after the table has
// accepted the move.
void CGroupTreeCtrl::MoveGroup()
{
    QTreeWidgetItem* pDragged = m_hDragItem;
    QTreeWidgetItem* pTarget = GetDropHighlight();
    if (!pDragged || !pTarget)
        return;
    if (pTarget == pDragged) {
        if (pTarget != m_hDragStartHighlight)
            RestoreCurrent();
        return;
    }
    // Onto its own parent or into its own subtree nothing moves.
    if (pTarget == pDragged->parent() || IsInSubtree(pTarget, pDragged)) {
        RestoreCurrent();
        return;
    }
    const QString strQuestion = FormatText(LoadResString(IDS_MOVE_GROUP), {pDragged->text(0), pTarget->text(0)});
    if (AfxMessageBox(strQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        RestoreCurrent();
        return;
    }
    const long long nTargetID = GroupIDOf(pTarget);
    BOOL bMoved = FALSE;
    if (nTargetID >= 0 && m_pDoc) {
        try {
            bMoved = CGroupStore(*m_pDoc).MoveGroup(pDragged->text(0), nTargetID);
        } catch (const CDaoException& e) {
            ShowDatabaseError(e, true);
        }
    }
    if (!bMoved) {
        RestoreCurrent();
        return;
    }
    // Has to be read before m_hCurrent is set to the dragged group below.
    const bool bWasCurrent = pDragged == m_hCurrent;
    // The item and its subtree change places; the tree keeps owning them.
    QTreeWidgetItem* pOldParent = pDragged->parent();
    if (pOldParent)
        pOldParent->removeChild(pDragged);
    else
        takeTopLevelItem(indexOfTopLevelItem(pDragged));
    pTarget->addChild(pDragged);
    pTarget->setExpanded(true);
    m_hCurrent = pDragged;
    scrollToItem(pDragged, QAbstractItemView::PositionAtTop);
    SetCaret(nullptr, false);
    // A group that was already current needs no new filter: it is built from the names in its
    // subtree, which the move does not change. Any other group becomes current here and its filter
    // goes out.
    SetCaret(pDragged, !bWasCurrent);
    SetDropHighlight(pDragged);
}
