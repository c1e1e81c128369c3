/*
 * Edits a working copy of the bookmark list held in the list widget's items, which carry each
 * bookmark's id, path and time along as they move. Names, check marks and moves change only the
 * items and set m_bModified; accept then writes them all back in list order, while deletions go to
 * the table at once. Handlers that rename, delete or move items block the list's signals and set
 * the flags by hand. The caller sets m_pToolBarView, the way to the document and the toolbar,
 * before DoModal.
 */
#include "detail/bookmark_edit_dlg.h"

#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/frame_relay_static.h"
#include "data/lumarion_doc.h"
#include "detail/bookmark_store.h"
#include "detail/detail_toolbar_view.h"
#include "platform/core/msgbox.h"
#include "platform/core/winstyles.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/messages.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <vector>

namespace {

constexpr BarButton kListButtons[] = {
    {ID_BOOKMARKLIST_DELETE, 0}, {ID_BOOKMARKLIST_UP, 1}, {ID_BOOKMARKLIST_DOWN, 2}};
// The item's data holds the [BID] under this role, the file path under the next and the added time
// under the third.
constexpr int kBidRole = Qt::UserRole;

} // namespace

CBookmarkEditDlg::CBookmarkEditDlg(QWidget* pParent)
    : QDialog(pParent)
    , m_pList(new QListWidget(this))
    , m_pToolHost(new CDetailFrameRelayStatic(this))
    , m_pToolBar(new CCmdUIToolBarCtrl(m_pToolHost))
    , m_pName(new QLineEdit(this))
    , m_pPath(new QLabel(this))
    , m_pAdded(new QLabel(this))
{
    setObjectName(QStringLiteral("bookmark_edit_dialog"));
    setWindowTitle(QStringLiteral("ﾌﾞｯｸﾏｰｸの編集"));
    m_pList->setObjectName(ControlName("list", IDC_BOOKMARK_EDIT_LIST));
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pName->setObjectName(ControlName("edit", IDC_BOOKMARK_EDIT_NAME));
    m_pPath->setObjectName(ControlName("static", IDC_BOOKMARK_EDIT_PATH));
    m_pAdded->setObjectName(ControlName("static", IDC_BOOKMARK_EDIT_ADDED));
    m_pToolHost->setObjectName(ControlName("static", IDC_BOOKMARK_EDIT_TOOL_HOST));
    m_pToolHost->setFixedSize(80, 24);
    m_pToolBar->setObjectName(ControlName("toolbar", IDC_BOOKMARK_EDIT_TOOLBAR));
    CreateBarToolBar(*m_pToolBar, m_pToolHost, IDC_BOOKMARK_EDIT_TOOLBAR, IDR_TOOLBAR_BOOKMARK_LIST, 3, kListButtons);

    auto* pButtons = new QDialogButtonBox(this);
    QPushButton* pClose = pButtons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::AcceptRole);
    pClose->setObjectName(ControlName("button", IDOK));
    pClose->setDefault(true);
    QPushButton* pHelp = pButtons->addButton(QStringLiteral("ﾍﾙﾌﾟ"), QDialogButtonBox::HelpRole);
    pHelp->setObjectName(ControlName("button", ID_HELP));
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(m_pToolHost, 0, 0);
    pLayout->addWidget(m_pList, 1, 0, 1, 2);
    pLayout->addWidget(m_pName, 2, 0, 1, 2);
    pLayout->addWidget(m_pPath, 3, 0, 1, 2);
    pLayout->addWidget(m_pAdded, 4, 0, 1, 2);
    pLayout->addWidget(pButtons, 5, 0, 1, 2);
    resize(360, 360);

    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] { OnSelChange(); });
    // Only what the user types renames an entry; texts the dialog shows do not.
    connect(m_pName, &QLineEdit::textEdited, this, [this](const QString& str) { OnNameEdited(str); });
    connect(m_pList, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { m_bModified = TRUE; });
}

CBookmarkEditDlg::~CBookmarkEditDlg() = default;

CLumarionDoc* CBookmarkEditDlg::Document() const
{
    return m_pToolBarView ? dynamic_cast<CLumarionDoc*>(m_pToolBarView->GetDocument()) : nullptr;
}

// The list is filled before the dialog is shown, so m_nSelectedBID, the entry to preselect, must
// be set by then.
int CBookmarkEditDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CBookmarkEditDlg::OnInitDialog()
{
    m_pList->clear();
    CLumarionDoc* pDoc = Document();
    m_pName->setReadOnly(true);
    if (!pDoc || !HasBookmarkRows(*pDoc))
        return;
    std::vector<BookmarkRow> rows;
    try {
        rows = AllBookmarks(*pDoc);
    } catch (const CDaoException& e) {
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
    }
    // Each item joins the list on construction, so setting its check state would fire itemChanged
    // and mark the list modified before the user did anything. The selection signal is silent as
    // well, hence the direct ShowEntry below.
    const QSignalBlocker blocker(m_pList);
    int nSelected = -1;
    for (const BookmarkRow& row : rows) {
        auto* pItem = new QListWidgetItem(row.entry.strName, m_pList);
        pItem->setFlags(pItem->flags() | Qt::ItemIsUserCheckable);
        pItem->setCheckState(row.entry.bShow ? Qt::Checked : Qt::Unchecked);
        pItem->setData(kBidRole, qlonglong(row.entry.nBID));
        pItem->setData(kBidRole + 1, row.strPath);
        pItem->setData(kBidRole + 2, row.strAdded);
        if (row.entry.nBID == m_nSelectedBID)
            nSelected = m_pList->count() - 1;
    }
    if (nSelected >= 0) {
        m_pList->setCurrentRow(nSelected);
        ShowEntry(nSelected);
    }
}

