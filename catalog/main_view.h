#pragma once
// The main record view: the record list, the thumbnail matrix and, in
// file-viewer mode, the file list. It sees every command of the catalogue
// window first. Its contents come with the view's own work; for now it
// keeps the viewer mode and answers the commands registered with it.

#include "platform/docview/docview.h"

#include <QWidget>

class CMainView : public QWidget, public CView {
public:
    explicit CMainView(QWidget* parent = nullptr) : QWidget(parent) {}

    // 1 file-viewer mode, 0 catalogue mode.
    void SetViewerMode(int nMode) { m_nViewerMode = nMode; }
    int GetViewerMode() const { return m_nViewerMode; }

    // While a modal window is up over the records (the file selection
    // dialog, a confirmation box), the record views are frozen: they keep
    // drawing what they showed when frozen. Freezes nest.
    void FreezeViews() { ++m_nFrozen; }
    void UnfreezeViews()
    {
        if (m_nFrozen > 0)
            --m_nFrozen;
    }
    BOOL IsFrozen() const { return m_nFrozen > 0; }

    // TRUE while the file viewer is shown instead of the records.
    BOOL m_bFileViewer = FALSE;

private:
    int m_nViewerMode = 0;
    int m_nFrozen = 0;
};
