/*
 * Turns a drop of files on the list into one UM_ADD_FILES message to the parent window. The enter,
 * move and drop handlers all judge the data through DroppedFiles, so a drag is accepted on the
 * same terms as the drop that ends it.
 */
#include "app/drop_list_ctrl.h"

#include "app/parent_wnd.h"
#include "res/messages.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace {

// The local files of a drop, in its order; empty when it holds none.
QStringList DroppedFiles(const QMimeData* pData)
{
    QStringList files;
    if (!pData || !pData->hasUrls())
        return files;
    for (const QUrl& url : pData->urls()) {
        // Links that are not local files are skipped, so a mixed drop still delivers its files.
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

CDropListCtrl::CDropListCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
}

void CDropListCtrl::DragAcceptFiles(BOOL bAccept)
{
    setAcceptDrops(bAccept != FALSE);
    // The viewport covers the list's area and is what the drag meets, so it needs the flag as
    // well.
    viewport()->setAcceptDrops(bAccept != FALSE);
}

void CDropListCtrl::dragEnterEvent(QDragEnterEvent* e)
{
    if (DroppedFiles(e->mimeData()).isEmpty()) {
        e->ignore();
        return;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void CDropListCtrl::dragMoveEvent(QDragMoveEvent* e)
{
    if (DroppedFiles(e->mimeData()).isEmpty()) {
        e->ignore();
        return;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void CDropListCtrl::dropEvent(QDropEvent* e)
{
    QStringList files = DroppedFiles(e->mimeData());
    if (files.isEmpty()) {
        e->ignore();
        return;
    }
    // Forcing a copy keeps the drag source from treating the drop as a move and removing its
    // files.
    e->setDropAction(Qt::CopyAction);
    e->accept();
    // The message carries the address of a local list, so a receiver that wants the paths later
    // must copy them.
    SendMessageTo(ParentWndOf(this), UM_ADD_FILES, reinterpret_cast<WPARAM>(&files));
}
