#pragma once
// The sub view under the main record view: the comment, information and
// sound-player tabs. Its tabs come with the sub view's own work; for now it
// keeps the viewer mode it was last given.

#include "platform/docview/docview.h"

#include <QWidget>

class CMainSubView : public QWidget, public CView {
public:
    explicit CMainSubView(QWidget* parent = nullptr) : QWidget(parent) {}

    // 1 file-viewer mode, 0 catalogue mode.
    void SetViewerMode(int nMode) { m_nViewerMode = nMode; }
    int GetViewerMode() const { return m_nViewerMode; }

private:
    int m_nViewerMode = 0;
};
