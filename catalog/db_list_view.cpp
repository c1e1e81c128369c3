/*
 * Shows the registered databases as icon rows and turns a selection into closing one catalogue and
 * opening another. OnInitialUpdate builds the rows from the registration globals. After that a
 * selection change reaches OnItemChanged, which drives the document, while the closed and opened
 * messages arrive through WindowProc and update the drop highlight and g_nCurrentDatabaseItem.
 * Code that changes the selection itself must hold m_bBusy, or the change is taken for the user's
 * choice. A right click leaves the selection alone and records m_nHitItem for the menu commands.
 */
#include "catalog/db_list_view.h"

#include "app/settings/settings_globals.h"
#include "catalog/database_icon.h"
#include "catalog/popup_menu.h"
#include "data/lumarion_doc.h"
#include "data/registered_databases.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/msgbox.h"
#include "platform/core/syscolors.h"
#include "res/command_ids.h"
#include "res/messages.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimerEvent>

namespace {

constexpr int kFailedSelectionMs = 500;
constexpr UINT kTimerId = 1;
// Value of m_nTimer while idle, equal to its initial value in the class; the timing itself is done
// by m_timer.
constexpr UINT kNoTimer = 1000;

// Rows with the drop highlight are drawn as the control draws selected
// rows.
class DropHighlightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Changes just the painting. The selection model does not learn of it, so a highlighted
        // row need not be selected.
        if (index.data(CDBListView::DropHighlightRole).toBool())
            option->state |= QStyle::State_Selected;
    }
};

} // namespace

CDBListView::CDBListView(QWidget* parent) : QListWidget(parent), m_imageList(DatabaseIcon())
{
    // Large icons labelled with the logical name, one column in the bar.
    setViewMode(QListView::IconMode);
    setIconSize(QSize(32, 32));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setWordWrap(true);
    // Several rows or none can be selected in this mode; OnItemChanged opens a catalogue just when
    // exactly one is.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setItemDelegate(new DropHighlightDelegate(this));
    // The keyboard focus stays with the frame.
    setFocusPolicy(Qt::NoFocus);

    // The signal also fires for changes made by code, which is why OnItemChanged tests m_bBusy.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { OnItemChanged(); });

    OnCommand(ID_DATABASE_NEW, this, &CDBListView::OnNewDatabase);
    OnCommand(ID_DATABASE_OPEN, this, &CDBListView::OnOpenDatabase);
    OnCommand(ID_DATABASE_RENAME, this, &CDBListView::OnRenameDatabase);
    OnCommand(ID_DATABASE_UNREGISTER, this, &CDBListView::OnUnregisterDatabase);
    OnUpdateCommandUI(ID_DATABASE_RENAME, this, &CDBListView::OnUpdateRename);
    OnUpdateCommandUI(ID_DATABASE_UNREGISTER, this, &CDBListView::OnUpdateUnregister);
}

CDBListView::~CDBListView() = default;

// Null when no document is attached or it is of another type; callers must test for that.
CLumarionDoc* CDBListView::GetDocument() const
{
    return dynamic_cast<CLumarionDoc*>(CView::GetDocument());
}

CWnd* CDBListView::GetParentFrameWnd() const
{
    return CFrameWnd::FromWidget(parentWidget());
}

void CDBListView::OnInitialUpdate()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, GetSysQColor(COLOR_BTNSHADOW));
    pal.setColor(QPalette::Window, GetSysQColor(COLOR_BTNSHADOW));
    pal.setColor(QPalette::Text, GetSysQColor(COLOR_WINDOW));
    setPalette(pal);

    m_bBusy = TRUE;
    clear();
    g_nCurrentDatabaseItem = -1;
    CLumarionDoc* pDoc = GetDocument();
    const bool bOpen = pDoc && pDoc->m_bDatabaseOpen;
    for (const QString& strPath : g_lstDatabaseFiles) {
        AppendRow(g_mapDatabaseNames.value(strPath), strPath);
        // The test for a negative index makes the first matching row win.
        if (bOpen && g_nCurrentDatabaseItem < 0 && strPath == g_strDatabasePath) {
            g_nCurrentDatabaseItem = count() - 1;
            SetDropHighlight(g_nCurrentDatabaseItem, true);
        }
    }
    m_bBusy = FALSE;
}

void CDBListView::AppendRow(const QString& strLogicalName, const QString& strPath)
{
    auto* pItem = new QListWidgetItem(QIcon(m_imageList), strLogicalName);
    pItem->setData(PathRole, strPath);
    pItem->setData(DropHighlightRole, false);
    pItem->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addItem(pItem);
}

// item() gives null for a row out of range, -1 included, and the result is then an empty string.
QString CDBListView::GetRowName(int nRow) const
{
    const QListWidgetItem* pItem = item(nRow);
    return pItem ? pItem->text() : QString();
}

QString CDBListView::GetRowPath(int nRow) const
{
    const QListWidgetItem* pItem = item(nRow);
    return pItem ? pItem->data(PathRole).toString() : QString();
}

bool CDBListView::IsRowDropHighlighted(int nRow) const
{
    const QListWidgetItem* pItem = item(nRow);
    return pItem && pItem->data(DropHighlightRole).toBool();
}