void CBookmarkEditDlg::ShowEntry(int nRow)
{
    QListWidgetItem* pItem = m_pList->item(nRow);
    if (!pItem)
        return;
    m_nSelectedBID = long(pItem->data(kBidRole).toLongLong());
    m_pName->setText(pItem->text());
    m_pName->setReadOnly(false);
    m_pName->selectAll();
    m_pName->setFocus();
    m_pPath->setText(pItem->data(kBidRole + 1).toString());
    m_pAdded->setText(pItem->data(kBidRole + 2).toString());
}

void CBookmarkEditDlg::ClearEntry()
{
    m_nSelectedBID = -1;
    m_pName->clear();
    m_pName->setReadOnly(true);
    m_pPath->clear();
    m_pAdded->clear();
}

void CBookmarkEditDlg::OnSelChange()
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    if (selected.size() == 1)
        ShowEntry(m_pList->row(selected.first()));
    else
        ClearEntry();
}

// Copies each keystroke into the item, which is what accept reads; the table is not touched yet.
// As the blocked list reports no change, m_bModified is set here.
void CBookmarkEditDlg::OnNameEdited(const QString& strName)
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    if (selected.size() != 1)
        return;
    const QSignalBlocker blocker(m_pList);
    selected.first()->setText(strName);
    m_bModified = TRUE;
}

// Removes the row alone and leaves the gap in [Sequence]: after deleting place 1 of 0, 1, 2, 3 the
// table holds 0, 2, 3 until accept writes 0, 1, 2.
void CBookmarkEditDlg::DeleteBookmark(long nBID)
{
    CLumarionDoc* pDoc = Document();
    if (!pDoc)
        return;
    try {
        const long nRecID = DeleteBookmarkOnly(*pDoc, nBID);
        if (m_pToolBarView)
            m_pToolBarView->SendMessage(UM_BOOKMARK_DELETED, WPARAM(nRecID), 0);
    } catch (const CDaoException& e) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
    }
}

void CBookmarkEditDlg::DeleteSelectedBookmarks()
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty()) {
        MessageBeep(MB_OK);
        return;
    }
    {
        // With signals on, each removal could move the selection and have OnSelChange load a
        // neighbour into the fields; ClearEntry empties them once at the end instead.
        const QSignalBlocker blocker(m_pList);
        for (QListWidgetItem* pItem : selected) {
            // The id is read before the item goes. takeItem hands the item over, so it must be
            // deleted, and its row is looked up afresh because earlier removals shift the rows.
            const long nBID = long(pItem->data(kBidRole).toLongLong());
            delete m_pList->takeItem(m_pList->row(pItem));
            DeleteBookmark(nBID);
        }
        m_pList->clearSelection();
    }
    ClearEntry();
    // m_bDeleted makes reject refresh the toolbar though nothing is written; m_bModified makes
    // accept renumber the remaining rows even when no name changed.
    m_bDeleted = true;
    m_bModified = TRUE;
}

void CBookmarkEditDlg::MoveSelected(int nStep)
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    const int nRow = selected.size() == 1 ? m_pList->row(selected.first()) : -1;
    const int nTarget = nRow + nStep;
    // nRow needs its own test: with no single selection it is -1, and a step down would give
    // target 0, which looks valid. With 4 rows, row 3 down gives 4 and is refused.
    if (nRow < 0 || nTarget < 0 || nTarget >= m_pList->count()) {
        MessageBeep(MB_OK);
        return;
    }
    const QSignalBlocker blocker(m_pList);
    QListWidgetItem* pItem = m_pList->takeItem(nRow);
    // nTarget counts in the list without the item: moving B down in A, B, C leaves A, C, and
    // inserting at 2 gives A, C, B.
    m_pList->insertItem(nTarget, pItem);
    m_pList->setCurrentItem(pItem);
    pItem->setSelected(true);
    m_bModified = TRUE;
}

void CBookmarkEditDlg::MoveSelectedUp()
{
    MoveSelected(-1);
}

void CBookmarkEditDlg::MoveSelectedDown()
{
    MoveSelected(1);
}

// Builds the entries in list order, which becomes their [Sequence]. The toolbar is told after the
// write, so that its refill finds the new rows; an error is shown, and the dialog closes all the
// same.
void CBookmarkEditDlg::accept()
{
    CLumarionDoc* pDoc = Document();
    if (m_bModified && pDoc) {
        std::vector<BookmarkEntry> entries;
        for (int i = 0; i < m_pList->count(); ++i) {
            const QListWidgetItem* pItem = m_pList->item(i);
            entries.push_back(BookmarkEntry{long(pItem->data(kBidRole).toLongLong()), pItem->text(),
                                            pItem->checkState() == Qt::Checked});
        }
        try {
            WriteBookmarkList(*pDoc, entries);
        } catch (const CDaoException& e) {
            MessageBeep(MB_SIMPLEBEEP);
            AfxMessageBox(e.m_pErrorInfo->m_strDescription);
        }
        if (m_pToolBarView)
            m_pToolBarView->SendMessage(UM_BOOKMARKS_CHANGED, WPARAM(m_nSelectedBID), 0);
    }
    QDialog::accept();
}

void CBookmarkEditDlg::reject()
{
    // Nothing is written; the toolbar's list loses what was deleted.
    if (m_bDeleted && m_pToolBarView)
        m_pToolBarView->SendMessage(UM_BOOKMARKS_CHANGED, WPARAM(m_pToolBarView->GetSelectedBookmarkID()), 0);
    QDialog::reject();
}
