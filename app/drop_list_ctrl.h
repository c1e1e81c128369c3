#pragma once
// A report list that accepts files dropped from the file manager: all the
// files of one drop go to the parent window in one UM_ADD_FILES message
// (wParam: a QStringList* of their full paths, in the order the drop gave
// them, valid only during the message). The owner switches dropping on with
// DragAcceptFiles.

#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QTreeWidget>

class CDropListCtrl : public QTreeWidget, public CWnd {
public:
    explicit CDropListCtrl(QWidget* parent = nullptr);

    void DragAcceptFiles(BOOL bAccept = TRUE);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};
