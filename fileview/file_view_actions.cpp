// The file list's rows in the user's hands: opening a file with its program,
// the context menu, dragging files out to the shortcut bar or the sound
// player, adding sounds to the player, and writing the selected paths into
// a text file.

#include "fileview/file_view.h"

#include "app/file_dialog_filters.h"
#include "app/player_list_rows.h"
#include "app/settings/settings_globals.h"
#include "data/sound_length.h"
#include "fileview/file_list_model.h"
#include "fileview/launch/launch_arguments.h"
#include "fileview/launch/launch_request.h"
#include "fileview/paths/file_kinds.h"
#include "fileview/paths/path_names.h"
#include "fileview/paths/shell_assoc.h"
#include "platform/cmd/command_ui.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/menu.h"
#include "platform/core/msgbox.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTreeWidget>

// ---- Opening.

void CFileView::OpenSelectedFile(const QPoint& ptViewport)
{
    QAbstractItemView* pView = GetListView();
    // The row is found by position, not by selection: a double click passes its own point, the
    // menu command the one kept in m_ptContext.
    const QModelIndex index = pView ? pView->indexAt(ptViewport) : QModelIndex();
    if (!index.isValid())
        return;
    const QString strPath = RowPath(m_pModel->RowAt(index.row()));
    auto pRequest = std::make_unique<LaunchRequest>();
    pRequest->m_nItem = -1;
    if (IsProgramFile(strPath)) {
        // A program or a shortcut runs itself.
        pRequest->m_strProgram = strPath;
        pRequest->m_strArguments = QuoteLaunchArguments({strPath});
        pRequest->m_nKind = LAUNCH_KIND_RUN_ITSELF;
    } else {
        const QString strExt = GetExtension(strPath, TRUE).toUpper();
        const QString strProgram = FindAssociatedApp(strExt);
        // Without an associated program nothing is sent; the request begun above is freed on
        // return.
        if (strProgram.isEmpty()) {
            MessageBeep(MB_OK);
            return;
        }
        pRequest->m_strProgram = strProgram;
        pRequest->m_strArguments = QuoteLaunchArguments({strPath});
        pRequest->m_strAppId = FindAssociatedAppId(strExt);
        pRequest->m_nKind = LAUNCH_KIND_WITH_FILES;
    }
    // The request is handed over here and must not be used afterwards.
    SendLaunchRequest(GetParentFrameWnd(), std::move(pRequest));
}

void CFileView::OnRButtonDown(const QPoint& ptViewport)
{
    QAbstractItemView* pView = GetListView();
    const QModelIndex index = pView ? pView->indexAt(ptViewport) : QModelIndex();
    // Both members are set before the menu is shown: OnUpdateFileOpenWithApp enables the command
    // by m_nContextItem, and the command opens the file at m_ptContext.
    m_nContextItem = index.isValid() ? index.row() : -1;
    m_ptContext = ptViewport;
    CMenu menu;
    CMenu* pPopup = menu.LoadMenu(IDR_POPUP_FILE_LIST) ? menu.GetSubMenu(0) : nullptr;
    // The main window owns the menu, so that its commands reach this view
    // (and the catalogue window) through the ordinary routing.
    CFrameWnd* pOwner = CFrameWnd::FromWidget(window());
    const QPoint ptScreen = pView ? pView->viewport()->mapToGlobal(ptViewport) : QPoint();
    // The tests run left to right, so the menu is tracked only with a popup and an owner; failure
    // of any of the three ends in the same beep.
    if (!pPopup || !pOwner ||
        !pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x(), ptScreen.y(), pOwner))
        MessageBeep(MB_OK);
}

void CFileView::OnUpdateFileOpenWithApp(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nContextItem != -1);
}

// ---- The path list.

void CFileView::OnUpdateFileExportPaths(CCmdUI* pCmdUI)
{
    // OnFileExportPaths does not check for an empty selection itself; it would write an empty
    // file.
    pCmdUI->Enable(GetSelectedCount() > 0);
}