bool CDBListView::IsRowSelected(int nRow) const
{
    const QListWidgetItem* pItem = item(nRow);
    return pItem && pItem->isSelected();
}

void CDBListView::SetDropHighlight(int nRow, bool bOn)
{
    if (QListWidgetItem* pItem = item(nRow))
        pItem->setData(DropHighlightRole, bOn);
}

void CDBListView::ClearRowStates()
{
    for (int i = 0; i < count(); ++i)
        SetDropHighlight(i, false);
    clearSelection();
}

LRESULT CDBListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_DATABASE_CLOSED: return OnDatabaseClosed();
    case UM_DATABASE_OPENED: return OnDatabaseOpened();
    default: return CView::WindowProc(message, wParam, lParam);
    }
}

LRESULT CDBListView::OnDatabaseClosed()
{
    m_bBusy = TRUE;
    ClearRowStates();
    g_nCurrentDatabaseItem = -1;
    m_bBusy = FALSE;
    return 0;
}

LRESULT CDBListView::OnDatabaseOpened()
{
    m_bBusy = TRUE;
    const QString strName = g_mapDatabaseNames.value(g_strDatabasePath);
    for (int i = 0; i < count(); ++i) {
        // Matches by logical name, not by path, and so relies on RegisterDatabase refusing a name
        // already in use.
        if (item(i)->text() == strName) {
            SetDropHighlight(i, true);
            scrollToItem(item(i));
            g_nCurrentDatabaseItem = i;
            break;
        }
    }
    // Reorders the registration list but not the rows, so the index stored above stays valid.
    MoveDatabaseToHead(g_strDatabasePath);
    m_bBusy = FALSE;
    return 0;
}

void CDBListView::OnItemChanged()
{
    if (m_bBusy)
        return;
    m_bBusy = TRUE;
    const QList<QListWidgetItem*> selected = selectedItems();
    CLumarionDoc* pDoc = GetDocument();
    if (selected.size() == 1 && pDoc) {
        const int nRow = row(selected.first());
        // Selecting the current row again must not close and reopen its catalogue.
        if (nRow != g_nCurrentDatabaseItem) {
            const QString strPath = selected.first()->data(PathRole).toString();
            // The previous catalogue is closed first and is not reopened here if the new one
            // fails.
            pDoc->CloseDatabaseFile(nullptr);
            if (!pDoc->OpenDatabaseFile(strPath)) {
                // The failed row stays selected for a moment; the timer
                // clears it and lets clicks through again.
                m_bBusy = TRUE;
                // m_bBusy is set again because OnDatabaseClosed and OnDatabaseOpened clear it if
                // they run during the calls above. It stays set after the return, so selection
                // changes are ignored for 500 ms, until OnTimer.
                m_timer.start(kFailedSelectionMs, this);
                m_nTimer = kTimerId;
                return;
            }
        }
    }
    m_bBusy = FALSE;
}

void CDBListView::timerEvent(QTimerEvent* e)
{
    // The base class runs timers of its own, so other ids must be passed on.
    if (e->timerId() == m_timer.timerId())
        OnTimer();
    else
        QListWidget::timerEvent(e);
}

void CDBListView::OnTimer()
{
    // A QBasicTimer repeats until it is stopped.
    m_timer.stop();
    m_nTimer = kNoTimer;
    m_bBusy = TRUE; // our own selection change is no choice of the user
    clearSelection();
    m_bBusy = FALSE;
}

void CDBListView::mousePressEvent(QMouseEvent* e)
{
    // The base class could select the row under the cursor, and OnItemChanged would then open that
    // catalogue.
    if (e->button() == Qt::RightButton) {
        OnRButtonDown(e->position().toPoint());
        return;
    }
    QListWidget::mousePressEvent(e);
}

void CDBListView::OnRButtonDown(const QPoint& ptClient)
{
    const QModelIndex index = indexAt(ptClient);
    // Kept after the menu closes, as the rename and unregister commands read it. A click beside
    // the rows gives -1, which disables both.
    m_nHitItem = index.isValid() ? index.row() : -1;

    // Mouse positions in an item view are relative to its viewport, so the viewport does the
    // mapping.
    TrackPanePopup(IDR_POPUP_DATABASE_LIST, this, viewport()->mapToGlobal(ptClient));
}

void CDBListView::OnUpdateRename(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nHitItem != -1);
}

void CDBListView::OnUpdateUnregister(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nHitItem != -1);
}

BOOL CDBListView::IsDatabaseRegistered(const QString& strPath) const
{
    return IsDatabasePathRegistered(strPath) ? TRUE : FALSE;
}

int CDBListView::FindPathNode(const QString& strPath) const
{
    return FindDatabasePath(strPath);
}

void CDBListView::CloseCurrent()
{
    CLumarionDoc* pDoc = GetDocument();
    // The open catalogue closes even when an earlier unregister left the
    // list without a current row.
    if (g_nCurrentDatabaseItem == -1 && !(pDoc && pDoc->m_bDatabaseOpen))
        return;
    m_bBusy = TRUE;
    // Done under m_bBusy so that losing the selection does not run OnItemChanged's logic.
    ClearRowStates();
    m_bBusy = FALSE;
    if (pDoc)
        pDoc->CloseDatabaseFile(nullptr);
    g_nCurrentDatabaseItem = -1;
}