void CFileView::OnFileExportPaths()
{
    // The dialog opens in the user's folder for path lists; the process's
    // own folder is never changed.
    QFileDialog dlg(this);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // Added to a name typed without an extension: "list" is saved as "list.txt".
    dlg.setDefaultSuffix(QStringLiteral("txt"));
    dlg.setNameFilters(NameFiltersFromText(QStringLiteral("ﾃｷｽﾄ (*.txt) | *.txt||")));
    dlg.setDirectory(g_strWritePath);
    dlg.selectFile(QStringLiteral("pathlist.txt"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString strFile = dlg.selectedFiles().first();

    CWaitCursor wait;
    // One UTF-8 path per line in view order, each ended by CR LF, the last one included.
    QByteArray text;
    for (const int nRow : SelectedRows())
        text += RowPath(m_pModel->RowAt(nRow)).toUtf8() + "\r\n";
    // Opening, writing and flushing are tried in turn; the first that fails skips the rest and
    // leads to the message naming the file.
    QFile file(strFile);
    // The text is buffered: a disk that takes none of it says so on the flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush()) {
        wait.Restore();
        MessageBeep(MB_ICONEXCLAMATION);
        AfxMessageBox(LoadResString(IDS_PATH_LIST_NOT_WRITTEN).replace(QLatin1String("%s"), strFile),
                      MB_ICONEXCLAMATION);
    }
}

// ---- Mouse: double clicks, the right button, dragging files out.

bool CFileView::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the viewports of both views, but only the shown one is handled. Returning
    // true keeps the event from the view.
    QAbstractItemView* pView = GetListView();
    if (pView && watched == pView->viewport() && OnViewportMouse(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Follows a drag across separate events: a left press records the point and whether it hit a row,
// a move far enough from there sets m_bDragging, and the release clears both flags. Events
// answered with false go on to the view, which does its usual selecting with them.
bool CFileView::OnViewportMouse(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only these four types pass, and Qt delivers each as a QMouseEvent, which the cast below
    // depends on.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint pt = e->position().toPoint();
    const QPoint ptScreen = e->globalPosition().toPoint();
    CWnd* pFrame = GetParentFrameWnd();

    if (type == QEvent::MouseButtonPress && e->button() == Qt::RightButton) {
        // The selection stays as it is.
        OnRButtonDown(pt);
        return true;
    }
    if (type == QEvent::MouseButtonDblClick && e->button() == Qt::LeftButton) {
        OpenSelectedFile(pt);
        return true;
    }
    if (type == QEvent::MouseButtonPress && e->button() == Qt::LeftButton) {
        m_ptPress = pt;
        m_bPressOnRow = GetListView()->indexAt(pt).isValid();
        // The view must still see the press: it selects the row, and the drag test below needs a
        // selection.
        return false;
    }
    if (type == QEvent::MouseMove && (e->buttons() & Qt::LeftButton)) {
        // The distance is the sum of both axes: with a start distance of 10, a move by 6 and 4
        // begins a drag. A press beside the rows never does, so the view can use that movement
        // itself.
        if (!m_bDragging && m_bPressOnRow &&
            (pt - m_ptPress).manhattanLength() >= QApplication::startDragDistance() && GetSelectedCount() > 0)
            m_bDragging = TRUE;
        if (!m_bDragging)
            return false;
        // Sent for each move of the drag with the screen position alone, no paths. The view does
        // not get these moves, so they cannot change its selection.
        SendMessageTo(pFrame, UM_DRAG_FILES_OVER, WPARAM(ptScreen.x()), LPARAM(ptScreen.y()));
        return true;
    }
    if (type == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton) {
        // Cleared even when no drag began, so a later move cannot start one from an old press.
        m_bPressOnRow = false;
        if (!m_bDragging)
            return false;
        // Ended before the drop is sent, so code that runs while the frame handles the message
        // already finds no drag in progress.
        m_bDragging = FALSE;
        SendMessageTo(pFrame, UM_DROP_FILES, WPARAM(ptScreen.x()), LPARAM(ptScreen.y()));
        GetListView()->viewport()->unsetCursor();
        return true;
    }
    return false;
}

// ---- Sounds to the player.

long CFileView::AddSoundsToPlayer(QTreeWidget* pList, BOOL bAll)
{
    if (!pList)
        return 0;
    long nSeconds = 0;
    int nAdded = 0;
    std::vector<int> rows = SelectedRows();
    if (bAll) {
        // The selection is replaced by every view row: three rows give 0, 1, 2. Values left over
        // from the selection are all overwritten by the loop.
        rows.resize(size_t(m_pModel->rowCount()));
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = int(i);
    }
    for (const int nRow : rows) {
        const QString strPath = RowPath(m_pModel->RowAt(nRow));
        // The kind is tested first, so the player's list is searched only for sound files. The
        // search is repeated for each path and so takes in rows appended earlier in this call.
        if (!IsSoundFile(strPath) || (g_bCheckSame && IsPathInPlayerList(pList, strPath)))
            continue;
        if (AddSoundRow(strPath, pList, nSeconds))
            ++nAdded;
    }
    // Rows are counted apart from seconds: a sound of length 0 that was added does not beep.
    if (nAdded == 0)
        MessageBeep(MB_OK);
    return nSeconds;
}

BOOL CFileView::AddSoundRow(const QString& strPath, QTreeWidget* pList, long& nSeconds)
{
    PlayerListEntry entry;
    entry.strName = GetFileName(strPath);
    entry.strPath = strPath;
    // Read from the disk now, as only the path is passed in; a file that has gone since the
    // listing gives 0.
    entry.nSize = QFileInfo(strPath).size();
    entry.nPlayTimeMs = ReadSoundLength(strPath);
    entry.strExtension = GetExtension(strPath, FALSE).toUpper();
    // The entry carries its length in milliseconds, while the total grows by what the append
    // returns, in seconds.
    nSeconds += AppendPlayerListRow(pList, entry);
    return TRUE;
}
